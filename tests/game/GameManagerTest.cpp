/*
 * Drives GameManager inside a simulated world whose clock and frames the tests control, checking
 * creation, enemy fire scheduling, winning, music, play time and small lookups. A typical test
 * makes a manager, fills the static unit lists, sets the static game state, and then either calls
 * a method directly or runs frames so that the manager's own timers and updates act. Creating a
 * manager puts the state back to Lobby, so a test must set its state afterwards. The unit lists,
 * the game state, the save record and the loaded configuration are all static, which is why loops
 * that build a fresh world per row also reset the statics.
 */
#include <gtest/gtest.h>

#include <set>

#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Mech.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Cruiser.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Submarine.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hero/HeroTanks.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/FakeEnemyTank.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;
using test::FakeEnemyTank;

class GameManagerTest : public test::GameFixture {
protected:
    // Registers the tank by pushing it straight into the static list the scheduler reads. lastFire
    // is on the same clock as SetNow, and answer is the tank's reply when asked to shoot: true
    // means it fires, false means it declines and the scheduler moves on.
    FakeEnemyTank* AddTank(float lastFire, bool answer, bool boss = false) {
        auto* tank = eng::GameObject::Create("Tank")->AddComponent<FakeEnemyTank>();
        tank->lastFire = lastFire;
        tank->answer = answer;
        tank->boss = boss;
        GameManager::tanks.push_back(tank->gameObject());
        return tank;
    }
    // Moves the clock without running a frame, so no timer or update fires in between and a
    // following direct scheduler call is the only one made.
    void SetNow(double t) { world.clock().time = t; }

    // A screen manager whose objects are plain objects, all shown.
    UIManager* MakeScreens() {
        auto* go = eng::GameObject::Create("Canvas");
        // The canvas stays inactive while the references are filled in and is switched on last, so
        // the UIManager becomes active only when its fields are set.
        go->SetActive(false);
        auto* ui = go->AddComponent<UIManager>();
        auto make = [&](const char* name) {
            auto* o = eng::GameObject::Create(name, go->transform());
            return eng::Ref<eng::GameObject>(o);
        };
        ui->helperLayer = make("helper");
        ui->optionsButton = make("options");
        ui->reloadButton = make("reload");
        ui->scopeLayer = make("scope");
        ui->cross = make("cross");
        ui->winStandart = make("winStandart");
        // This is the one screen that starts hidden, because the win tests recognise a victory by
        // its activeSelf turning true. The other objects start shown, so that hiding them can be
        // observed.
        ui->winStandart->SetActive(false);
        ui->tanksLeftText = make("left")->AddComponent<eng::Text>();
        go->SetActive(true);
        return ui;
    }
    eng::Camera* MakeCamera(float fov = 60) {
        auto* go = eng::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<eng::Camera>();
        cam->fieldOfView = fov;
        return cam;
    }
};

// --- creation ---

TEST_F(GameManagerTest, ShadowsOffOnWeakDevices) {
    // Shadows stay on only with at least 2500 MB and at least API 28. The rows sit on both limits:
    // 2500/28 keeps them, while 2499 MB or API 27 alone is enough to switch them off.
    struct Case {
        int memory, api;
        bool off;
    };
    for (Case c : {Case{2500, 28, false}, Case{2499, 28, true}, Case{2500, 27, true}, Case{1024, 20, true},
                   Case{8192, 33, false}}) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB, API " + std::to_string(c.api));
        eng::World w;
        test::ResetGameStatics();
        // The device values must be in place before the manager is made: the result is read
        // straight after creation, with no frame in between.
        eng::Settings::Mutable().deviceMemoryMB = c.memory;
        eng::Settings::Mutable().androidApiLevel = c.api;
        GameManager* gm = MakeGameManager();
        EXPECT_EQ(gm->noShadows, c.off);
        EXPECT_EQ(eng::QualitySettings::shadows() == eng::ShadowQuality::Disable, c.off);
    }
}

