/*
 * Builds a UIManager over plain named objects and checks what it shows, hides, stores and reports.
 * The fixture sets up the shared statics, MakeScreens wires the manager, and the first frame runs
 * its start-up work: it shows the lobby, settles the coins and saves. From there a test sets
 * GameManager::gameState or another input, calls an operation and compares the objects' active
 * flags. Coins, stored preferences, sent events and the time scale outlive a single manager, so
 * tests with several cases reset them or measure differences.
 */
#include <gtest/gtest.h>
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/AdMediation.h"

#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hero/CameraControll.h"
#include "platform/Device.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

namespace tg {
namespace test {

// An aiming camera that counts the reload ends asked of it by name.
class ReloadCountingCamera : public CameraControll {
    TG_COMPONENT(ReloadCountingCamera)
public:
    int reloadEnds = 0;
    // Replaces the base behaviour, so a finished reload leaves nothing but this count.
    void reloadEnd() override { ++reloadEnds; }
};

TG_REGISTER_COMPONENT(ReloadCountingCamera, k) {
    k.Base("CameraControll");
}

}  // namespace test

namespace {

using GS = GameManager::GameState;

class UIManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Replaces values that an earlier test may have changed, and comes before the game manager
        // so that it starts on the fresh ones.
        MainValues::mv = std::make_unique<MainValues>();
        gm = MakeGameManager();
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
        auto* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetActive(false);  // stats are set by hand, not from a tank
        hero = heroGo->AddComponent<Hero>();
        // Set by hand because the hero's object never becomes active; tests change health and
        // reload time through the same object.
        Hero::Instance = hero;
    }

    // A screen manager whose screens are plain objects; the first frame has not run.
    UIManager* MakeScreens() {
        // The canvas stays inactive until the fields are filled, so the manager does not start
        // with null references. A second call overwrites the pointers in objects, so a test that
        // builds several managers destroys the old canvas and clears the map first.
        canvas = eng::GameObject::Create("Canvas");
        canvas->SetActive(false);
        UIManager* ui = canvas->AddComponent<UIManager>();
        // Parents the object to the canvas, so destroying the canvas removes it too, and lists it
        // under its name for the tests.
        auto make = [&](const char* name) {
            objects[name] = eng::GameObject::Create(name, canvas->transform());
            return eng::Ref<eng::GameObject>(objects[name]);
        };
        ui->lose = make("lose");
        ui->winStandart = make("winStandart");
        ui->winBonus = make("winBonus");
        ui->winTank = make("winTank");
        ui->shop = make("shop");
        ui->lobby = make("lobby");
        ui->reloadBar = make("reloadBar");
        // The manager is given no field for fill and can reach it only through the children of
        // reloadBar, where it stands second, after back. Keep the names and the order.
        eng::GameObject::Create("back", ui->reloadBar->transform());
        fill = eng::GameObject::Create("fill", ui->reloadBar->transform())->AddComponent<eng::Image>();
        ui->moneyText = make("moneyText")->AddComponent<eng::Text>();
        ui->tanksLeftText = make("tanksLeftText")->AddComponent<eng::Text>();
        ui->moneyBar = make("moneyBar");
        ui->helperLayer = make("helperLayer");
        ui->shootHeader = make("shootHeader");
        ui->optionsButton = make("optionsButton");
        ui->reloadButton = make("reloadButton");
        ui->scopeLayer = make("scopeLayer");
        ui->shopButton = make("shopButton");
        ui->optionsLayer = make("optionsLayer");
        ui->reloadLayer = make("reloadLayer");
        ui->arrowContainer = make("arrowContainer");
        ui->attention = make("attention");
        ui->gdpr = make("gdpr");
        ui->rateUs = make("rateUs");
        ui->lastHP = make("lastHP");
        ui->cross = make("cross");
        make("TapToStart");
        anim = eng::GameObject::Create("pulse", ui->lastHP->transform())->AddComponent<eng::Animation>();
        // The clip's length of 2 s is the full scale that LowHealthWarningClip measures against.
        anim->AddClip("health", 2.0f);
        for (const char* hidden : {"optionsLayer", "reloadLayer", "gdpr", "rateUs", "shop"}) objects[hidden]->SetActive(false);
        canvas->SetActive(true);
        return ui;
    }
    void ShowEverything() {
        for (auto& [name, go] : objects) go->SetActive(true);
    }
    // Reads the objects' own flags, not those of their parents. Comparing whole maps also catches
    // a change to an object the test does not name.
    std::map<std::string, bool> Shown() const {
        std::map<std::string, bool> out;
        for (const auto& [name, go] : objects) out[name] = go->activeSelf();
        return out;
    }
    // Counts since the log was last emptied, so tests with several cases compare the number before
    // and after.
    int Sent(const std::string& event) const {
        int n = 0;
        for (const auto& r : eng::MobileAnalytics::Instance().Sent()) n += r.event == event;
        return n;
    }
    test::ReloadCountingCamera* MakeCamera() {
        auto* go = eng::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<eng::Camera>();
        return go->AddComponent<test::ReloadCountingCamera>();
    }

