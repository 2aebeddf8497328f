#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GUI.h"
#include "engine/input/InputInjector.h"
#include "engine/core/World.h"
#include "platform/Device.h"

namespace eng {
namespace {

class Console : public Component {
public:
    bool collapse = false;
    std::vector<std::string> clicks;
    Vector2 scroll{0, 40};
    void OnGUI() override {
        GUI::Window(7, Rect(100, 100, 300, 400), [this](int) {
            GUI::Label("log");
            if (GUI::Button("Clear")) clicks.push_back("Clear");
            scroll = GUI::BeginScrollView(scroll, 100);
            for (int i = 0; i < 8; ++i)
                if (GUI::Button("Item" + std::to_string(i))) clicks.push_back("Item" + std::to_string(i));
            GUI::EndScrollView();
            collapse = GUI::Toggle(collapse, "Collapse");
        }, "Console");
    }
};

class ImmediateInterface : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetResolution(1080, 1920);
        console = GameObject::Create("console")->AddComponent<Console>();
        GUI::Enable();
    }
    // Taps a point given from the top left, as the layer lays out.
    void TapTopLeft(float x, float y) {
        InputInjector::Tap({x, 1920 - y});
        world.RunFrames(2);
    }
    World world;
    Console* console = nullptr;
};

TEST_F(ImmediateInterface, RecordsControlsAndAnswersClicks) {
    world.Frame(1.0 / 60);
    const auto& drawn = GUI::LastFrame();
    ASSERT_EQ(drawn.size(), 1u + 1 + 1 + 1 + 8 + 1);
    EXPECT_EQ(drawn[0].kind, GUI::Control::Kind::Window);
    EXPECT_EQ(drawn[0].text, "Console");
    EXPECT_EQ(drawn[1].text, "log");
    EXPECT_EQ(drawn[1].rect, Rect(104, 118, 292, 20));
    EXPECT_EQ(drawn[2].windowId, 7);

    TapTopLeft(250, 148);  // "Clear"
    EXPECT_EQ(console->clicks, (std::vector<std::string>{"Clear"}));
    TapTopLeft(250, 168);  // third item: the view starts 40 px down its content
    TapTopLeft(250, 130);  // on the label, where Item0 lies scrolled out of the view
    EXPECT_EQ(console->clicks, (std::vector<std::string>{"Clear", "Item2"}));
    TapTopLeft(250, 268);  // the toggle under the 100 px view
    EXPECT_TRUE(console->collapse);
    TapTopLeft(900, 900);  // outside the window
    EXPECT_TRUE(console->collapse);
    EXPECT_EQ(console->clicks.size(), 2u);
}

// A row with a stretched button and an unstretched toggle, a tooltip, and a window that moves
// while its title is dragged; dragging inside a scroll view scrolls it within its content.
class Toolbar : public Component {
public:
    Rect at{100, 100, 400, 300};
    Vector2 scroll;
    bool on = false;
    void OnGUI() override {
        at = GUI::Window(9, at, [this](int) {
            scroll = GUI::BeginScrollView(scroll, 100);
            for (int i = 0; i < 8; ++i) GUI::Label("line");
            GUI::EndScrollView();
            GUI::BeginHorizontal();
            GUI::Button(GUI::Content("Clear", "Empties it."));
            on = GUI::Toggle(on, GUI::Content("Keep", "Keeps it."), false);
            GUI::EndHorizontal();
            GUI::DragWindow(Rect(0, 0, 10000, 20));
        }, "Tools");
    }
};

TEST_F(ImmediateInterface, RowsTooltipsAndDrags) {
    console->gameObject()->SetActive(false);
    auto* bar = GameObject::Create("bar")->AddComponent<Toolbar>();
    world.RunFrames(2);  // a row is shared out from its previous frame
    auto find = [](const std::string& text) {
        for (const auto& c : GUI::LastFrame())
            if (c.text == text) return c;
        return GUI::Control{};
    };
    const GUI::Control clear = find("Clear"), keep = find("Keep");
    EXPECT_EQ(clear.rect.y, keep.rect.y);
    EXPECT_FLOAT_EQ(keep.rect.width, 4 * GUI::kCharWidth + GUI::kRowHeight + 2 * GUI::kPadding);
    EXPECT_FLOAT_EQ(clear.rect.width + keep.rect.width, 400 - 2 * GUI::kPadding);
    EXPECT_FLOAT_EQ(keep.rect.x, clear.rect.xMax());
    EXPECT_EQ(clear.tooltip, "Empties it.");

    InputInjector::MouseMove({keep.rect.center().x, 1920 - keep.rect.center().y});
    world.RunFrames(2);
    EXPECT_EQ(GUI::tooltip(), "Keeps it.");

    // Drag the list up by 30: it scrolls 30; by 100 more: it stops at the end of its content.
    InputInjector::MouseMove({250, 1920 - 200});
    InputInjector::MouseDown(0, {250, 1920 - 200});
    world.RunFrames(2);
    InputInjector::MouseMove({250, 1920 - 170});
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(bar->scroll.y, 30);
    InputInjector::MouseMove({250, 1920 - 70});
    world.RunFrames(2);
    InputInjector::MouseUp(0);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(bar->scroll.y, 8 * GUI::kRowHeight - 100);
    EXPECT_FLOAT_EQ(bar->at.x, 100) << "a drag in the list does not move the window";

    InputInjector::MouseMove({300, 1920 - 110});
    InputInjector::MouseDown(0, {300, 1920 - 110});
    world.RunFrames(2);
    InputInjector::MouseMove({350, 1920 - 130});
    world.RunFrames(2);
    InputInjector::MouseUp(0);
    world.RunFrames(2);
    EXPECT_EQ(bar->at, Rect(150, 120, 400, 300));
}

class Tag : public Component {
public:
    std::string text;
    void OnGUI() override { GUI::Label(text); }
};
class Quiet : public Component {};

std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const GUI::Control& c : GUI::LastFrame())
        if (c.kind == GUI::Control::Kind::Label) out.push_back(c.text);
    return out;
}

// Only kinds with their own OnGUI are called after the first pass; one met on an inactive
// object still draws once shown, and drawers keep object order.
TEST_F(ImmediateInterface, DrawersRunInObjectOrderWhateverWasShownFirst) {
    Object::Destroy(console->gameObject());
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Tag>()->text = "first";
    GameObject* shown = GameObject::Create("shown");
    shown->AddComponent<Quiet>();
    Tag* second = shown->AddComponent<Tag>();
    second->text = "second";
    world.RunFrames(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"second"}));
    hidden->SetActive(true);
    GameObject::Create("late")->AddComponent<Tag>()->text = "third";
    world.Frame(1.0 / 60);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "second", "third"}));
    second->SetEnabled(false);
    world.Frame(1.0 / 60);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "third"}));
}

}  // namespace
}  // namespace eng