// A second manager still runs its creation code, which is why the state falls back to Lobby, but
// it never replaces Instance and is gone two frames later. The first one must keep its repeating
// fire timer through all of this.
TEST_F(GameManagerTest, EveryCopyStartsTheLobbyButOnlyTheFirstStays) {
    GameManager* first = MakeGameManager();
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_EQ(first->heroTanks.size(), 20u);  // the catalogue of "HeroTanks"
    world.RunFrames(2);
    GameManager::gameState = GS::InGame;
    // Held through a Ref because the object is destroyed during the frames below; the Ref then
    // tests false, where a raw pointer could not be asked.
    eng::Ref<GameManager> second = MakeGameManager();
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
    EXPECT_EQ(GameManager::Instance.get(), first);
    world.RunFrames(2);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->IsInvoking("TanksShootMashine"));
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
}

TEST_F(GameManagerTest, ActiveTankIsTheCatalogueEntryOfTheSelectedId) {
    GameManager* gm = MakeGameManager();
    EXPECT_EQ(gm->GetActiveTank(), nullptr);  // no record yet
    MainValues::mv = std::make_unique<MainValues>();
    // Ids are not positions in the list: the catalogue has 20 entries, yet 27 and 36 are valid
    // ids. An id with no entry, such as 99 below, gives null rather than a neighbouring tank.
    for (int id : {2, 27, 36}) {
        MainValues::mv->selectedTankId = id;
        ASSERT_NE(gm->GetActiveTank(), nullptr);
        EXPECT_EQ(gm->GetActiveTank()->id, id);
    }
    MainValues::mv->selectedTankId = 99;
    EXPECT_EQ(gm->GetActiveTank(), nullptr);
}

// --- fire scheduler ---

TEST_F(GameManagerTest, SchedulerDoesNothingWithoutTanksOrOutsidePlay) {
    GameManager* gm = MakeGameManager();
    SetNow(10);
    GameManager::gameState = GS::InGame;
    gm->TanksShootMashine();  // no tanks: nothing to do
    // Last fired at 0 with the clock at 10, this tank is old enough to shoot, so only the game
    // state can hold it back in the loop below.
    FakeEnemyTank* tank = AddTank(0, true);
    for (GS s : {GS::Win, GS::Lose, GS::Lobby, GS::SlowMo, GS::PreWin}) {
        GameManager::gameState = s;
        gm->TanksShootMashine();
    }
    EXPECT_EQ(tank->shootCalls, 0);
    // The counterpart to the loop: the same tank at the same time does fire once the state is
    // InGame, which shows that the zero above came from the state.
    GameManager::gameState = GS::InGame;
    gm->TanksShootMashine();
    EXPECT_EQ(tank->shootCalls, 1);
}

TEST_F(GameManagerTest, SchedulerEligibility) {
    struct Case {
        float lastFire;
        bool boss;
        bool called;
    };
    // With the clock at 10, the age of the last shot is 10 - lastFire and must be strictly more
    // than 2.5 s. 7.5 has an exact float value, so the first row really sits on the limit; 7.4
    // gives about 2.6 s and passes. The boss is 110 s old and is still not asked.
    const Case cases[] = {
        {7.5f, false, false},    // exactly 2.5 s old
        {7.4f, false, true},     // older
        {9.0f, false, false},    // fired a second ago
        {-100.0f, true, false},  // bosses fire on their own timer
    };
    GameManager* gm = MakeGameManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastFire);
        // The list is static and would otherwise still hold the previous row's tank, which could
        // be picked instead of the one under test.
        GameManager::tanks.clear();
        GameManager::gameState = GS::InGame;
        SetNow(10);
        FakeEnemyTank* tank = AddTank(c.lastFire, true, c.boss);
        gm->TanksShootMashine();
        EXPECT_EQ(tank->shootCalls, c.called ? 1 : 0);
    }
}