    GameManager* gm = nullptr;
    Hero* hero = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::Image* fill = nullptr;
    eng::Animation* anim = nullptr;
    // Not owned: the pointers dangle once the canvas is destroyed.
    std::map<std::string, eng::GameObject*> objects;
};

// Levels 25 and 28 give the bonus screen although bonusLevels ends at 22, so the list alone does
// not decide. Level 8 is put in the list for its own case and still gets the tank screen, which
// shows that the fill-box rule comes first.
TEST_F(UIManagerTest, VictoryScreenByGlobalLevel) {
    struct Case {
        int level;
        const char* screen;
        std::vector<int> extraBonus;
    };
    const std::vector<Case> cases = {
        {4, "winBonus", {}},       {22, "winBonus", {}},      {24, "winTank", {}},      {25, "winBonus", {}},
        {26, "winStandart", {}},   {33, "winTank", {}},       {28, "winBonus", {}},     {42, "winTank", {}},
        {1, "winStandart", {}},    {8, "winTank", {8}},  // a bonus level that is also a fill-box level
    };
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MainValues::mv->globalLevel = c.level;
        gm->bonusLevels = {4, 9, 12, 16, 19, 22};
        gm->bonusLevels.insert(gm->bonusLevels.end(), c.extraBonus.begin(), c.extraBonus.end());
        // Switched off so that a screen left on by the previous case cannot pass for this one's
        // result.
        for (const char* s : {"winStandart", "winBonus", "winTank"}) objects[s]->SetActive(false);
        GameManager::gameState = GS::Win;
        ui->UpdateUIForGameState();
        for (const char* s : {"winStandart", "winBonus", "winTank"})
            EXPECT_EQ(objects[s]->activeSelf(), std::string(s) == c.screen) << s;
    }
}

// The larger of the two numbers wins: 300 against 425 becomes 425, 500 stays 500, and a promise of
// 0 changes nothing. The promise is then cleared, so a later start cannot apply it again.
TEST_F(UIManagerTest, FirstFrameRaisesCoinsToThePromisedBalance) {
    struct Case {
        int coins, check, after;
    };
    for (Case c : {Case{300, 425, 425}, Case{500, 425, 500}, Case{10, 0, 10}}) {
        SCOPED_TRACE(c.coins);
        MainValues::mv->coins = c.coins;
        MainValues::mv->coinsCheck = c.check;
        UIManager* ui = MakeScreens();
        world.RunFrames(1);
        EXPECT_EQ(MainValues::mv->coins, c.after);
        EXPECT_EQ(MainValues::mv->coinsCheck, 0);
        EXPECT_EQ(ui->moneyText->text, std::to_string(c.after));
        eng::Object::Destroy(canvas);
        world.RunFrames(1);
        objects.clear();
    }
}

TEST_F(UIManagerTest, FirstFrameShowsTheLobbyAndSaves) {
    // With an old file in place, the check at the end would pass without a save.
    std::filesystem::remove(DataPath("SavedData.sav"));
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    EXPECT_EQ(UIManager::Instance.get(), ui);
    EXPECT_TRUE(objects["lobby"]->activeSelf());
    EXPECT_FALSE(objects["lose"]->activeSelf());
    EXPECT_TRUE(objects["moneyBar"]->activeSelf());
    EXPECT_EQ(gm->lvlCountForRateUs, 1);
    EXPECT_EQ(Sent("main_window"), 1);
    EXPECT_TRUE(std::filesystem::exists(DataPath("SavedData.sav")));
}

