/*
 * Builds small interfaces in code on a 1080 x 1920 screen, injects taps, touches and text, and
 * checks which elements heard them. Input goes in through InputInjector and is handled when the
 * World runs frames, so a check on its effect has to follow at least one frame. Listeners and
 * spies append strings to one shared list, g_hits, whose order shows the order of the calls. Other
 * tests read the layout, colours or text of a control directly, and some capture the log to check
 * that a bad binding or asset is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Shared by all listeners below as "object.event" strings. It outlives a single test, so SetUp
// clears it.
std::vector<std::string> g_hits;

// Target for listeners bound by kind and method name; the object's name and the argument in the
// record show which binding fired.
class ClickSink : public Component {
    TG_COMPONENT(ClickSink)
public:
    void Hit(int n) { g_hits.push_back(gameObject()->name() + ".Hit(" + std::to_string(n) + ")"); }
};
// Makes Hit reachable by the strings "ClickSink" and "Hit", which the persistent listeners in
// these tests use.
TG_REGISTER_COMPONENT(ClickSink, k) { k.Method("Hit", &ClickSink::Hit); }

// Records the raw pointer events. It has no click handler, so a ".click" entry beside its records
// comes from the Button's listener.
class PointerSpy : public Component, public IPointerDownHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { g_hits.push_back(gameObject()->name() + ".down"); }
    void OnPointerEnter(PointerEventData&) override { g_hits.push_back(gameObject()->name() + ".enter"); }
    void OnPointerExit(PointerEventData&) override { g_hits.push_back(gameObject()->name() + ".exit"); }
};

class Interface : public ::testing::Test {
protected:
    void SetUp() override {
        g_hits.clear();
        // Set before the canvas is made; `centre` below is half of this size and must change with
        // it.
        Device::SetResolution(1080, 1920);
        canvasGo = GameObject::Create("Canvas");
        canvasGo->SetLayer(5);
        canvas = canvasGo->AddComponent<Canvas>();
    }
    // An image (and a button) centred at `pos` (canvas units from the centre).
    GameObject* Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, bool button = true) {
        auto* go = GameObject::Create(name, parent);
        go->SetLayer(5);
        auto* r = go->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        // The Image is what a tap can hit, so elements made without a button still catch pointer
        // events for components added later.
        go->AddComponent<Image>();
        if (button) {
            auto* b = go->AddComponent<Button>();
            b->onClick.AddListener([go] { g_hits.push_back(go->name() + ".click"); });
        }
        return go;
    }
    // Runs the frames that deliver the tap, so callers can check the result straight away.
    void TapAt(Vector2 screen) {
        InputInjector::Tap(screen);
        world.RunFrames(2);
    }
    World world;
    GameObject* canvasGo = nullptr;
    Canvas* canvas = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(Interface, ElementTransformReportsScreenPixels) {
    auto* go = Element("b", canvasGo->transform(), {100, -50}, {200, 100});
    auto* r = go->GetComponent<RectTransform>();
    // The canvas centre (540, 960) plus (100, -50) is (640, 910); taking off half the size gives
    // the rect's corner, (540, 860).
    EXPECT_EQ(go->transform()->position(), Vector3(640, 910, 0));
    EXPECT_EQ(r->pixelRect(), Rect(540, 860, 200, 100));
    // The reverse direction: writing a screen position must update the anchored one, here 100 -
    // 540 = -440 and 100 - 960 = -860.
    go->transform()->SetPosition({100, 100, 0});
    EXPECT_EQ(r->anchoredPosition(), Vector2(-440, -860));

    // Stretched to the parent: its size follows and its anchored position stays put.
    auto* bar = Element("bar", canvasGo->transform(), {0, 0}, {0, 0}, false);
    auto* br = bar->GetComponent<RectTransform>();
    // Anchored across the whole bottom edge, so the width is the parent's plus the delta: 1080 -
    // 20 = 1060. The height is 40, centred 30 above the edge, which puts the bottom at 10.
    br->SetAnchorMin({0, 0});
    br->SetAnchorMax({1, 0});
    br->SetSizeDelta({-20, 40});
    br->SetAnchoredPosition({0, 30});
    EXPECT_EQ(br->pixelRect(), Rect(10, 10, 1060, 40));
    canvas->referenceResolution = {540, 960};
    // No frame runs in this test, so the new resolution is applied by hand. The bar is now 540 -
    // 20 = 520 units wide, which is 1040 pixels, and its corner doubles from 10 to 20.
    canvas->Refresh();  // scale 2: 540 x 960 canvas units
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
    EXPECT_EQ(br->anchoredPosition(), Vector2(0, 30));
    EXPECT_EQ(br->pixelRect(), Rect(20, 20, 1040, 80));
}

// The top-most element under the finger gets the tap; a group that lets rays through, or an
// element that cannot be interacted with, changes who hears it.
TEST_F(Interface, TapLandsOnTheTopMostInteractableElement) {
    struct Row {
        const char* name;
        bool frontGroupBlocks;
        bool frontInteractable;
        bool frontGroupInteractable;
        std::vector<std::string> expected;
    } rows[] = {
        {"front wins", true, true, true, {"front.click"}},
        {"group lets rays through", false, true, true, {"back.click"}},
        {"front disabled still catches", true, false, true, {}},
        {"group not interactable", true, true, false, {}},
    };
    for (const Row& row : rows) {
        // The rows share one fixture, so records from the row before must go.
        g_hits.clear();
        auto* back = Element("back", canvasGo->transform(), {0, 0}, {300, 300});
        auto* panel = GameObject::Create("panel", canvasGo->transform());
        panel->AddComponent<RectTransform>();
        auto* group = panel->AddComponent<CanvasGroup>();
        // With this off, the ray passes the panel's child and reaches back. The two interactable
        // flags differ from it: front still catches the tap, nobody hears it, and back gets
        // nothing.
        group->blocksRaycasts = row.frontGroupBlocks;
        group->interactable = row.frontGroupInteractable;
        auto* front = Element("front", panel->transform(), {0, 0}, {200, 200});
        front->GetComponent<Button>()->SetInteractable(row.frontInteractable);
        TapAt(centre);
        EXPECT_EQ(g_hits, row.expected) << row.name;
        // Removed at once, so that no element of this row lies under the next row's tap.
        Object::DestroyImmediate(back);
        Object::DestroyImmediate(panel);
    }
}

TEST_F(Interface, HigherSortingCanvasDrawsOnTop) {
    auto* top = GameObject::Create("Top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Element("low", top->transform(), {0, 0}, {100, 100});
    // Despite the names, "low" sits in the canvas with order 5 and wins: the canvas order decides
    // before the order of creation.
    Element("high", canvasGo->transform(), {0, 0}, {100, 100});  // later in the lower canvas
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"low.click"}));
}

TEST_F(Interface, SceneBoundAndRunTimeListeners) {
    auto* sink = GameObject::Create("sink");
    sink->AddComponent<ClickSink>();
    auto* go = Element("play", canvasGo->transform(), {0, 0}, {100, 100});
    auto* b = go->GetComponent<Button>();
    b->onClick.AddPersistentListener(PersistentListener{sink, "sink", "ClickSink", "Hit", MethodArg(3)});
    // The token is kept to take off this one listener later. On a tap the persistent listener runs
    // first, then the run-time ones in the order they were added, starting with the one from
    // Element.
    EventToken extra = b->onClick.AddListener([] { g_hits.push_back("extra"); });
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"sink.Hit(3)", "play.click", "extra"}));

    g_hits.clear();
    b->onClick.RemoveListener(extra);
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"sink.Hit(3)", "play.click"}));

    g_hits.clear();
    b->onClick.RemoveAllListeners();  // run-time ones only
    EXPECT_EQ(b->onClick.GetPersistentEventCount(), 1);
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"sink.Hit(3)"}));

    LogCapture logs;
    // The listener stays bound while its target is gone. The tap must then log the kind and method
    // it could not call.
    Object::DestroyImmediate(sink);
    TapAt(centre);
    EXPECT_TRUE(logs.Contains("ClickSink.Hit"));
}

TEST_F(Interface, ListenersShowAndHideObjects) {
    auto* window = GameObject::Create("window");
    auto* go = Element("open", canvasGo->transform(), {0, 0}, {100, 100});
    auto* b = go->GetComponent<Button>();
    // The int argument serves as the bool of SetActive: 0 hides and 1 shows.
    b->onClick.AddPersistentListener(PersistentListener{window, "window", "GameObject", "SetActive", MethodArg(0)});
    TapAt(centre);
    EXPECT_FALSE(window->activeSelf());
    // Added after the first, not in place of it, so the next tap runs both and the last one
    // decides.
    b->onClick.AddPersistentListener(PersistentListener{window, "window", "GameObject", "SetActive", MethodArg(1)});
    TapAt(centre);
    EXPECT_TRUE(window->activeSelf());  // in listener order: hidden, then shown
    LogCapture logs;
    // Destroy is not callable through a listener: the tap logs the name and the window survives.
    b->onClick.AddPersistentListener(PersistentListener{window, "window", "GameObject", "Destroy", {}});
    TapAt(centre);
    EXPECT_TRUE(logs.Contains("GameObject.Destroy"));
    EXPECT_TRUE(window);
}

TEST_F(Interface, SceneFileGivesListenersColoursAndInteractable) {
    auto* sink = GameObject::Create("sink");
    sink->AddComponent<ClickSink>();
    // Stands in for the scene loader: it holds deferred work until the test runs it, knows a
    // single object, "sink", and keeps the errors in a list.
    struct Ctx : FieldContext {
        GameObject* target = nullptr;
        std::vector<std::function<void()>> deferred;
        std::vector<std::string> errors;
        void Defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
        GameObject* ResolveObject(const nlohmann::json& j) override { return j == "sink" ? target : nullptr; }
        void Error(const std::string& m) override { errors.push_back(m); }
    } ctx;
    ctx.target = sink;
    auto* go = Element("play", canvasGo->transform(), {0, 0}, {100, 100});
    auto* b = go->GetComponent<Button>();
    const ComponentKind* kind = ComponentRegistry::Find("Button");
    ASSERT_NE(kind, nullptr);
    // Reads one JSON value into the button by field name, as a scene file would, and returns false
    // for an unknown field or a value that does not fit.
    auto field = [&](const char* name, const char* json) {
        const FieldInfo* f = kind->FindField(name);
        return f && f->read(*b, nlohmann::json::parse(json), ctx);
    };
    EXPECT_TRUE(field("onClick", R"([{"target": "sink", "kind": "ClickSink", "method": "Hit", "arg": 9},
                                     {"target": "nobody", "kind": "ClickSink", "method": "Hit"}])"));
    EXPECT_TRUE(field("colors", R"({"normalColor": [0, 1, 0, 1]})"));
    EXPECT_TRUE(field("interactable", "false"));
    EXPECT_FALSE(field("colors", R"({"normalColor": "green"})"));
    // Run after the reads, so the error count below covers both the reads and the deferred work.
    for (auto& fn : ctx.deferred) fn();
    EXPECT_EQ(ctx.errors.size(), 1u);
    // The listener whose target was not found is kept and counted too. It logs the missing name
    // when the tap reaches it.
    EXPECT_EQ(b->onClick.GetPersistentEventCount(), 2);
    // Still the green from the first read: the failed one left it alone.
    EXPECT_EQ(b->colors().normalColor, Color(0, 1, 0, 1));
    EXPECT_FALSE(b->interactable());
    // The JSON turned the button off, and a tap on it would call no listeners.
    b->SetInteractable(true);
    LogCapture logs;
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"sink.Hit(9)", "play.click"}));
    EXPECT_TRUE(logs.Contains("'nobody'"));
}

TEST_F(Interface, EventTriggerBindsPointerEvents) {
    auto* sink = GameObject::Create("sink");
    sink->AddComponent<ClickSink>();
    // Made without a button, so the trigger is the sole receiver of pointer events here.
    auto* fire = Element("fire", canvasGo->transform(), {0, 0}, {100, 100}, false);
    auto* trigger = fire->AddComponent<EventTrigger>();
    trigger->On(EventTrigger::EventType::PointerDown)
        .AddPersistentListener(PersistentListener{sink, "sink", "ClickSink", "Hit", MethodArg(1)});
    trigger->On(EventTrigger::EventType::PointerUp).AddListener([] { g_hits.push_back("up"); });
    TapAt(centre);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"sink.Hit(1)", "up"}));
    // A disabled trigger drops both kinds of listener, so the count stays at the two records of
    // the first tap.
    trigger->SetEnabled(false);
    TapAt(centre);
    EXPECT_EQ(g_hits.size(), 2u);
}

TEST_F(Interface, ClickNeedsReleaseOverThePressedElement) {
    auto* go = Element("btn", canvasGo->transform(), {0, 0}, {100, 100});
    go->AddComponent<PointerSpy>();
    InputInjector::TouchDown(3, centre);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(3));
    // The element reaches 50 from its centre, so 300 is well outside. Releasing there gives an
    // exit and no click, although the press began on the button.
    InputInjector::TouchMove(3, centre + Vector2(300, 0));
    world.Frame(1.0 / 60);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(3));
    InputInjector::TouchUp(3);
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"btn.enter", "btn.down", "btn.exit"}));

    g_hits.clear();
    // The whole gesture is queued before any frame runs. The finger ends 10 from the centre, still
    // inside, so it clicks; the short trip outside leaves no exit and enter pair in the record.
    InputInjector::TouchDown(0, centre);
    InputInjector::TouchMove(0, centre + Vector2(300, 0));
    InputInjector::TouchMove(0, centre + Vector2(10, 0));
    InputInjector::TouchUp(0);
    world.RunFrames(3);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"btn.enter", "btn.down", "btn.click", "btn.exit"}));
}

TEST_F(Interface, PressingSelectsUnlessTheControlOptsOut) {
    auto* menu = Element("menu", canvasGo->transform(), {0, 300}, {100, 100});
    auto* fire = Element("fire", canvasGo->transform(), {0, -300}, {100, 100});
    // Opting out does not keep the old selection: pressing this button clears it, yet the click is
    // still heard.
    fire->GetComponent<Button>()->selectOnPress = false;
    EventSystem& es = EventSystem::current();
    TapAt(centre + Vector2(0, 300));
    ASSERT_EQ(es.currentSelectedGameObject(), menu);
    EXPECT_EQ(es.currentSelectedGameObject()->layer(), 5);
    TapAt(centre + Vector2(0, -300));
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(g_hits, (std::vector<std::string>{"menu.click", "fire.click"}));
    TapAt(centre + Vector2(0, 300));
    TapAt({10, 10});  // nothing there
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
}

TEST_F(Interface, ZeroScaleAndInactiveElementsTakeNoTap) {
    // Three buttons stacked under the tap, each out of reach for its own reason: a has no size on
    // screen, b is inactive, and the image of c takes no rays.
    auto* a = Element("a", canvasGo->transform(), {0, 0}, {100, 100});
    a->transform()->SetLocalScale(Vector3::zero());
    auto* b = Element("b", canvasGo->transform(), {0, 0}, {100, 100});
    b->SetActive(false);
    auto* c = Element("c", canvasGo->transform(), {0, 0}, {100, 100});
    c->GetComponent<Image>()->raycastTarget = false;
    TapAt(centre);
    EXPECT_TRUE(g_hits.empty());
}

TEST_F(Interface, ColourBlockTintsTheTargetGraphic) {
    auto* go = Element("b", canvasGo->transform(), {0, 0}, {100, 100});
    auto* b = go->GetComponent<Button>();
    auto* img = go->GetComponent<Image>();
    ColorBlock cb = b->colors();
    cb.normalColor = Color(1, 0, 0, 1);
    cb.pressedColor = Color(0, 0, 1, 1);
    // Takes effect at once: the tint is checked with no frame in between. The pressed colour below
    // needs one, as the touch has to be handled first.
    b->SetColors(cb);
    EXPECT_EQ(img->tint, Color(1, 0, 0, 1));
    InputInjector::TouchDown(0, centre);
    world.Frame(1.0 / 60);
    EXPECT_EQ(img->tint, Color(0, 0, 1, 1));
    EXPECT_EQ(img->color, Color::white());  // the colour itself is left alone
    // Done while the finger is still down; the disabled colour replaces the pressed one straight
    // away.
    b->SetInteractable(false);
    EXPECT_EQ(img->tint, cb.disabledColor);
}

TEST_F(Interface, ToggleSliderAndInputFieldThroughTaps) {
    auto* groupGo = GameObject::Create("group");
    auto* group = groupGo->AddComponent<ToggleGroup>();
    auto* t1go = Element("t1", canvasGo->transform(), {-200, 0}, {100, 100}, false);
    auto* t2go = Element("t2", canvasGo->transform(), {200, 0}, {100, 100}, false);
    auto* t1 = t1go->AddComponent<Toggle>();
    auto* t2 = t2go->AddComponent<Toggle>();
    // Put off before it joins the group and before the listener is added, so the first tap is the
    // one change that can be recorded.
    t2->SetIsOnWithoutNotify(false);
    t1->SetGroup(group);
    t2->SetGroup(group);
    std::vector<bool> changes;
    t2->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    TapAt(centre + Vector2(200, 0));
    EXPECT_TRUE(t2->isOn());
    EXPECT_FALSE(t1->isOn());
    TapAt(centre + Vector2(200, 0));  // the group keeps one on
    EXPECT_TRUE(t2->isOn());
    // One entry after two taps: the second changed nothing, so it must not notify.
    EXPECT_EQ(changes, (std::vector<bool>{true}));

    auto* sgo = Element("slider", canvasGo->transform(), {0, 400}, {400, 50}, false);
    auto* slider = sgo->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The slider spans 400 pixels around x = 540, from 340 to 740. The tap at 640 is 300 / 400 =
    // 0.75 along, or 7.5 out of 10.
    TapAt(centre + Vector2(100, 400));  // three quarters along
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 7.5 rounds half to even

    auto* fgo = Element("field", canvasGo->transform(), {0, -400}, {400, 50}, false);
    auto* field = fgo->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    TapAt(centre + Vector2(0, -400));
    EXPECT_TRUE(field->isFocused());
    // Text goes to the focused field, hence the tap before it. The backspace removes the x, and
    // the newline ends the edit without becoming part of the text.
    InputInjector::TypeText("abx\bc\n");
    world.Frame(1.0 / 60);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST(InterfaceText, TagsAndColours) {
    // Known tags are removed and their content kept. A "<" that opens no tag, or one with an
    // unknown name, stays as written.
    EXPECT_EQ(Text::StripTags("<color=#ff0000>+25</color> <b>coins</b> a<b"), "+25 coins a<b");
    EXPECT_EQ(Text::StripTags("<size=40>x</size><unknown>"), "x<unknown>");
    Color c;
    // Eight digits carry alpha last: hex 80 is 128, so a is 128 / 255. A form with four digits is
    // refused.
    EXPECT_TRUE(Text::ParseColor("#ff000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(Text::ParseColor("yellow", c));
    EXPECT_FALSE(Text::ParseColor("#ff00", c));
}

TEST_F(Interface, FillAmountClampsAndAMissingSpriteIsLogged) {
    auto* go = Element("bar", canvasGo->transform(), {0, 0}, {100, 10}, false);
    auto* img = go->GetComponent<Image>();
    // Out-of-range amounts are pulled to the nearest end of 0 to 1, so 1.5 reads back as 1 and -2
    // as 0.
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-2.0f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    LogCapture logs;
    EXPECT_FALSE(img->LoadSprite("UI/NoSuchSprite"));
    // The message gives the object's path from the root, not just its name, so the element can be
    // found in a scene.
    EXPECT_TRUE(logs.Contains("Canvas/bar"));
    EXPECT_EQ(img->sprite, nullptr);
}

TEST_F(Interface, DropdownEntryIsPickedByATapOnTheOpenList) {
    auto* go = Element("levels", canvasGo->transform(), {0, 300}, {400, 60}, false);
    auto* d = go->AddComponent<Dropdown>();
    d->AddOptions(std::vector<std::string>{"Level_1", "Level_2", "Level_3"});
    std::vector<int> picked;
    d->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    // At y offset 180, which is where the second entry would lie if the list were open.
    TapAt(centre + Vector2(0, 300 - 60 * 2));  // below the closed control: nothing there
    EXPECT_TRUE(picked.empty());
    TapAt(centre + Vector2(0, 300));
    ASSERT_TRUE(d->isExpanded());
    // The control is 60 high around 300, so its bottom is at 270. Entries of the same height hang
    // below it: 210 to 270, 150 to 210 and 90 to 150, and 120 is the middle of the third.
    TapAt(centre + Vector2(0, 120));  // the third entry, hanging below
    // The value is an index from zero, so Level_3 reports 2.
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_FALSE(d->isExpanded());
    // Gives the list's objects one more frame to go before the children are counted.
    world.RunFrames(1);
    EXPECT_EQ(go->transform()->childCount(), 0) << "the list goes with the choice";
    TapAt(centre + Vector2(0, 300));
    TapAt(centre + Vector2(0, 300));  // a second tap on the control closes it without a choice
    EXPECT_FALSE(d->isExpanded());
    // Unchanged, so closing the list from the control did not notify again.
    EXPECT_EQ(picked, std::vector<int>{2});
}

}  // namespace
}  // namespace eng