TEST_F(GameManagerTest, SchedulerTriesTheNextTankWhenOneDeclines) {
    GameManager* gm = MakeGameManager();
    GameManager::gameState = GS::InGame;
    SetNow(10);
    // Entries the scheduler must step over: a destroyed object and one without a tank.
    auto* gone = eng::GameObject::Create("gone");
    GameManager::tanks.push_back(gone);
    // Destroyed after being registered, so the list keeps an entry whose object no longer exists.
    eng::Object::DestroyImmediate(gone);
    GameManager::tanks.push_back(eng::GameObject::Create("not a tank"));
    FakeEnemyTank* declines = AddTank(0, false);
    FakeEnemyTank* fires = AddTank(0, true);
    int declinedFirst = 0;
    // The clock stands at 10 and both tanks keep their old lastFire, so both remain eligible on
    // each of the 40 calls.
    for (int second = 0; second < 40; ++second) {
        const int before = declines->shootCalls;
        gm->TanksShootMashine();
        EXPECT_EQ(fires->shootCalls, second + 1) << "the willing tank fires every second";
        // Grows only when the declining tank was asked before the willing one, since a call ends
        // at the first tank that fires. With a fixed order the total would be exactly 0 or 40.
        declinedFirst += declines->shootCalls - before;
    }
    EXPECT_GT(declinedFirst, 0);   // sometimes tried first ...
    EXPECT_LT(declinedFirst, 40);  // ... sometimes not: the order is random
}

TEST_F(GameManagerTest, SchedulerLetsExactlyOneTankFirePerSecondChosenAtRandom) {
    GameManager* gm = MakeGameManager();
    GameManager::gameState = GS::InGame;
    SetNow(10);
    FakeEnemyTank* a = AddTank(0, true);
    FakeEnemyTank* b = AddTank(0, true);
    for (int i = 0; i < 40; ++i) {
        const int before = a->shootCalls + b->shootCalls;
        gm->TanksShootMashine();
        // Both tanks are willing, so the sum rising by exactly one shows that the scheduler stops
        // after the first success instead of letting every eligible tank fire.
        EXPECT_EQ(a->shootCalls + b->shootCalls, before + 1);
    }
    EXPECT_GT(a->shootCalls, 0);
    EXPECT_GT(b->shootCalls, 0);
}

TEST_F(GameManagerTest, SchedulerRunsEverySecondFromTheFirst) {
    MakeGameManager();
    // The run starts near time 0, so a lastFire of 0 would leave the tank too recent at 1 s and 2
    // s. At -100 it is eligible from the first call.
    FakeEnemyTank* tank = AddTank(-100, true);
    GameManager::gameState = GS::InGame;
    // Calls fall at 1, 2 and 3 s. A first call at time 0 would make four, and the extra half
    // second keeps the end of the run away from a call time, where rounding could change the
    // count.
    world.RunSeconds(3.5, 0.05);
    EXPECT_EQ(tank->shootCalls, 3);
}

// --- win test and win pause ---