// Two passes per state, from everything shown and from everything hidden, reveal both missing and
// unwanted changes: an object in neither list must keep the flag it started with. SlowMo and
// PreWin have empty lists because they change nothing.
TEST_F(UIManagerTest, ScreensOfEachGameState) {
    using Set = std::vector<std::string>;
    struct Case {
        GS state;
        Set shown, hidden;
        int mainWindow;
    };
    const std::vector<Case> cases = {
        {GS::InGame, {"helperLayer", "optionsButton", "reloadButton"}, {"lobby", "lose", "moneyBar"}, 0},
        {GS::Win,
         {"winStandart", "moneyBar"},
         {"shootHeader", "helperLayer", "optionsButton", "reloadButton", "scopeLayer"},
         0},
        {GS::Lose,
         {"lose"},
         {"shootHeader", "helperLayer", "optionsButton", "reloadButton", "moneyBar", "scopeLayer"},
         0},
        {GS::Lobby,
         {"lobby", "helperLayer", "optionsButton", "moneyBar", "TapToStart", "shopButton"},
         {"shootHeader", "reloadButton"},
         1},
        {GS::SlowMo, {}, {}, 0},
        {GS::PreWin, {}, {}, 0},
    };
    // Level 2 is neither a bonus nor a tank level, so Win leads to winStandart.
    MainValues::mv->globalLevel = 2;
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        for (bool startShown : {true, false}) {
            for (auto& [name, go] : objects) go->SetActive(startShown);
            const auto before = Shown();
            const int mainWindow = Sent("main_window");
            GameManager::gameState = c.state;
            ui->UpdateUIForGameState();
            auto expected = before;
            for (const auto& s : c.shown) expected[s] = true;
            for (const auto& s : c.hidden) expected[s] = false;
            // The special cases follow the two loops because the second one overrules TapToStart
            // in the shown list.
            if (c.state == GS::Lobby) expected["attention"] = false;  // nothing to buy yet
            // Looked up among shown objects only: once hidden it stays hidden.
            if (c.state == GS::Lobby && !startShown) expected["TapToStart"] = false;
            EXPECT_EQ(Shown(), expected);
            EXPECT_EQ(Sent("main_window") - mainWindow, c.mainWindow);
        }
    }
}

// The warning shows from above 0 up to a quarter of full health, 250 of 1000 included. Within that
// band health sets the clip's position: 125 / 250 * 2 s = 1 s, and 1 / 250 * 2 s = 0.008 s. Speed
// 0 keeps the clip there.
TEST_F(UIManagerTest, LowHealthWarningClip) {
    struct Case {
        float health;
        bool shown;
        float clipTime;
    };
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    hero->heroTankMaxHealth = 1000;
    for (Case c : {Case{1000, false, 0}, Case{251, false, 0}, Case{250, true, 2.0f}, Case{125, true, 1.0f},
                   Case{1, true, 0.008f}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.health);
        hero->health = c.health;
        ui->UpdateLastHpUi();
        EXPECT_EQ(objects["lastHP"]->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_NEAR((*anim)["health"].time, c.clipTime, 1e-5f);
            EXPECT_EQ((*anim)["health"].speed, 0.0f);
        }
    }
}

TEST_F(UIManagerTest, ReloadBarFillsAndEndsTheReload) {
    test::ReloadCountingCamera* cam = MakeCamera();
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    hero->heroTankMaxReload = 1.0f;
    // The bar starts out shown; switching it off makes its return StartReload's doing.
    objects["reloadBar"]->SetActive(false);

    ui->StartReload();  // no enemy left: nothing
    EXPECT_FALSE(objects["reloadBar"]->activeSelf());

    GameManager::tanks.push_back(eng::GameObject::Create("tank"));
    ui->StartReload();
    EXPECT_TRUE(objects["reloadBar"]->activeSelf());
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    world.RunSeconds(1.1);
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(cam->reloadEnds, 1);
}

