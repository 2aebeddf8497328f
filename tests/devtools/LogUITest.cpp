// The on-device log console: what it collects and lists, its window and its pop-up.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devtools/LogUI.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Resources.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "platform/MainThreadQueue.h"
#include "platform/Settings.h"
#include "support/SceneFixture.h"

namespace tg {
namespace {

// Feeds log lines to a console made from its template and checks three views of them: the stored
// logs, the filtered VisibleEntries, and the controls drawn in the last GUI frame. Each test makes
// its own console through Console() and steps the world, because drawing, input and lines from
// other threads take effect when frames run. Settings, the main thread queue and LogUI::Instance
// are shared statics, so they are reset around each test.
class LogUITest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Settings::Reset();
        // Must follow the Reset above, which would otherwise wipe the flag again.
        eng::Settings::Mutable().developerBuild = true;
        eng::Device::ResetForTest();
        eng::MainThreadQueue::Clear();
        LogUI::Instance = nullptr;
    }
    void TearDown() override {
        // The world member is destroyed after TearDown, so the static pointer is dropped while the
        // console object can still exist.
        LogUI::Instance = nullptr;
        eng::Settings::Reset();
        eng::MainThreadQueue::Clear();
    }
    // The console from its template, as the boot scene places it.
    LogUI* Console() {
        eng::GameObject* go = eng::Instantiate(eng::Resources::LoadTemplate("DevTools/LogConsole"));
        return go ? go->GetComponent<LogUI>() : nullptr;
    }
    // Copies the messages out, so the result stays usable after logs is cleared or grows.
    static std::vector<std::string> Listed(const LogUI& ui) {
        std::vector<std::string> out;
        for (const LogUI::Log* l : ui.VisibleEntries()) out.push_back(l->message);
        return out;
    }
    // The returned pointers refer to controls of the last drawn frame, so use them before running
    // another one.
    std::vector<const eng::GUI::Control*> Labels() {
        std::vector<const eng::GUI::Control*> out;
        for (const auto& c : eng::GUI::LastFrame())
            if (c.kind == eng::GUI::Control::Kind::Label) out.push_back(&c);
        return out;
    }
    eng::World world;
};

TEST_F(LogUITest, CollapseHidesOnlyARepeatOfTheLineBefore) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> listed;
    };
    // In the last case the second A and the second B each follow their equal and are hidden, while
    // the final A follows a B and stays, which gives A, B, A.
    const std::vector<Case> cases = {
        {{"A", "A", "A"}, {"A"}},
        {{"A", "B", "A"}, {"A", "B", "A"}},
        {{"A", "A", "B", "B", "A"}, {"A", "B", "A"}},
    };
    LogUI* ui = Console();
    ASSERT_TRUE(ui);
    ui->collapse = true;
    for (const Case& c : cases) {
        // The same console serves all cases, so the lines of the previous case must go first.
        ui->logs.clear();
        for (size_t i = 0; i < c.lines.size(); ++i)  // the kind does not matter
            (i % 2 ? eng::Log::Warning : eng::Log::Info)(c.lines[i]);
        EXPECT_EQ(Listed(*ui), c.listed);
        // Switching collapse off brings the full list back, which shows that it filters the view
        // and leaves the stored entries alone.
        ui->collapse = false;
        EXPECT_EQ(Listed(*ui), c.lines);
        ui->collapse = true;
    }
}