TEST_F(GameManagerTest, WinTest) {
    // The trailing underscores keep these enumerators from hiding the Soldier and Jeep classes
    // inside this function.
    enum Fill { Empty, Tank, Soldier_, Jeep_, Air, RobotDead, RobotAlive, TwoDeadRobots, RobotWithoutRobot };
    // A win needs the tank, soldier, jeep and air lists empty, and the robot list either empty or
    // holding a single entry without a living Robot. Health 0 counts as dead and 1 as alive. Two
    // robot entries block the win even when both are dead, while one object with no Robot
    // component does not.
    struct Case {
        GS state;
        Fill fill;
        bool wins;
        // The enemy counter is rewritten in InGame and SlowMo whether or not the level is won; in
        // the other states the check leaves the text alone, so it stays empty.
        bool counterRefreshed;
    };
    const Case cases[] = {
        {GS::InGame, Empty, true, true},         {GS::InGame, Tank, false, true},
        {GS::InGame, Soldier_, false, true},     {GS::InGame, Jeep_, false, true},
        {GS::InGame, Air, false, true},          {GS::InGame, RobotDead, true, true},
        {GS::InGame, RobotAlive, false, true},   {GS::InGame, TwoDeadRobots, false, true},
        {GS::InGame, RobotWithoutRobot, true, true}, {GS::SlowMo, Empty, true, true},
        {GS::PreWin, Empty, false, false},       {GS::Win, Empty, false, false},
        {GS::Lose, Empty, false, false},         {GS::Lobby, Empty, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.state)) + "/" + std::to_string(int(c.fill)));
        eng::World w;
        test::ResetGameStatics();
        GameManager* gm = MakeGameManager();
        UIManager* ui = MakeScreens();
        auto* hero = eng::GameObject::Create("Hero")->AddComponent<HeroController>();
        hero->isInCover = false;
        gm->maxEnemysOnLevel = 3;
        auto robotWithHealth = [](int health) {
            auto* r = eng::GameObject::Create("Robot")->AddComponent<Robot>();
            r->health = health;
            GameManager::robot.push_back(r->gameObject());
        };
        switch (c.fill) {
            case Empty: break;
            case Tank: GameManager::tanks.push_back(eng::GameObject::Create("t")); break;
            case Soldier_: GameManager::soldiers.push_back(eng::GameObject::Create("s")); break;
            case Jeep_: GameManager::jeeps.push_back(eng::GameObject::Create("j")); break;
            case Air: GameManager::airEnemies.push_back(eng::GameObject::Create("a")); break;
            case RobotDead: robotWithHealth(0); break;
            case RobotAlive: robotWithHealth(1); break;
            case TwoDeadRobots: robotWithHealth(0), robotWithHealth(-5); break;
            case RobotWithoutRobot: GameManager::robot.push_back(eng::GameObject::Create("r")); break;
        }
        // Set only after the manager exists, because creation would overwrite it with Lobby.
        GameManager::gameState = c.state;
        gm->CheckLeftEnemys();
        EXPECT_EQ(GameManager::gameState, c.wins ? GS::PreWin : c.state);
        // The 3 is maxEnemysOnLevel. The first number is 0 even in rows where a unit is
        // registered, so it does not mirror the size of the lists.
        EXPECT_EQ(ui->tanksLeftText->text, c.counterRefreshed ? "0/3" : "");
        EXPECT_EQ(gm->isMusicFade, c.wins);
        EXPECT_EQ(hero->isInCover, c.wins);
        EXPECT_EQ(ui->helperLayer->activeSelf(), !c.wins);
        EXPECT_EQ(ui->cross->activeSelf(), !c.wins);
    }
}