// A soldier counts as an enemy just as a tank does. The list empties half-way and the bar goes in
// the next frame; the last second runs past the planned end at 1 s to show that the abandoned
// reload does not report.
TEST_F(UIManagerTest, LastEnemyDyingMidReloadHidesTheBarAndRefillsNothing) {
    test::ReloadCountingCamera* cam = MakeCamera();
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    hero->heroTankMaxReload = 1.0f;
    GameManager::soldiers.push_back(eng::GameObject::Create("soldier"));
    ui->StartReload();
    world.RunSeconds(0.5);
    EXPECT_TRUE(objects["reloadBar"]->activeSelf());
    GameManager::soldiers.clear();
    world.RunFrames(1);
    EXPECT_FALSE(objects["reloadBar"]->activeSelf());
    world.RunSeconds(1.0);
    EXPECT_EQ(cam->reloadEnds, 0);
}

// The state changes to Lose at once, but the screen waits for scaled time: five seconds at scale 0
// count for nothing, 1.9 s is too early and 2.1 s is enough.
TEST_F(UIManagerTest, LoseStopsFireAndShowsTheDefeatScreenAfterTwoSecondsOfGameTime) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    int stopped = 0;
    GameManager::StopShoot.Subscribe([&] { ++stopped; });
    GameManager::gameState = GS::InGame;
    ui->UpdateUIForGameState();
    ui->ShowLose();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(GameManager::gameState, GS::Lose);
    EXPECT_FALSE(objects["lose"]->activeSelf());
    eng::Time::SetTimeScale(0.0f);
    world.RunSeconds(5.0);
    EXPECT_FALSE(objects["lose"]->activeSelf());
    eng::Time::SetTimeScale(1.0f);
    world.RunSeconds(1.9);
    EXPECT_FALSE(objects["lose"]->activeSelf());
    world.RunSeconds(0.2);
    EXPECT_TRUE(objects["lose"]->activeSelf());
    EXPECT_FALSE(objects["helperLayer"]->activeSelf());
    // StopShoot is static and the handler refers to a local variable, so it must be gone before
    // the test returns.
    GameManager::StopShoot.Clear();
}

TEST_F(UIManagerTest, HideLobbyStartsPlayAndTapToStartStaysHidden) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    // HideLobby sets the state and updates the screens itself; no UpdateUIForGameState call is
    // needed.
    ui->HideLobby();
    EXPECT_EQ(GameManager::gameState, GS::InGame);
    EXPECT_FALSE(objects["TapToStart"]->activeSelf());
    EXPECT_FALSE(objects["lobby"]->activeSelf());
    GameManager::gameState = GS::Lobby;
    ui->UpdateUIForGameState();
    EXPECT_FALSE(objects["TapToStart"]->activeSelf());
}

TEST_F(UIManagerTest, SmallOperations) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    // With everything shown, an object that HideAll turned off would stand out; it changes none of
    // them.
    ShowEverything();
    const auto before = Shown();
    ui->HideAll();
    EXPECT_EQ(Shown(), before);
    ui->SetRoloadButtonState(false);
    EXPECT_FALSE(objects["reloadButton"]->activeSelf());
    ui->SetRoloadButtonState(true);
    EXPECT_TRUE(objects["reloadButton"]->activeSelf());
    ui->HideForSlowMo();
    for (const char* s : {"helperLayer", "optionsButton", "scopeLayer", "reloadButton", "cross"})
        EXPECT_FALSE(objects[s]->activeSelf()) << s;
    hero->killedEnemys = 2;
    gm->maxEnemysOnLevel = 7;
    ui->UpdateLeftTanksText();
    EXPECT_EQ(ui->tanksLeftText->text, "2/7");
    EXPECT_EQ(ui->ArrowContainer(), objects["arrowContainer"]);
    EXPECT_EQ(ui->HelperLayer(), objects["helperLayer"]);
    EXPECT_EQ(ui->ReloadButton(), objects["reloadButton"]);
    EXPECT_EQ(ui->OptionsButton(), objects["optionsButton"]);
    // The shop counts as an open options window: opening it sets the flag, closing it clears the
    // flag.
    ui->OpenShop();
    EXPECT_TRUE(ui->IsOptionsOn());
    EXPECT_TRUE(objects["shop"]->activeSelf());
    ui->CloseShop();
    EXPECT_FALSE(ui->IsOptionsOn());
    EXPECT_FALSE(objects["shop"]->activeSelf());
}

