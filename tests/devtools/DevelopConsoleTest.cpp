// The sniper levels' developer window, in a real rifle level, reached by taps.
#include <gtest/gtest.h>

#include <string>

#include "BuildPaths.h"
#include "devtools/DevelopConsole.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "game/Save.h"
#include "hero/CameraControll.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "sniper/StaticSetting.h"
#include "support/GameFixture.h"
#include "support/RealGame.h"

namespace tg {
namespace {

// Loads a real rifle level, taps its developer window through injected input, and reads the
// outcome back from the widgets, the GameController and the save file. A test calls Load first,
// then checks Console(), because In, TapAt and Shown reach the window through it without a null
// check. The last test needs no scene and calls the number formatting directly.
class DevelopConsoleTest : public test::RealGame {
protected:
    void TearDown() override {
        // WaitToBack is static and outlives the scene, so a value changed in one test would
        // otherwise carry into the next.
        StaticSetting::WaitToBack = 0.1f;
        RealGame::TearDown();
    }
    // A failed ASSERT here leaves this helper but not the test that called it, so the tests check
    // Console() themselves afterwards.
    void Load(const std::string& scene) {
        eng::SceneManager::LoadScene(scene);
        world.RunFrames(3);
        ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), scene);
    }
    // Searches afresh on each call, so after a level change it does not hand back a pointer into
    // the old scene.
    DevelopConsole* Console() {
        auto all = eng::FindObjectsOfType<DevelopConsole>();
        return all.empty() ? nullptr : all.front();
    }
    // The path starts below the windows object and also resolves while that object is inactive;
    // the first test reads the dropdowns before opening the window.
    eng::GameObject* In(const std::string& path) {
        eng::Transform* t = Console()->windows->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // fx is a fraction of the width: with x = 100, width = 200 and fx = 0.5 the tap lands at 200,
    // at mid-height. The target must be active, so tapping inside a closed window fails the test.
    void TapAt(eng::GameObject* go, float fx = 0.5f) {
        ASSERT_TRUE(go && go->activeInHierarchy());
        const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
        eng::InputInjector::Tap({r.x + r.width * fx, r.y + r.height / 2});
        world.RunFrames(3);
    }
    std::string Shown(const std::string& path) { return In(path)->GetComponent<eng::Text>()->text; }

};

TEST_F(DevelopConsoleTest, RifleLevelWindowByTaps) {
    // Set before the load, since the checks right after it already expect filled dropdowns and the
    // version text.
    eng::Settings::Mutable().developerBuild = true;
    eng::Device::SetVersion("2.4.1");
    // Created before the load so that errors logged while the level starts are counted at the end
    // too.
    eng::LogCapture log;
    Load("level_1");
    DevelopConsole* console = Console();
    ASSERT_TRUE(console);
    GameController* gc = GameController::gameController.get();
    ASSERT_TRUE(gc);
    EXPECT_FALSE(console->windows->activeSelf());
    EXPECT_EQ(In("DropdownLevel")->GetComponent<eng::Dropdown>()->options().size(), 90u);
    EXPECT_EQ(In("DropdownLevel")->GetComponent<eng::Dropdown>()->options()[2].text, "Level_3");
    EXPECT_EQ(In("queueBandle")->GetComponent<eng::Dropdown>()->options().size(), gc->QueueBandle().size());
    EXPECT_EQ(Shown("version"), "v.2.4.1");

    TapAt(console->opener.get());
    ASSERT_TRUE(console->windows->activeSelf());
    EXPECT_EQ(Shown("Scrollbar/value"), "0.10");
    EXPECT_EQ(Shown("sensa/value"), "0.05");

    auto* aim = eng::Camera::main()->GetComponent<CameraControll>();
    ASSERT_TRUE(aim) << "a rifle level aims through the scope rig";
    // The scope sets its own speed again when its aim state changes (the tap itself may do so),
    // so the speed is read as the bar moves.
    float speedAtChange = -1;
    // The lambda refers to locals of this test, and the -1 start value makes the later check fail
    // if the bar never reports a change.
    In("sensa")->GetComponent<eng::Scrollbar>()->onValueChanged.AddListener([&](float) { speedAtChange = aim->cameraSpeed; });
    TapAt(In("sensa"), 0.5f);
    EXPECT_FLOAT_EQ(speedAtChange, 0.05f);
    EXPECT_EQ(Shown("sensa/value"), "0.05");

    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(canvas->transform()->Find("HELPER/Cross") && canvas->transform()->Find("HELPER/Hand"));
    auto* cross = canvas->transform()->Find("HELPER/Cross")->gameObject()->GetComponent<eng::Image>();
    auto* hand = canvas->transform()->Find("HELPER/Hand")->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(cross && hand);
    TapAt(In("offJostik"));
    EXPECT_FALSE(cross->enabled());
    EXPECT_FALSE(hand->enabled());
    TapAt(In("offJostik"));
    EXPECT_TRUE(cross->enabled());

    const int money = gc->Money();
    TapAt(In("Money"));
    EXPECT_EQ(gc->Money(), money + 10000);

    // The fourth entry: sniper level 4 with the multiplier 8.5, saved before the load.
    TapAt(In("DropdownLevel"));
    auto* list = In("DropdownLevel")->GetComponent<eng::Dropdown>();
    ASSERT_TRUE(list->isExpanded());
    // Items are numbered from zero, so item 3 is Level_4, and the list has to be expanded before
    // it is looked up.
    eng::GameObject* entry = In("DropdownLevel")->transform()->Find("Dropdown List/Item 3: Level_4")->gameObject();
    TapAt(entry);
    world.RunFrames(3);
    // console, gc and list belong to level_1, so from here on the checks use the scene manager and
    // the save file instead.
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "level_4(b)");
    const Save::ReadResult saved = Save::Read(Save::FilePath());
    EXPECT_FLOAT_EQ(saved.record.multiMoney, 8.5f);
    EXPECT_EQ(saved.record.money, money + 10000);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Without developerBuild set, the methods are called directly, past the hidden opener, and the
// window must still stay closed and its level list empty.
TEST_F(DevelopConsoleTest, GateClosedShowsNothing) {
    Load("level_1");
    DevelopConsole* console = Console();
    ASSERT_TRUE(console);
    EXPECT_FALSE(console->opener->activeInHierarchy());
    console->openDevCons();
    console->giveMeMoney();
    EXPECT_FALSE(console->windows->activeSelf());
    EXPECT_TRUE(In("DropdownLevel")->GetComponent<eng::Dropdown>()->options().empty());
}

TEST(DevelopConsoleFormat, TwoDecimals) {
    EXPECT_EQ(DevelopConsole::TwoDecimals(0.1f), "0.10");
    EXPECT_EQ(DevelopConsole::TwoDecimals(0.05f), "0.05");
    EXPECT_EQ(DevelopConsole::TwoDecimals(1.0f), "1.00");
}

}  // namespace
}  // namespace tg