// Follows a win frame by frame: CheckLeftEnemys enters PreWin, the time scale dips to 0.2 and
// recovers, the game holds at full speed for half a second, and then the state becomes Win and the
// screen appears once.
TEST_F(GameManagerTest, WinPauseTimeline) {
    GameManager* gm = MakeGameManager();
    UIManager* ui = MakeScreens();
    eng::Camera* cam = MakeCamera(60);
    MainValues::mv = std::make_unique<MainValues>();
    MainValues::mv->globalLevel = 2;  // a standard victory screen
    world.RunFrames(1);
    GameManager::gameState = GS::InGame;
    gm->CheckLeftEnemys();
    ASSERT_EQ(GameManager::gameState, GS::PreWin);
    float minScale = 1;
    double realTime = 0;
    double winAt = -1;
    double lastSlowed = 0;  // real time the scale was last below 1
    int shown = 0;
    bool wasShown = false;
    while (realTime < 4) {
        world.Frame(1.0 / 60);
        // Real time is summed by hand from the frame lengths, because the game's own clock is
        // slowed during the pause and could not measure it.
        realTime += 1.0 / 60;
        minScale = std::min(minScale, eng::Time::timeScale());
        if (eng::Time::timeScale() < 0.999f) lastSlowed = realTime;
        if (GameManager::gameState != GS::Win) {
            // The physics step must shrink with the time scale, for example to 0.02 * 0.2 = 0.004
            // at the slowest point. That keeps the number of physics steps per drawn frame the
            // same as at full speed.
            EXPECT_NEAR(eng::Time::fixedDeltaTime(), 0.02f * eng::Time::timeScale(), 1e-6f);
        } else if (winAt < 0) {
            winAt = realTime;
        }
        // Counts changes from hidden to shown. It has to run before the screen is hidden again
        // below, or the first appearance would be missed.
        if (ui->winStandart->activeSelf() && !wasShown) ++shown;
        wasShown = ui->winStandart->activeSelf();
        if (winAt >= 0) ui->winStandart->SetActive(false), wasShown = false;  // a second update would show it again
    }
    EXPECT_NEAR(minScale, 0.2f, 1e-4f);
    ASSERT_GT(winAt, 0);
    EXPECT_GT(winAt, 1.0);  // 1 s of game time, slowed
    // The tolerance of 0.05 s is three frames at 60 per second, which covers the rounding of both
    // marks to whole frames.
    EXPECT_NEAR(winAt - lastSlowed, 0.5, 0.05);  // the hold at full speed before the screen
    EXPECT_EQ(GameManager::gameState, GS::Win);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(cam->fieldOfView, 26.0f, 1e-4f);
}

// NextLevel skips the slow-motion pause: with no frame run, the state, camera angle, time scale
// and victory screen must already hold their final values when it returns.
TEST_F(GameManagerTest, DeveloperWin) {
    GameManager* gm = MakeGameManager();
    UIManager* ui = MakeScreens();
    eng::Camera* cam = MakeCamera(60);
    // Starts from a slowed clock, so that the checks below prove the call restores both the time
    // scale and the physics step.
    eng::Time::SetTimeScale(0.2f);
    eng::PlayerPrefs::SetInt("IsNeedSendEventOnStart", 1);
    gm->sendFinish = true;
    eng::LogCapture log;
    gm->NextLevel();
    EXPECT_EQ(GameManager::gameState, GS::Win);
    EXPECT_EQ(cam->fieldOfView, 26.0f);
    EXPECT_TRUE(gm->isMusicFade);
    // The default of -1 separates a stored 0 from a missing key, so the value must have been
    // written, not erased.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsNeedSendEventOnStart", -1), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(gm->sendFinish);
    EXPECT_TRUE(log.Contains("Hide all"));
    EXPECT_TRUE(ui->winStandart->activeSelf());
}

// --- alarm and music ---

class MusicTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        auto* am = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
        AudioManager::Sounds music;
        music.soundID = AudioManager::SoundTypes::Music;
        music.audioClips = {eng::AudioClip::Create("theme", 120)};
        music.loop = true;
        music.volume = 1.0f;
        am->soundsList.push_back(music);
        gm = MakeGameManager();
        world.RunFrames(1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // gm->music without checking it again.
        ASSERT_TRUE(gm->music);
    }
    GameManager* gm = nullptr;
};

// Each shot fired in play raises the alarm, but only the first starts the music. A shot in the
// Lobby does neither and does not use up the first start.
TEST_F(MusicTest, StartsOnTheFirstShotInPlayOnly) {
    EXPECT_FALSE(gm->music->isPlaying());
    EXPECT_EQ(gm->musicMaxVolume, 1.0f);
    int alarms = 0;
    GameManager::FirstShoot.Subscribe([&] { ++alarms; });
    GameManager::gameState = GS::Lobby;
    gm->FirstPlayerShoot();
    EXPECT_EQ(alarms, 0);
    EXPECT_FALSE(gm->music->isPlaying());
    GameManager::gameState = GS::InGame;
    gm->FirstPlayerShoot();
    EXPECT_EQ(alarms, 1);
    EXPECT_TRUE(gm->music->isPlaying());
    EXPECT_EQ(gm->music->playCount(), 1);
    // Lets the track move on by a second; a restart on the next shot would put its position back
    // near 0, below the 0.5 checked at the end.
    world.RunSeconds(1);
    gm->FirstPlayerShoot();
    EXPECT_EQ(alarms, 2);
    EXPECT_EQ(gm->music->playCount(), 1);  // not restarted
    EXPECT_GT(gm->music->time(), 0.5f);
}