TEST_F(LogUITest, WindowListsInKindColoursClearsAndDrags) {
    LogUI* ui = Console();
    ASSERT_TRUE(ui);
    eng::Log::Info("plain");
    eng::Log::Warning("careful");
    eng::Log::Error("broken");
    eng::Log::Assert("checked");
    eng::Log::Exception("thrown");
    world.RunFrames(1);
    EXPECT_TRUE(Labels().empty()) << "hidden until asked";

    eng::InputInjector::KeyPress(eng::KeyCode::BackQuote);
    world.RunFrames(2);
    ASSERT_TRUE(ui->show);
    const auto& frame = eng::GUI::LastFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.front().kind, eng::GUI::Control::Kind::Window);
    EXPECT_EQ(frame.front().windowId, 123456);
    EXPECT_EQ(frame.front().text, "Console");
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 5u);
    // The yellow is 235/255 green and 4/255 blue, written as floats because the colours are
    // compared for equality.
    const eng::Color white(1, 1, 1, 1), red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1);
    EXPECT_EQ(labels[0]->color, white);
    EXPECT_EQ(labels[1]->color, yellow);
    EXPECT_EQ(labels[2]->color, red);
    EXPECT_EQ(labels[3]->color, white);
    EXPECT_EQ(labels[4]->color, red);
    // Assert is drawn white like a plain line and Exception red like an error, so colour cannot
    // tell them apart and the stored type is checked as well.
    EXPECT_EQ(ui->logs[3].type, eng::LogType::Assert);
    EXPECT_EQ(ui->logs[4].type, eng::LogType::Exception);

    // Clear and Collapse share the row under the list; the switch keeps its own width.
    const eng::GUI::Control *clear = nullptr, *collapse = nullptr;
    for (const auto& c : eng::GUI::LastFrame()) {
        if (c.text == "Clear") clear = &c;
        if (c.text == "Collapse") collapse = &c;
    }
    ASSERT_TRUE(clear && collapse);
    EXPECT_EQ(clear->tooltip, "Clear the contents of the console.");
    EXPECT_EQ(collapse->tooltip, "Hide repeated messages.");
    EXPECT_EQ(clear->rect.y, collapse->rect.y);
    EXPECT_LT(collapse->rect.width, clear->rect.width);
    // The position is copied out here because the control it comes from belongs to a frame that is
    // about to be replaced.
    const eng::Vector2 collapseAt(collapse->rect.center().x, collapse->rect.center().y);
    // GUI rectangles measure y from the top and the injected mouse from the bottom, hence h - y:
    // on a screen 720 high, GUI y 100 becomes mouse y 620.
    const float h = float(eng::Device::ScreenHeight());
    eng::InputInjector::MouseMove({collapseAt.x, h - collapseAt.y});
    eng::InputInjector::MouseDown(0, {collapseAt.x, h - collapseAt.y});
    eng::InputInjector::MouseUp(0);
    world.RunFrames(3);
    EXPECT_TRUE(ui->collapse);
    world.RunFrames(1);
    // Clear is looked up again, since the earlier pointer refers to a frame drawn before the
    // Collapse click.
    for (const auto& c : eng::GUI::LastFrame())
        if (c.text == "Clear") clear = &c;
    eng::InputInjector::MouseMove({clear->rect.center().x, h - clear->rect.center().y});
    eng::InputInjector::MouseDown(0, {clear->rect.center().x, h - clear->rect.center().y});
    eng::InputInjector::MouseUp(0);
    world.RunFrames(3);
    EXPECT_TRUE(ui->logs.empty());
    eng::Log::Info("after");
    EXPECT_EQ(Listed(*ui), std::vector<std::string>{"after"});

    // The title bar drags the window and it stays where it was left.
    const eng::Rect start = ui->windowRect;
    // Grabs the window 100 right of and 5 below its top left corner. Moving to 160 and 45 shifts
    // the pointer by 60 and 40, and the window must move by the same amounts.
    eng::InputInjector::MouseMove({start.x + 100, h - (start.y + 5)});
    eng::InputInjector::MouseDown(0, {start.x + 100, h - (start.y + 5)});
    // The press gets its own frames before the pointer moves, so that the drag starts at the grab
    // point.
    world.RunFrames(2);
    eng::InputInjector::MouseMove({start.x + 160, h - (start.y + 45)});
    world.RunFrames(2);
    eng::InputInjector::MouseUp(0);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(ui->windowRect.x, start.x + 60);
    EXPECT_FLOAT_EQ(ui->windowRect.y, start.y + 40);
    // Further frames after the release show that the window does not spring back.
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(ui->windowRect.x, start.x + 60);

    ui->TurnLogs();
    world.RunFrames(1);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(LogUITest, ErrorsOpenThePopUpAndPauseUntilItIsClosed) {
    LogUI* ui = Console();
    ASSERT_TRUE(ui);
    eng::GameObject* popUp = ui->popUpLayer.get();
    ASSERT_FALSE(popUp->activeInHierarchy());
    eng::Log::Error("first");
    EXPECT_FALSE(popUp->activeInHierarchy()) << "only with the pop-up switch on";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    ui->isOn = true;
    eng::Log::Warning("just a warning");
    EXPECT_FALSE(popUp->activeInHierarchy());
    // Two failures in a row leave just "third" in the pop-up: a newer message replaces the older
    // one.
    eng::Log::Error("second");
    eng::Log::Exception("third");
    EXPECT_TRUE(popUp->activeInHierarchy());
    EXPECT_EQ(ui->popUpText->GetComponent<eng::Text>()->text, "third\n");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // A second of stepping shows that the pause does not run out by itself; the tap on Close below
    // has to work while the time scale is 0.
    world.RunSeconds(1.0);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);

    eng::GameObject* close = popUp->transform()->Find("Close")->gameObject();
    const eng::Rect r = close->GetComponent<eng::RectTransform>()->pixelRect();
    eng::InputInjector::Tap({r.x + r.width / 2, r.y + r.height / 2});
    world.RunFrames(3);
    EXPECT_FALSE(popUp->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(LogUITest, CollectsOnlyWhileEnabledAndWorkerLinesArriveInOrder) {
    LogUI* ui = Console();
    ASSERT_TRUE(ui);
    ui->SetEnabled(false);
    // A frame runs after each switch so that the change has taken effect before the next step.
    world.RunFrames(1);
    eng::Log::Info("while off");
    ui->SetEnabled(true);
    world.RunFrames(1);
    // A line logged while the console is off is dropped, not held back for when it is enabled
    // again.
    EXPECT_TRUE(ui->logs.empty());

    std::thread worker([] {
        for (int i = 0; i < 5; ++i) eng::Log::Info("worker " + std::to_string(i));
    });
    // Joining first means all five lines have been logged before the empty check, so its result
    // does not depend on thread timing.
    worker.join();
    EXPECT_TRUE(ui->logs.empty()) << "other threads' lines wait for the frame";
    world.RunFrames(1);
    EXPECT_EQ(Listed(*ui), (std::vector<std::string>{"worker 0", "worker 1", "worker 2", "worker 3", "worker 4"}));
    EXPECT_EQ(ui->logs.size(), 5u);
}

TEST_F(LogUITest, KeepsTheNewestEntriesOnly) {
    LogUI* ui = Console();
    ASSERT_TRUE(ui);
    // SetUp and TearDown do not touch the echo switch, so it is turned back on by hand, ahead of
    // the ASSERT that could end the test early.
    eng::Log::SetEcho(false);
    for (size_t i = 0; i < LogUI::kMaxEntries + 3; ++i) eng::Log::Info("line " + std::to_string(i));
    eng::Log::SetEcho(true);
    ASSERT_EQ(ui->logs.size(), LogUI::kMaxEntries);
    EXPECT_EQ(ui->logs.front().message, "line 3");
}

}  // namespace
}  // namespace tg