TEST_F(UIManagerTest, AttentionMarkWhenSomethingCanBeHad) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    ASSERT_FALSE(gm->heroTanks.empty());
    HeroTanks* tank = gm->heroTanks.back()->GetComponent<HeroTanks>();
    ASSERT_NE(tank, nullptr);
    // With the advert list empty, money alone decides: one coin short leaves the mark off, the
    // exact price turns it on. Further down an entry in the advert list is enough, with no coins
    // at all.
    gm->needToWatchAdsTanksID.clear();
    gm->tanksForMoneyID = {tank->id};
    MainValues::mv->coins = tank->price - 1;
    ui->UpdateAttention();
    EXPECT_FALSE(objects["attention"]->activeSelf());
    MainValues::mv->coins = tank->price;
    ui->UpdateAttention();
    EXPECT_TRUE(objects["attention"]->activeSelf());
    MainValues::mv->coins = 0;
    gm->needToWatchAdsTanksID = {5};
    ui->UpdateAttention();
    EXPECT_TRUE(objects["attention"]->activeSelf());
}

// 2024-01-05 plus whole days.
void SetDay(int dayOfJanuary) {
    // Day 1 is the default time itself and day 5 adds four days. The LL suffix keeps the product
    // in 64 bits, where a plain int could overflow.
    eng::Device::SetNowTicks(eng::Device::kDefaultNowTicks +
                             (dayOfJanuary - 1) * 86400LL * eng::Device::kTicksPerSecond);
}

// At level 10 the window opens while no day is stored. The level 12 cases need a stored day other
// than today and a second level scene: the first frame adds one to the counter, so 1 becomes 2 and
// opens, while 0 becomes 1 and does not. A stored rating keeps it shut.
TEST_F(UIManagerTest, RateUsOpensByItselfOnItsDays) {
    struct Case {
        const char* name;
        int level;
        const char* storedDay;  // nullptr: none
        bool rated;
        int day;
        int levelScenesBefore;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"level 10 first time", 10, nullptr, false, 5, 0, true},
        {"level 10 later day", 10, "04", false, 5, 3, false},
        {"level 12 same day", 12, "05", false, 5, 3, false},
        {"level 12 other day, second scene", 12, "05", false, 6, 1, true},
        {"level 12 other day, first scene", 12, "05", false, 6, 0, false},
        {"rated", 10, nullptr, true, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opened window stores its day, which would otherwise influence the next case.
        eng::PlayerPrefs::DeleteAll();
        if (c.storedDay) eng::PlayerPrefs::SetString("RateUsShownDate", c.storedDay);
        if (c.rated) eng::PlayerPrefs::SetInt("IsRated", 1);
        SetDay(c.day);
        MainValues::mv->globalLevel = c.level;
        gm->lvlCountForRateUs = c.levelScenesBefore;
        UIManager* ui = MakeScreens();
        world.RunFrames(1);
        EXPECT_EQ(objects["rateUs"]->activeSelf(), c.opens);
        EXPECT_EQ(ui->IsOptionsOn(), c.opens);
        if (c.opens) {
            EXPECT_EQ(eng::PlayerPrefs::GetString("RateUsShownDate"), UIManager::TodayDay());
        }
        eng::Object::Destroy(canvas);
        world.RunFrames(1);
        objects.clear();
    }
}