TEST_F(MusicTest, NoAlarmWithoutListeners) {
    GameManager::gameState = GS::InGame;
    gm->FirstPlayerShoot();
    EXPECT_FALSE(gm->music->isPlaying());
    // With nobody subscribed the shot does not count as the first one, so the music can still
    // start on a later shot.
    EXPECT_FALSE(gm->isFirst);
}

TEST_F(MusicTest, FadeTakesAboutFiveSecondsAndFreezesAtTimeScaleZero) {
    // An empty listener is enough, but one is needed: without any the music would not start and
    // there would be nothing to fade.
    GameManager::FirstShoot.Subscribe([] {});
    GameManager::gameState = GS::InGame;
    gm->FirstPlayerShoot();
    gm->isMusicFade = true;
    eng::Time::SetTimeScale(0);
    world.RunSeconds(2);
    EXPECT_EQ(gm->music->volume(), 1.0f);
    eng::Time::SetTimeScale(1);
    // Brackets the end of the fade. After 4.8 s the track is still audible and the fade flag set;
    // after 5.1 s the volume is 0 and the flag cleared. The 2 s at time scale zero add nothing.
    world.RunSeconds(4.8, 0.02);
    EXPECT_GT(gm->music->volume(), 0.0f);
    EXPECT_TRUE(gm->isMusicFade);
    world.RunSeconds(0.3, 0.02);
    EXPECT_EQ(gm->music->volume(), 0.0f);
    EXPECT_FALSE(gm->isMusicFade);
    EXPECT_TRUE(gm->music->isPlaying());  // on silently
    // The next level's first shot brings it back from the start.
    gm->isFirst = false;
    gm->FirstPlayerShoot();
    EXPECT_EQ(gm->music->volume(), 1.0f);
    // The track had been playing for about five seconds, so a position under 0.1 s proves a real
    // restart and not just a restored volume.
    EXPECT_LT(gm->music->time(), 0.1f);
}

TEST_F(GameManagerTest, PlayTimeCountsScaledTime) {
    MakeGameManager();
    world.RunSeconds(1, 0.05);  // no record yet: nothing counted, nothing fails
    MainValues::mv = std::make_unique<MainValues>();
    world.RunSeconds(2, 0.05);
    // The tolerance is slightly more than one 0.05 s frame, which allows for a frame counted or
    // missed at either end.
    EXPECT_NEAR(MainValues::mv->globalTimer, 2.0f, 0.06f);
    eng::Time::SetTimeScale(0);
    world.RunSeconds(2, 0.05);
    EXPECT_NEAR(MainValues::mv->globalTimer, 2.0f, 0.06f);
}

// --- continue walk ---

