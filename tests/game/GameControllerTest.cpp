/*
 * Drives the level hub, GameController, through loading and repairing the saved record, winning
 * and losing, leaving a level, and spending on upgrades and skins. A typical test puts a record on
 * disk with PutSave, builds people and fake displays, creates the hub, and then runs a frame so
 * that the hub can find its parts. Results are read from three sides: the hub's getters, the file
 * through OnDisk, and the calls noted by the fakes. Save::WriteCount tells whether a step wrote
 * the file or left its change in memory for a later save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/core/Time.h"
#include "hero/CameraControll.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "sniper/CameraControllFps.h"
#include "sniper/Human.h"
#include "support/FakeMainUI.h"
#include "support/FakeUIManager.h"
#include "support/HubFixture.h"
#include "support/TempFolder.h"

namespace tg::test {
// Naming UIManager as the base lets the fake take that part in a scene, so the hub's calls to the
// lose screen can be counted.
TG_REGISTER_COMPONENT(FakeUIManager, k) {
    k.Base("UIManager");
}
}  // namespace tg::test

namespace tg {
namespace {

using eng::test::TempFolder;
using test::FakeMainUI;
using test::FakeUIManager;
using Kind = Human::HumanBanditType;

// One minute in device ticks, the unit in which the time of closing the rate window is saved.
constexpr std::int64_t kMinute = 60 * eng::Device::kTicksPerSecond;

class GameControllerTest : public test::HubFixture {
protected:
    FakeMainUI* MakeCanvas() { return eng::GameObject::Create("Canvas")->AddComponent<FakeMainUI>(); }
    // The kind is set before the first frame, because the hub counts the bandits by it then. An
    // inactive person is still counted.
    Human* MakePerson(Kind kind, bool active = true) {
        auto* go = eng::GameObject::Create("Person");
        auto* h = go->AddComponent<Human>();
        h->humanBanditType = kind;
        go->SetActive(active);
        return h;
    }
    // A sniper scene: the hub with the aiming camera on its object, the display.
    GameController* MakeSniperHub() {
        // The tests of people and of the win rule use this hub. win() itself can also be called on
        // a plain one, as MoneyOperations does.
        return MakeHub([](eng::GameObject& go, GameController&) { go.AddComponent<CameraControll>(); });
    }
};

// --- loading the record ---

TEST_F(GameControllerTest, LoadGameRepairTable) {
    // A case edits a clean record through file, states how many writes the load must cause, and
    // checks both the hub and the record read back from disk. When hasFile is false the hub starts
    // without a save and file stays null.
    struct Case {
        const char* what;
        bool hasFile;
        void (*file)(Save&);
        int writes;
        void (*check)(const GameController&, const eng::SniperSaveRecord& disk);
    };
    const Case cases[] = {
        {"no file", false, nullptr, 1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             // A new record has the first skin of both kinds open, so selection 0 is valid from
             // the start.
             EXPECT_TRUE(gc.OpenSkinPers().at(0));
             EXPECT_TRUE(gc.OpenSkinRiffle().at(0));
             EXPECT_EQ(gc.OpenSkinPers().size(), 12u);
             EXPECT_FALSE(disk.queueBandle.empty());
             EXPECT_TRUE(disk.openSkinPers[0] && disk.openSkinRiffle[0]);
             EXPECT_EQ(disk.queueBandle, gc.SaveRecord().queueBandle);
             EXPECT_EQ(gc.CurrLevel(), 1);
             EXPECT_EQ(gc.maxHPHero, 100);
             EXPECT_EQ(gc.damageHero, 80);
         }},
        {"aimSpeed 0.5", true,
         [](Save& s) {
             // This speed makes the load reset the whole aim group: speed 30, level 7 back to 1,
             // and the experience fields back to their start values. The reload and health values
             // are good and must survive, so the repair has to work group by group.
             s.aimSpeed = 0.5f;
             s.aimSpeedLevel = 7;
             s.aimSpeedLevelExp = 3;
             s.aimSpeedLevelExpMax = 4;
             s.aimSpeedLevelExpInner = 2;
             s.reloadSpeed = 1.5f;
             s.reloadSpeedLevel = 6;
             s.heroHealth = 130;
             s.heroHealthLevel = 4;
         },
         1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             EXPECT_EQ(gc.AimSpeed(), 30.0f);
             EXPECT_EQ(gc.AimSpeedLevel(), 1);
             EXPECT_EQ(gc.AimSpeedLevelExp(), 1);
             EXPECT_EQ(gc.AimSpeedLevelExpMax(), 1);
             EXPECT_EQ(gc.AimSpeedLevelExpInner(), 0);
             EXPECT_EQ(gc.ReloadSpeed(), 1.5f);
             EXPECT_EQ(gc.ReloadSpeedLevel(), 6);
             EXPECT_EQ(gc.maxHPHero, 130);
             EXPECT_EQ(gc.HeroHealthLevel(), 4);
             EXPECT_EQ(disk.aimSpeed, 30.0f);
             EXPECT_EQ(disk.aimSpeedLevel, 1);
             EXPECT_EQ(disk.reloadSpeedLevel, 6);
         }},
        {"only multiMoney 0", true, [](Save& s) { s.multiMoney = 0.0f; }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             EXPECT_EQ(gc.MultiMoney(), 5.0f);
             EXPECT_EQ(disk.multiMoney, 5.0f);
         }},
        {"only adsOff", true, [](Save& s) { s.adsOff = true; }, 0,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             // The flag is dropped in memory without a write, so the hub and the file differ until
             // something else saves.
             EXPECT_FALSE(gc.adsOff);
             EXPECT_TRUE(disk.adsOff);  // untouched until the next save
         }},
        {"clean", true, [](Save&) {}, 0, [](const GameController&, const eng::SniperSaveRecord&) {}},
        {"heroHealth 0", true,
         [](Save& s) {
             // A bad health takes its level and inner experience along: level 5 returns to 1 and 3
             // returns to 0. Otherwise a hero with starting health would keep the level of an
             // upgraded one.
             s.heroHealth = 0;
             s.heroHealthLevel = 5;
             s.healLevelExpInner = 3;
         },
         1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             EXPECT_EQ(gc.maxHPHero, 100);
             EXPECT_EQ(gc.HeroHealthLevel(), 1);
             EXPECT_EQ(gc.HealLevelExpInner(), 0);
             EXPECT_EQ(disk.heroHealth, 100);
         }},
        {"heroDamage -3", true, [](Save& s) { s.heroDamage = -3; }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord&) { EXPECT_EQ(gc.damageHero, 80); }},
        {"reloadSpeed 0.9", true, [](Save& s) { s.reloadSpeed = 0.9f; }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord&) { EXPECT_EQ(gc.ReloadSpeed(), 1.0f); }},
        {"bulletRifl 0", true, [](Save& s) { s.bulletRifl = 0; }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             EXPECT_EQ(gc.BulletRifl(), 4);
             EXPECT_EQ(disk.bulletRifl, 4);
         }},
        {"null skin array", true, [](Save& s) { s.openSkinRiffle.clear(); }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             // An empty array is rebuilt to its 12 entries with the first skin open, and this
             // repair is written.
             EXPECT_EQ(gc.OpenSkinRiffle().size(), 12u);
             EXPECT_TRUE(disk.openSkinRiffle.at(0));
         }},
        {"first skin locked", true, [](Save& s) { s.openSkinPers[0] = false; }, 0,
         [](const GameController& gc, const eng::SniperSaveRecord&) { EXPECT_TRUE(gc.OpenSkinPers()[0]); }},
        {"empty queue", true, [](Save& s) { s.queueBandle.clear(); }, 1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             // The size is asserted first because the next line reads the first entry.
             ASSERT_GE(gc.SaveRecord().queueBandle.size(), 2u);
             EXPECT_EQ(gc.SaveRecord().queueBandle[0], "skin,1");
             EXPECT_EQ(disk.queueBandle, gc.SaveRecord().queueBandle);
         }},
        {"level 0 and a rifle selection of 30", true,
         [](Save& s) {
             // Two faults in one record still cost a single write. The selection of 30 lies
             // outside the 12 skins and falls back to 0.
             s.currLevel = 0;
             s.currSkinRiffle = 30;
         },
         1,
         [](const GameController& gc, const eng::SniperSaveRecord& disk) {
             EXPECT_EQ(gc.CurrLevel(), 1);
             EXPECT_EQ(gc.CurrSkinRiffle(), 0);
             EXPECT_EQ(disk.currLevel, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one path, so the file of the case before must go, or a case without a
        // file would find it.
        std::filesystem::remove(SavePath());
        if (c.hasFile) {
            Save s = CleanRecord();
            c.file(s);
            PutSave(s);
        }
        // The bytes are kept to prove that a load with no expected write leaves the file exactly
        // as it was, not just that the counter stayed at zero.
        const std::string before = c.hasFile ? TempFolder::Get(SavePath()) : "";
        // Static state of Save, such as the write count, would otherwise carry over from the
        // previous case.
        Save::ResetStaticsForTest();
        GameController* gc = MakeHub();
        EXPECT_EQ(Save::WriteCount(), c.writes);
        ASSERT_TRUE(std::filesystem::exists(SavePath()));
        if (c.writes == 0) {
            EXPECT_EQ(TempFolder::Get(SavePath()), before);
        }
        const auto disk = OnDisk();
        ASSERT_TRUE(disk);
        c.check(*gc, *disk);
        // The cases share the fixture's world, so the hub is removed at once and the next case
        // starts without it.
        eng::Object::DestroyImmediate(gc->gameObject());
    }
}

TEST_F(GameControllerTest, AFileMadeOutsideLoadsWithoutAWrite) {
    // This record comes from a stored fixture, not from PutSave, so it checks the file format
    // itself. A load that needed a repair would show up in the write count.
    TempFolder::Put(SavePath(), TempFolder::Get(TG_FIXTURES_DIR "/sniper-save/plain.bin"));
    GameController* gc = MakeHub();
    EXPECT_EQ(Save::WriteCount(), 0);
    EXPECT_TRUE(gc->SetGDPR());
    EXPECT_EQ(gc->QueueBandle().size(), 5u);
}

TEST_F(GameControllerTest, AdsOffIsSavedAsFalseWithTheNextSave) {
    Save s = CleanRecord();
    s.adsOff = true;
    PutSave(s);
    GameController* gc = MakeHub();
    gc->saveGame();
    // The load clears the flag without writing, so this one write comes from saveGame.
    EXPECT_EQ(Save::WriteCount(), 1);
    EXPECT_FALSE(OnDisk().value().adsOff);
}

TEST_F(GameControllerTest, SaveWritesBackEveryControllerField) {
    PutSave(CleanRecord());
    GameController* gc = MakeHub();
    gc->Money(777);
    gc->MusicEnable(false);
    gc->maxHPHero = 150;
    gc->damageHero = 91;
    gc->CurrCostUpdate = "300";
    gc->LastCostUpdate = "200";
    gc->setGDPR = true;
    gc->MultiMoney(7.5f);
    gc->AimSpeedLevelExpInner(4);
    gc->saveGame();
    const auto disk = OnDisk().value();
    EXPECT_EQ(disk.money, 777);
    EXPECT_FALSE(disk.musucEnable);
    EXPECT_EQ(disk.heroHealth, 150);
    EXPECT_EQ(disk.heroDamage, 91);
    EXPECT_EQ(disk.currCostUpdata, "300");
    EXPECT_EQ(disk.lastCostUpdata, "200");
    EXPECT_TRUE(disk.setGDPR);
    EXPECT_EQ(disk.multiMoney, 7.5f);
    EXPECT_EQ(disk.aimSpeedLevelExpInner, 4);
    // The queue was not touched here, so a save must carry it through unchanged.
    EXPECT_EQ(disk.queueBandle, CleanRecord().queueBandle);
}

TEST_F(GameControllerTest, DamagedFileIsKeptAsideAndAFreshRecordWritten) {
    TempFolder::Put(SavePath(), "\x00\x01garbage");
    eng::LogCapture log;
    GameController* gc = MakeHub();
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(SavePath().string()));
    EXPECT_TRUE(std::filesystem::exists(DataPath("sniper_relase.damaged")));
    EXPECT_EQ(gc->CurrLevel(), 1);
    // The one write is the new record. Setting the damaged file aside is not counted.
    EXPECT_EQ(Save::WriteCount(), 1);
    EXPECT_EQ(OnDisk().value().currLevel, 1);
}

// --- the first frame ---

TEST_F(GameControllerTest, GravityIsSetAtTheFirstFrame) {
    PutSave(CleanRecord());
    MakeHub([](eng::GameObject&, GameController& gc) { gc.phiziks = {0.0f, -3.0f, 1.0f}; });
    EXPECT_NE(eng::Physics::gravity(), eng::Vector3(0.0f, -3.0f, 1.0f));  // not at creation
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(eng::Physics::gravity(), eng::Vector3(0.0f, -3.0f, 1.0f));
}

TEST_F(GameControllerTest, NewestHubWinsPerScene) {
    PutSave(CleanRecord());
    GameController* first = MakeHub();
    EXPECT_EQ(GameController::gameController.get(), first);
    world.BeginNewScene("level_2", 2);
    // The old hub goes with its scene, so the static reference reads as empty until a new hub is
    // made.
    EXPECT_FALSE(GameController::gameController);
    GameController* second = MakeHub();
    EXPECT_EQ(GameController::gameController.get(), second);
    GameController* third = MakeHub();  // a later copy in the same scene replaces it too
    EXPECT_EQ(GameController::gameController.get(), third);
}

TEST_F(GameControllerTest, FirstFrameFindsItsPartsAndCountsTheLevelStart) {
    Save s = CleanRecord();
    // The first frame adds one to this count, so 4 becomes 5 in memory.
    s.levelCountForAds = 4;
    PutSave(s);
    FakeMainUI* ui = MakeCanvas();
    auto* heroObject = eng::GameObject::Create("Hero");
    heroObject->AddComponent<HeroController>();
    GameController* gc = MakeHub([&](eng::GameObject&, GameController& hub) { hub.hero = heroObject; });
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(gc->MainUI(), ui);
    EXPECT_EQ(gc->LevelCountForAds(), 5);
    EXPECT_EQ(Save::WriteCount(), 0);  // kept for the next save
    gc->saveGame();
    EXPECT_EQ(OnDisk().value().levelCountForAds, 5);
}

TEST_F(GameControllerTest, TankSceneStaysIdle) {
    GameController* gc = MakeHub();  // first run: writes the record once
    world.RunSeconds(10.0);
    EXPECT_EQ(Save::WriteCount(), 1);
    // No enemies are counted here, so killed and counted are both 0. That equality alone must not
    // win the level.
    EXPECT_FALSE(gc->LevelWIN());
    EXPECT_FALSE(gc->LevelEnd());
    EXPECT_EQ(gc->CountEnemy(), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(gc->CurrLevel(), 1);
    // The play timer still runs in an idle scene. The bound sits below the 10 seconds played to
    // leave room for the frame steps.
    EXPECT_GT(gc->TimerLevelPlay(), 9.0f);
}

// --- music ---

TEST_F(GameControllerTest, MusicFollowsTheSavedSwitch) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // A world for each round keeps the music object and hub of the round before out of the
        // search.
        eng::World w;
        Save s = CleanRecord();
        s.musucEnable = on;
        PutSave(s);
        auto* sound = eng::GameObject::Create("soundBack");
        // Activation comes after playOnAwake is cleared, so a source that plays was started by the
        // hub, which is not handed the source and must find it.
        sound->SetActive(false);
        auto* source = sound->AddComponent<eng::AudioSource>();
        source->clip = eng::AudioClip::Create("music", 100.0f);
        source->playOnAwake = false;
        sound->SetActive(true);
        GameController* gc = MakeHub();
        // The run gives a delayed start time to happen, so the switched-off round also proves that
        // no late start comes.
        w.RunSeconds(6.0);
        EXPECT_EQ(gc->backGraundMusic.get(), source);
        EXPECT_EQ(source->isPlaying(), on);
    }
}

// --- the sniper level rules ---

TEST_F(GameControllerTest, WinRuleNeedsTheTargetAndEveryCountedBandit) {
    PutSave(CleanRecord());
    FakeMainUI* ui = MakeCanvas();
    // Three bandit kinds are covered, and the last person is inactive. The civilian and the target
    // made below stay out of the count.
    std::vector<Human*> bandits = {MakePerson(Kind::idleShot), MakePerson(Kind::runNonStop),
                                   MakePerson(Kind::runAndStop), MakePerson(Kind::idleShot, false)};
    MakePerson(Kind::civil);
    Human* target = MakePerson(Kind::target);
    GameController* gc = MakeSniperHub();
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(gc->CountEnemy(), 4);  // bandits only, the inactive one too

    target->dead();
    for (int i = 0; i < 3; ++i) bandits[static_cast<size_t>(i)]->dead();
    // Several frames run so that a win given too early, with one bandit left, would show.
    world.RunFrames(5);
    EXPECT_FALSE(gc->LevelWIN());
    // The pair is the number counted, then the number killed. The target's death is reported by
    // its own call and does not raise the second number.
    EXPECT_EQ(ui->enemyTexts.back(), std::make_pair(4, 3));
    EXPECT_EQ(ui->targetDeadCalls, 1);

    bandits[3]->dead();
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(gc->LevelWIN());
    EXPECT_TRUE(gc->LevelEnd());
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_EQ(gc->CurrLevel(), 2);
    EXPECT_EQ(ui->blockRestartCalls, 1);
    // 100 + 10 * ceil((25 + 15) / 10) = 140, of which 1 to 4 percent is the headshot share.
    EXPECT_EQ(gc->MoneyForLevel() + gc->TempMoney(), 140);
    // With no headshots the share is 1 to 4 percent of 140, which is 1.4 to 5.6 and becomes 1 to 5
    // in whole money.
    EXPECT_GE(gc->TempMoney(), 1);
    EXPECT_LE(gc->TempMoney(), 5);
    ASSERT_EQ(ui->wins.size(), 1u);
    EXPECT_EQ(ui->wins[0], std::make_pair(gc->MoneyForLevel(), gc->TempMoney()));
    EXPECT_EQ(gc->MultiMoney(), 5.5f);

    // At half speed, 2.5 seconds give 1.25 seconds of game time, enough to pass the slow motion's
    // end.
    world.RunSeconds(2.5);  // 1 s of game time at half speed
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    gc->win();  // pays once
    EXPECT_EQ(gc->MultiMoney(), 5.5f);
    EXPECT_EQ(gc->CurrLevel(), 2);
    EXPECT_EQ(ui->wins.size(), 1u);
}

TEST_F(GameControllerTest, HeadshotShareIsCappedAtFortyPercent) {
    PutSave(CleanRecord());
    for (int round = 0; round < 20; ++round) {
        eng::World w;
        GameController* gc = MakeSniperHub();
        // Ten headshots would go past the cap. The capped 40 percent plus the random 1 to 4 gives
        // the bounds of 41 and 44 used below; for a total of 140 that means 57 to 61. The rounds
        // repeat because the share is random.
        for (int i = 0; i < 10; ++i) gc->sheadShot({0, 0, 0});
        gc->win();
        const int total = gc->MoneyForLevel() + gc->TempMoney();
        EXPECT_GE(gc->TempMoney(), total * 41 / 100);
        EXPECT_LE(gc->TempMoney(), total * 44 / 100);
    }
}

TEST_F(GameControllerTest, CivilianDeathLosesOnceAndNotAfterAWin) {
    PutSave(CleanRecord());
    for (bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst);
        eng::World w;
        auto* screens = eng::GameObject::Create("Screens")->AddComponent<FakeUIManager>();
        MakeCanvas();
        Human* civil = MakePerson(Kind::civil);
        GameController* gc = MakeSniperHub();
        w.Frame(1.0 / 60.0);
        if (wonFirst) gc->win();
        civil->dead();
        // The death is recorded in both rounds. After a win just the lose screen is held back.
        EXPECT_TRUE(gc->CivilDead());
        // The extra frames would reveal a loss that is shown again on later frames.
        w.RunFrames(5);
        EXPECT_EQ(screens->showLoseCalls, wonFirst ? 0 : 1);
    }
}

TEST_F(GameControllerTest, HeroDeathLosesOnce) {
    PutSave(CleanRecord());
    auto* screens = eng::GameObject::Create("Screens")->AddComponent<FakeUIManager>();
    GameController* gc = MakeHub();
    gc->heroDead();
    gc->heroDead();
    EXPECT_EQ(screens->showLoseCalls, 1);
}

TEST_F(GameControllerTest, BonusLevelWinEndsTheFirstPersonController) {
    PutSave(CleanRecord());
    FakeMainUI* ui = MakeCanvas();
    CameraControllFps* fps = nullptr;
    GameController* gc = MakeHub([&](eng::GameObject& go, GameController& hub) {
        hub.IsBonusLevel = true;
        fps = go.AddComponent<CameraControllFps>();
    });
    world.Frame(1.0 / 60.0);
    // A bonus level has no people here, and that must not end it. The end comes from the win()
    // call below.
    EXPECT_FALSE(gc->LevelEnd());
    gc->win();
    // The win has to reach the first-person controller as well, since it keeps a LevelEnd state of
    // its own.
    EXPECT_TRUE(fps->LevelEnd());
    EXPECT_TRUE(gc->LevelEnd());
    ASSERT_EQ(ui->wins.size(), 1u);
    // The sum is checked, not the two parts, because the split between level money and headshot
    // share is random. The total is the same 140 as in the sniper win.
    EXPECT_EQ(ui->wins[0].first + ui->wins[0].second, 140);
}

TEST_F(GameControllerTest, EscapedTargetLosesUnlessWon) {
    PutSave(CleanRecord());
    FakeMainUI* ui = MakeCanvas();
    // A new object is active, so finding it inactive later proves that the hub hid it.
    ui->lastChance = eng::GameObject::Create("lastChance");
    auto* screens = eng::GameObject::Create("Screens")->AddComponent<FakeUIManager>();
    GameController* gc = MakeSniperHub();
    world.Frame(1.0 / 60.0);
    gc->saveZonaLose();
    EXPECT_TRUE(gc->LoseEscape());
    EXPECT_FALSE(ui->lastChance->activeSelf());
    EXPECT_EQ(screens->showLoseCalls, 1);

    // The won case gets its own world, so its lose screen starts from zero calls and the hub that
    // already lost plays no part.
    eng::World w;
    auto* otherScreens = eng::GameObject::Create("Screens")->AddComponent<FakeUIManager>();
    GameController* won = MakeSniperHub();
    won->win();
    won->saveZonaLose();
    // After a win the escape is ignored entirely: neither the flag nor the screen changes.
    EXPECT_FALSE(won->LoseEscape());
    EXPECT_EQ(otherScreens->showLoseCalls, 0);
}

TEST_F(GameControllerTest, AlarmAndSkipReachThePeople) {
    PutSave(CleanRecord());
    Human* bandit = MakePerson(Kind::runNonStop);
    Human* civil = MakePerson(Kind::civil);
    Human* target = MakePerson(Kind::target);
    GameController* gc = MakeSniperHub();
    world.Frame(1.0 / 60.0);
    // The alarm reaches civilians too, not just the people who must be killed.
    gc->AttamptEnemy();
    EXPECT_TRUE(bandit->IsAttempt() && civil->IsAttempt() && target->IsAttempt());
    gc->skipLevelRewards();
    EXPECT_TRUE(bandit->IsDead());
    EXPECT_TRUE(target->IsDead());
    // Skipping spares the civilian, whose death would lose the level it is meant to win.
    EXPECT_FALSE(civil->IsDead());
    // The bandit alone is counted. The target is tracked by TargetDead, and the win rule needs
    // both.
    EXPECT_EQ(gc->CountKillEnemy(), 1);
    EXPECT_TRUE(gc->TargetDead());
    // Deaths set the counts, and the win follows in the next frame.
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(gc->LevelWIN());
}

// --- leaving a won level ---

TEST_F(GameControllerTest, RateGateTruthTable) {
    // The rows follow one rule. Do-not-show always blocks the offer. Otherwise a window closed
    // before returns once a day has passed, whatever the level, and one never closed is offered
    // above level 20. So level 20 closed a day ago is offered, while level 21 closed 23 hours and
    // 59 minutes ago is not.
    struct Row {
        int level;
        bool closeStar;
        bool doNotShow;
        std::int64_t elapsed;
        bool offered;
    };
    constexpr std::int64_t shortOfADay = 23 * 60 * kMinute + 59 * kMinute;
    constexpr std::int64_t aDay = 24 * 60 * kMinute;
    const Row rows[] = {
        {20, false, false, shortOfADay, false}, {20, false, false, aDay, false},
        {20, false, true, shortOfADay, false},  {20, false, true, aDay, false},
        {20, true, false, shortOfADay, false},  {20, true, false, aDay, true},
        {20, true, true, shortOfADay, false},   {20, true, true, aDay, false},
        {21, false, false, shortOfADay, true},  {21, false, false, aDay, true},
        {21, false, true, shortOfADay, false},  {21, false, true, aDay, false},
        {21, true, false, shortOfADay, false},  {21, true, false, aDay, true},
        {21, true, true, shortOfADay, false},   {21, true, true, aDay, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + (r.closeStar ? " closed" : " open") +
                     (r.doNotShow ? " do-not-show " : " ") + std::to_string(r.elapsed / kMinute) + " min");
        eng::World w;
        Save s = CleanRecord();
        s.currLevel = r.level;
        s.closeStar = r.closeStar;
        s.doNotShowStar = r.doNotShow;
        // The time is written as decimal text, counted back from the device clock, because the
        // record stores it that way.
        s.timeToCloseStar = std::to_string(eng::Device::NowTicks() - r.elapsed);
        PutSave(s);
        FakeMainUI* ui = MakeCanvas();
        GameController* gc = MakeHub();
        w.Frame(1.0 / 60.0);
        // The name is read before winBtn, since an offered window must leave this scene in place.
        const std::string wonLevel = ActiveSceneName();
        gc->winBtn();
        EXPECT_EQ(ui->rateWindowOffers, r.offered ? 1 : 0);  // the display goes with its scene
        w.Frame(1.0 / 60.0);
        // Building the name from the number works because levels 20 and 21 have plain scene names.
        // Some others carry a suffix, such as level_4(b).
        EXPECT_EQ(ActiveSceneName(), r.offered ? wonLevel : "level_" + std::to_string(r.level));
    }
}

TEST_F(GameControllerTest, DueRateWindowWithNoWindowGoesOn) {
    Save s = CleanRecord();
    s.currLevel = 21;
    PutSave(s);
    FakeMainUI* ui = MakeCanvas();
    // The window is due at level 21, but the display has none to show. The hub must go on to the
    // level, or the player would be stuck in the won scene.
    ui->hasRateWindow = false;
    GameController* gc = MakeHub();
    world.Frame(1.0 / 60.0);
    gc->winBtn();
    EXPECT_EQ(ui->rateWindowOffers, 1);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(ActiveSceneName(), "level_21");
}

TEST_F(GameControllerTest, DueRateWindowWithoutDisplayGoesOn) {
    Save s = CleanRecord();
    s.currLevel = 21;
    // No display is made at all here, so the hub must cope with a missing one and still load the
    // level.
    PutSave(s);
    GameController* gc = MakeHub();
    world.Frame(1.0 / 60.0);
    gc->winBtn();
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(ActiveSceneName(), "level_21");
}

TEST_F(GameControllerTest, DayPassedReadsTheStoredTimeDefensively) {
    const std::int64_t now = eng::Device::NowTicks();
    const std::int64_t day = 24 * 60 * kMinute;
    struct Case {
        std::string text;
        bool passed;
    };
    // Exactly one day counts as passed, and one tick less does not. Text that is not a plain
    // number, such as one with a sign, a leading space or a trailing letter, counts as passed too,
    // so an unreadable time does not hold the rate window back. The largest 64-bit number is
    // treated the same way, unlike a time five days ahead.
    const Case cases[] = {
        {std::to_string(now), false},
        {std::to_string(now - day + 1), false},
        {std::to_string(now - day), true},
        {std::to_string(now + 5 * day), false},  // a clock set back: not yet a day
        {"0", true},
        {"", true},
        {"abc", true},
        {"-5", true},
        {"+" + std::to_string(now), true},
        {" " + std::to_string(now), true},
        {std::to_string(now) + "x", true},
        {"99999999999999999999", true},
        {"9223372036854775807", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(GameController::DayPassedSince(c.text), c.passed);
    }
}

TEST_F(GameControllerTest, RateButtonsSaveAndGoOn) {
    PutSave(CleanRecord());
    GameController* gc = MakeHub();
    gc->doNotStartTrue();
    EXPECT_TRUE(OnDisk().value().doNotShowStar);
    EXPECT_EQ(Save::WriteCount(), 1);

    // Both ratings end further offers and go on to the level, but five stars also open the store
    // page.
    for (int stars : {3, 5}) {
        SCOPED_TRACE(stars);
        eng::World w;
        // The count of store page openings belongs to the device, not to the world, so a new world
        // alone would not clear it.
        eng::Device::ResetForTest();
        PutSave(CleanRecord());
        GameController* hub = MakeHub();
        hub->rate(stars);
        w.Frame(1.0 / 60.0);
        EXPECT_TRUE(OnDisk().value().doNotShowStar);
        EXPECT_EQ(eng::Device::StorePageOpens(), stars == 5 ? 1 : 0);
        EXPECT_EQ(ActiveSceneName(), "level_1");
    }

    eng::World w;
    PutSave(CleanRecord());
    // The clock is set to a known value so that the saved text can be compared digit by digit.
    eng::Device::SetNowTicks(638'400'000'000'000'000);
    GameController* hub = MakeHub();
    hub->rateClose();
    w.Frame(1.0 / 60.0);
    const auto disk = OnDisk().value();
    // Closing sets the flag and the time together. The rate gate needs both to tell when a day has
    // passed.
    EXPECT_TRUE(disk.closeStar);
    EXPECT_EQ(disk.timeToCloseStar, "638400000000000000");
    EXPECT_EQ(ActiveSceneName(), "level_1");
}

TEST_F(GameControllerTest, NextSceneNameLoopsPastTheLastLevel) {
    // Levels 1 to 90 map to their own scenes. Past 90 the last 60 scenes, 31 to 90, repeat: the
    // number is 31 + (n - 31) % 60, so 91 gives 31, 150 gives 90 and INT_MAX gives 67. Numbers
    // below 1 give the first level.
    const std::pair<int, const char*> cases[] = {
        {1, "level_1"},     {4, "level_4(b)"},    {90, "level_90(Boss)"}, {91, "level_31"},
        {150, "level_90(Boss)"}, {151, "level_31"}, {0, "level_1"},     {-7, "level_1"},
        {INT_MAX, "level_67"},
    };
    for (const auto& [n, name] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(GameController::LevelSceneName(n), name);
    }
}

TEST_F(GameControllerTest, RestartMarksTheLevelAndWinBtnClearsTheMark) {
    PutSave(CleanRecord());
    GameController* gc = MakeHub();
    gc->restart();
    // The second call must find the marker of the first and not add another.
    gc->restart();
    int markers = 0;
    for (eng::GameObject* go : eng::AllObjects())
        if (go && go->name() == "loseThisLevel") ++markers;
    EXPECT_EQ(markers, 1);
    eng::GameObject* marker = eng::GameObject::Find("loseThisLevel");
    ASSERT_NE(marker, nullptr);
    // The marker must outlive the scene change of a restart, so it lives in the persistent scene.
    EXPECT_EQ(marker->scene(), &world.persistentScene());
    gc->winBtn();
    // The marker is looked up after a frame, when the destruction and the scene load have taken
    // effect.
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(eng::GameObject::Find("loseThisLevel"), nullptr);
}

// --- upgrades, money and skins ---

TEST_F(GameControllerTest, SkillUpdateTable) {
    PutSave(CleanRecord());
    // For reload and aim the step comes from the level, so val stays 0. For heal and damage val is
    // the amount to add, and speedBefore is not used in the check.
    struct Case {
        const char* name;
        float val;
        int level;
        float speedBefore;
        float want;  // the speed, or the health/damage after
    };
    // Reload gains 0.096 at level 10 but 0.064 at level 11, and stops at 2.6: 2.55 + 0.096 would
    // pass it. Aim drops by 1.5 at level 10 and 0.5 at level 11, and stops at 10, so 10.8 does not
    // become 9.3. Heal and damage drop the fraction: 100 + 12.9 gives 112, and -0.7 changes
    // nothing.
    const Case cases[] = {
        {"reload", 0.0f, 10, 1.0f, 1.096f}, {"reload", 0.0f, 11, 1.0f, 1.064f}, {"reload", 0.0f, 3, 2.55f, 2.6f},
        {"aim", 0.0f, 10, 30.0f, 28.5f},    {"aim", 0.0f, 11, 30.0f, 29.5f},    {"aim", 0.0f, 2, 10.8f, 10.0f},
        {"heal", 12.9f, 1, 0.0f, 112.0f},   {"damage", -0.7f, 1, 0.0f, 80.0f},  {"damage", 20.0f, 1, 0.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.level));
        eng::World w;
        GameController* gc = MakeHub();
        gc->ReloadSpeedLevel(c.level);
        gc->AimSpeedLevel(c.level);
        gc->HeroHealthLevel(c.level);
        gc->HeroDamageLevel(c.level);
        gc->AimSpeed(c.speedBefore);
        if (std::string(c.name) == "reload") {
            // the reload speed is read-only: reach the start value through upgrades from the record
            Save s = CleanRecord();
            s.reloadSpeed = c.speedBefore;
            PutSave(s);
            // The record is read when a hub is made, so the first hub is replaced by one that
            // loads the new reload speed.
            eng::Object::DestroyImmediate(gc->gameObject());
            gc = MakeHub();
            // The level set on the first hub went with it, so it is set again.
            gc->ReloadSpeedLevel(c.level);
        }
        gc->setSkillUpdate(c.name, c.val);
        const std::string n = c.name;
        if (n == "reload") {
            // The speeds are sums of float steps, so they are compared with a small tolerance.
            EXPECT_NEAR(gc->ReloadSpeed(), c.want, 1e-5);
            EXPECT_EQ(gc->ReloadSpeedLevel(), c.level + 1);
        } else if (n == "aim") {
            EXPECT_NEAR(gc->AimSpeed(), c.want, 1e-5);
            EXPECT_EQ(gc->AimSpeedLevel(), c.level + 1);
        } else if (n == "heal") {
            EXPECT_EQ(gc->maxHPHero, static_cast<int>(c.want));
            EXPECT_EQ(gc->HeroHealthLevel(), c.level + 1);
        } else {
            EXPECT_EQ(gc->damageHero, static_cast<int>(c.want));
            EXPECT_EQ(gc->HeroDamageLevel(), c.level + 1);
        }
        // The reload cases leave their own speed on disk. A clean record keeps it from the next
        // case's hub.
        PutSave(CleanRecord());
    }
    eng::World w;
    GameController* gc = MakeHub();
    const int writes = Save::WriteCount();
    // An unknown skill name must change nothing, neither a level nor a value.
    gc->setSkillUpdate("speed", 5.0f);
    EXPECT_EQ(gc->AimSpeedLevel(), 1);
    EXPECT_EQ(gc->ReloadSpeedLevel(), 1);
    EXPECT_EQ(gc->maxHPHero, 100);
    EXPECT_EQ(Save::WriteCount(), writes);  // the caller saves
}

TEST_F(GameControllerTest, MoneyOperations) {
    Save s = CleanRecord();
    s.money = 1000;
    PutSave(s);
    FakeMainUI* ui = MakeCanvas();
    GameController* gc = MakeHub();
    world.Frame(1.0 / 60.0);

    gc->moneySpend(250);
    EXPECT_EQ(gc->Money(), 750);
    // Spending saves at once, unlike setSkillUpdate.
    EXPECT_EQ(OnDisk().value().money, 750);
    EXPECT_EQ(ui->spent, std::vector<int>{250});

    gc->setAdsMoney();
    // The gift is 300, so 750 becomes 1050. It is on disk before the display shows it.
    EXPECT_EQ(OnDisk().value().money, 1050);
    world.RunSeconds(0.4);
    // The display hears of the gift about half a second later: nothing after 0.4 seconds, shown by
    // 0.6.
    EXPECT_TRUE(ui->gifts.empty());
    world.RunSeconds(0.2);
    EXPECT_EQ(ui->gifts, std::vector<int>{300});

    gc->win();
    // Both parts are read before the multiplier is applied, because setXXMoney replaces them with
    // the multiplied amounts.
    const int level = gc->MoneyForLevel(), head = gc->TempMoney();
    gc->setXXMoney(3);
    EXPECT_EQ(gc->MoneyForLevel(), 3 * level);
    EXPECT_EQ(gc->TempMoney(), 3 * head);
    ASSERT_EQ(ui->claims.size(), 1u);
    EXPECT_EQ(ui->claims[0], std::make_pair(3 * level, 3 * head));
}

TEST_F(GameControllerTest, SkinsUnlockSelectAndSave) {
    PutSave(CleanRecord());
    GameController* gc = MakeHub();
    // Setting a skin opens it, selects it and saves. The swich calls below select and save without
    // opening, which is why skin 7 stays locked on disk while selected.
    gc->setSkinPers(3);
    EXPECT_TRUE(gc->OpenSkinPers()[3]);
    EXPECT_EQ(gc->CurrSkinPers(), 3);
    gc->setSkinRiffle(11);
    gc->swichSkinPers(0);
    gc->swichSkinRiffle(7);  // no unlock check
    auto disk = OnDisk().value();
    EXPECT_TRUE(disk.openSkinPers[3]);
    EXPECT_TRUE(disk.openSkinRiffle[11]);
    EXPECT_FALSE(disk.openSkinRiffle[7]);
    EXPECT_EQ(disk.currSkinPers, 0);
    EXPECT_EQ(disk.currSkinRiffle, 7);
    // Four calls give four writes, one for each.
    EXPECT_EQ(Save::WriteCount(), 4);

    // Valid indexes run from 0 to 11. Both edges just outside and a far value must be ignored,
    // with no write and no change of selection.
    for (int bad : {-1, 12, 1000}) {
        gc->setSkinPers(bad);
        gc->swichSkinRiffle(bad);
    }
    EXPECT_EQ(Save::WriteCount(), 4);
    EXPECT_EQ(gc->CurrSkinRiffle(), 7);
}

TEST_F(GameControllerTest, DevelopNextLevelSavesAndLoads) {
    Save s = CleanRecord();
    s.currLevel = 20;
    PutSave(s);
    GameController* gc = MakeHub();
    // The step raises the level from 20 to 21, saves, and then loads the scene of the new level.
    gc->developNexLevel();
    EXPECT_EQ(OnDisk().value().currLevel, 21);
    EXPECT_EQ(OnDisk().value().multiMoney, 5.5f);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(ActiveSceneName(), "level_21");
}

// --- the advertisement pacing timer ---

class GameControllerTimerForAdsTest : public test::HubFixture {};

TEST_F(GameControllerTimerForAdsTest, ReadyAgainTwentySecondsAfterAShow) {
    auto* timer = eng::GameObject::Create("Timer")->AddComponent<TimerForAds>();
    // A new timer is ready before any show, so the first advertisement need not wait.
    EXPECT_TRUE(timer->IsReady());
    timer->showed();
    EXPECT_FALSE(timer->IsReady());
    // The clock is moved directly, without running frames, so the limit can be hit closely: 19.9
    // seconds is too early, and 20 is already enough.
    world.clock().time += 19.9;
    EXPECT_FALSE(timer->IsReady());
    world.clock().time += 0.1;
    EXPECT_TRUE(timer->IsReady());
}

TEST_F(GameControllerTimerForAdsTest, FirstInstanceIsKeptAndLaterCopiesGo) {
    auto* first = eng::GameObject::Create("Timer")->AddComponent<TimerForAds>();
    EXPECT_EQ(first->gameObject()->scene(), &world.persistentScene());
    // Unlike the hub, where the newest wins, the first timer stays and the later copy goes. A
    // fresh copy would be ready at once and lose the wait since the last show.
    auto* copy = eng::GameObject::Create("Timer")->AddComponent<TimerForAds>();
    EXPECT_EQ(TimerForAds::Instance.get(), first);
    // The copy is marked for destruction but not yet removed, so its object can still be read
    // here.
    EXPECT_TRUE(copy->gameObject()->destroyScheduled());
}

}  // namespace
}  // namespace tg