// An opening by the user overrides the level as the reason; otherwise level 10 gives new_player
// and level 12 repeated_show. Closing after a rating sends no event.
TEST_F(UIManagerTest, ClosingRateUsWithoutRatingReportsWhy) {
    struct Case {
        bool byUser;
        int level;
        bool rated;
        const char* reason;  // nullptr: no event
    };
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    for (Case c : {Case{true, 12, false, "open_by_user"}, Case{false, 10, false, "new_player"},
                   Case{false, 12, false, "repeated_show"}, Case{false, 12, true, nullptr}}) {
        SCOPED_TRACE(c.level);
        MainValues::mv->globalLevel = c.level;
        ui->ShowRateUs(c.byUser);
        // Frozen by hand, so that the 1 at the end is CloseRateUs's doing.
        eng::Time::SetTimeScale(0.0f);
        const int before = Sent("rate_us");
        ui->CloseRateUs(c.rated);
        EXPECT_EQ(Sent("rate_us") - before, c.reason ? 1 : 0);
        if (c.reason) {
            // The types matter as well as the values: std::get throws if the variant holds another
            // type than the one asked for.
            const auto p = eng::MobileAnalytics::Instance().Sent().back().params;
            EXPECT_EQ(std::get<std::string>(*p.Find("show_reason")), c.reason);
            EXPECT_EQ(std::get<int32_t>(*p.Find("rate_result")), 0);
        }
        EXPECT_FALSE(ui->IsOptionsOn());
        EXPECT_FALSE(ui->openByUserRate);
        EXPECT_FALSE(objects["rateUs"]->activeSelf());
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
}

// A 5 s tween is under way when the button is pressed. Count 0 with completed still false tells a
// cancelled tween from one finished early.
TEST_F(UIManagerTest, RestartButtonResumesTimeAndCancelsTweens) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    bool completed = false;
    eng::Tweens::Float(0, 1, 5, [](float) {}).OnComplete([&] { completed = true; });
    eng::Time::SetTimeScale(0.0f);
    ui->isOptionsOn = true;
    ui->RestartLevelButton();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->IsOptionsOn());
    EXPECT_EQ(eng::Tweens::Count(), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(GameManager::gameState, GS::Lobby);
}

TEST_F(UIManagerTest, ConsentWindowStoresConsentOnceAndResumesPlay) {
    UIManager* ui = MakeScreens();
    world.RunFrames(1);
    GameManager::gameState = GS::InGame;
    // The options pause the game, and swapping their layer for the consent window must not resume
    // it; that is left to AcceptGdpr.
    ui->ShowOptions();
    ui->ShowGDPR();
    EXPECT_FALSE(objects["optionsLayer"]->activeSelf());
    EXPECT_TRUE(objects["optionsButton"]->activeSelf());
    EXPECT_TRUE(objects["reloadButton"]->activeSelf());
    EXPECT_TRUE(objects["gdpr"]->activeSelf());
    EXPECT_TRUE(ui->IsOptionsOn());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the window stays over the paused game";

    auto& sdk = eng::AdMediation::Instance();
    ui->AcceptGdpr();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsGDPRShown", 0), 1);
    EXPECT_TRUE(sdk.HasUserConsent());
    EXPECT_FALSE(objects["gdpr"]->activeSelf());
    EXPECT_FALSE(ui->IsOptionsOn());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // Already stored: the SDK is told nothing more, the window still closes and time resumes.
    sdk.SetHasUserConsent(false);
    ui->ShowGDPR();
    eng::Time::SetTimeScale(0.0f);
    ui->AcceptGdpr();
    // The SDK's flag was set to false by hand, so it would read true here if AcceptGdpr had passed
    // the consent on a second time.
    EXPECT_FALSE(sdk.HasUserConsent());
    EXPECT_FALSE(objects["gdpr"]->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    ui->ShowOptions();
    ui->ShowRateUs(true);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(objects["rateUs"]->activeSelf());
    ui->CloseRateUs(false);
    ui->ShowGDPR();
    ui->CloseGDPR();
    EXPECT_FALSE(objects["gdpr"]->activeSelf());
    EXPECT_FALSE(ui->IsOptionsOn());
}

// An argument of true asks for the privacy policy, false for the terms. The empty terms address
// opens nothing and logs a warning, which leaves one opened page and one warning.
TEST_F(UIManagerTest, ConsentLinksOpenTheConfiguredAddresses) {
    UIManager* ui = MakeScreens();
    eng::Settings::Mutable().privacyPolicyUrl = "https://example.org/privacy";
    eng::Settings::Mutable().termsUrl = "";
    eng::LogCapture log;
    ui->OpenGdprLink(true);
    ui->OpenGdprLink(false);
    ASSERT_EQ(eng::Device::OpenedURLs().size(), 1u);
    EXPECT_EQ(eng::Device::OpenedURLs()[0], "https://example.org/privacy");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tg