TEST_F(GameManagerTest, ContinueWalkReachesEveryRegisteredKind) {
    GameManager* gm = MakeGameManager();
    std::vector<bool*> flags;
    // Stops the unit and keeps a pointer to its flag, so that one loop at the end can check units
    // of unrelated classes. The pointers hold as long as the components live, which is the whole
    // test.
    auto unit = [&](auto* c) {
        c->stopShoot = true;
        flags.push_back(&c->stopShoot);
        return c;
    };
    auto* tankObject = eng::GameObject::Create("tank");
    unit(tankObject->AddComponent<EnemyTank>());
    unit(tankObject->AddComponent<Mech>());  // a mech registers among the tanks
    // One object carries six kinds of unit, so the call must look for each kind on every tank
    // entry and not stop at the first it finds.
    auto* naval = eng::GameObject::Create("naval");
    unit(naval->AddComponent<BoatDesant>());
    unit(naval->AddComponent<BoatMachineGun>());
    unit(naval->AddComponent<Cruiser>());
    unit(naval->AddComponent<Turret>());
    unit(naval->AddComponent<Zenitka>());
    unit(naval->AddComponent<Submarine>());
    GameManager::tanks = {tankObject, naval};
    auto* soldier = eng::GameObject::Create("soldier");
    // Soldiers and robots are checked by firstShoot turning true, not by stopShoot being cleared,
    // so they stay out of the flags list.
    auto* infantry = soldier->AddComponent<Soldier>();  // a soldier's continue is a fresh alarm
    auto* soldierRobot = soldier->AddComponent<Robot>();  // so is a robot's
    GameManager::soldiers = {soldier};
    auto* jeep = eng::GameObject::Create("jeep");
    unit(jeep->AddComponent<Jeep>());
    GameManager::jeeps = {jeep};
    auto* air = eng::GameObject::Create("air");
    unit(air->AddComponent<Aircraft>());
    unit(air->AddComponent<JetPack>());
    GameManager::airEnemies = {air};
    auto* robot = eng::GameObject::Create("robot");
    auto* laserRobot = robot->AddComponent<Robot>();
    GameManager::robot = {robot};
    // A jeep in the tank list is not the tank row's kind: it keeps firing stopped.
    auto* strayJeep = eng::GameObject::Create("stray")->AddComponent<Jeep>();
    strayJeep->stopShoot = true;
    // Added after the list was assigned above, since that assignment would have dropped it.
    GameManager::tanks.push_back(strayJeep->gameObject());
    gm->FirstPlayerShootContinue();
    for (bool* f : flags) EXPECT_FALSE(*f);
    EXPECT_TRUE(infantry->firstShoot);
    EXPECT_TRUE(soldierRobot->firstShoot);
    EXPECT_TRUE(laserRobot->firstShoot);
    EXPECT_TRUE(strayJeep->stopShoot);
}

// --- small services ---

TEST_F(GameManagerTest, VibrationFollowsTheSavedSwitch) {
    GameManager* gm = MakeGameManager();
    gm->Vibrate(false);  // no record: nothing
    MainValues::mv = std::make_unique<MainValues>();
    MainValues::mv->IsVibroOn = false;
    gm->Vibrate(false);
    EXPECT_TRUE(eng::Device::Vibrations().empty());
    MainValues::mv->IsVibroOn = true;
    gm->Vibrate(false);
    gm->Vibrate(true);
    // Compares the whole history: false gives Short, true gives VeryShort, and the earlier calls
    // without a record or with the switch off have left nothing.
    EXPECT_EQ(eng::Device::Vibrations(),
              (std::vector<eng::VibrationKind>{eng::VibrationKind::Short, eng::VibrationKind::VeryShort}));
}

TEST_F(GameManagerTest, SetLayerOnObjectOrSubtree) {
    GameManager* gm = MakeGameManager();
    auto* root = eng::GameObject::Create("root");
    auto* child = eng::GameObject::Create("child", root->transform());
    // Inactive on purpose: the recursive call must reach hidden children as well.
    child->SetActive(false);
    // A null object must be accepted and ignored, even when the subtree is asked for.
    gm->SetLayer(nullptr, 3, true);
    gm->SetLayer(root, 4, false);
    EXPECT_EQ(root->layer(), 4);
    EXPECT_EQ(child->layer(), 0);
    gm->SetLayer(root, 5, true);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
}

TEST_F(GameManagerTest, LevelType) {
    GameManager* gm = MakeGameManager();
    MainValues::mv = std::make_unique<MainValues>();
    for (int L : {1, 7, 16, 23, 25, 32, 34, 41}) {
        MainValues::mv->globalLevel = L;
        EXPECT_EQ(gm->GetLevelType(), "normal") << L;
    }
    // Level 8 is a boss level on its own; from 15 on they come every nine levels: 24, 33, 42, 51.
    // The normal levels above include neighbours such as 7, 16, 23 and 25, to catch a shift by
    // one.
    for (int L : {8, 15, 24, 33, 42, 51}) {
        MainValues::mv->globalLevel = L;
        EXPECT_EQ(gm->GetLevelType(), "boss") << L;
    }
}

TEST_F(GameManagerTest, UpgradePrices) {
    GameManager* gm = MakeGameManager();
    MainValues::mv = std::make_unique<MainValues>();
    struct Case {
        int level, price;
    };
    // Without a configuration the price is (30 * L + 40) * (L + 1): level 1 gives 70 * 2 = 140 and
    // level 3 gives 130 * 4 = 520. Negative levels count as 0; unclamped, -1 would cost 10 * 0 =
    // 0.
    for (Case c : {Case{0, 40}, Case{1, 140}, Case{2, 300}, Case{3, 520}, Case{-1, 40}, Case{-100, 40}}) {
        MainValues::mv->healthLvl = MainValues::mv->damageLvl = MainValues::mv->reloadLvl = c.level;
        EXPECT_EQ(gm->GetNextUpdatePriceHealth(), c.price) << c.level;
        EXPECT_EQ(gm->GetNextUpdatePriceDamage(), c.price) << c.level;
        EXPECT_EQ(gm->GetNextUpdatePriceReload(), c.price) << c.level;
    }
    MainValues::mv->healthLvl = 1'000'000;
    // The formula gives about 3 * 10^13 here, far beyond an int, so the result must stop at
    // INT_MAX instead of wrapping round.
    EXPECT_EQ(gm->GetNextUpdatePriceHealth(), INT_MAX);
    // With a configuration, row L's texts; a missing row or a bad cell falls back.
    LoadSave::gameConfig = GameConfig::Parse(R"([{"incrHealth":"7","enemyDamage":"1"},{"incrHealth":"x"}])");
    MainValues::mv->healthLvl = 0;
    EXPECT_EQ(gm->GetNextUpdatePriceHealth(), 7);
    // Row 1 exists but its text is not a number, so the formula's 140 is used. Level 5 below has
    // no row at all and falls back the same way, to 190 * 6 = 1140.
    MainValues::mv->healthLvl = 1;
    EXPECT_EQ(gm->GetNextUpdatePriceHealth(), 140);
    MainValues::mv->healthLvl = 5;
    EXPECT_EQ(gm->GetNextUpdatePriceHealth(), (30 * 5 + 40) * 6);
}

// The world grows in steps with the level; without a balance table the enemy damage
// falls back to the built-in value. The getters of fixed numbers are not restated here.
TEST_F(GameManagerTest, WorldSizeStepsAndEnemyDamageWithoutATable) {
    GameManager* gm = MakeGameManager();
    // Holds only while no balance table is loaded. UpgradePrices fills the static
    // LoadSave::gameConfig, so this test relies on starting without it.
    EXPECT_EQ(gm->GetEnemyTankDamagePower(), LoadSave::kBuiltInEnemyDamage);
    // The checks stand on both sides of each step: 3 up to level 4, 5 for levels 5 to 9, 7 for 10
    // to 16, and 9 from 17. The bands differ in length, so the size cannot be had from one
    // division of the level.
    EXPECT_EQ(GameManager::WorldSizeFor(4), 3);
    EXPECT_EQ(GameManager::WorldSizeFor(5), 5);
    EXPECT_EQ(GameManager::WorldSizeFor(9), 5);
    EXPECT_EQ(GameManager::WorldSizeFor(10), 7);
    EXPECT_EQ(GameManager::WorldSizeFor(16), 7);
    EXPECT_EQ(GameManager::WorldSizeFor(17), 9);
}

}  // namespace
}  // namespace tg
