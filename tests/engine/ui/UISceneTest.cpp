// Interface and animator components built from scene and asset files, then driven by input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "platform/Device.h"
#include "support/SceneFixture.h"

namespace eng {
namespace {

// Global, so that the sink's methods can record calls that reach them by name from scene data; the
// test clears it first.
std::vector<std::string> g_sceneCalls;

// Receives the two kinds of call the files can make: Play from the button's onClick and Step from
// an event in the animation clip.
class SceneSink : public Component {
    TG_COMPONENT(SceneSink)
public:
    void Play(int level) { g_sceneCalls.push_back("Play(" + std::to_string(level) + ")"); }
    void Step() { g_sceneCalls.push_back("Step"); }
};
// These strings are what the JSON refers to. Renaming a method here without changing "method" or
// "function" in the files breaks the binding.
TG_REGISTER_COMPONENT(SceneSink, k) {
    k.Method("Play", &SceneSink::Play);
    k.Method("Step", &SceneSink::Step);
}

class UIScene : public test::SceneFixture {};

TEST_F(UIScene, ButtonFromAFileCallsItsSceneBoundListenerOnATap) {
    g_sceneCalls.clear();
    Device::SetResolution(1080, 1920);
    // Written before the scene is loaded, because the scene's Animator names it as "Anim/Walker",
    // without the resources folder or the extension.
    Put("resources/Anim/Walker.json", R"({
        "parameters": [{"name": "Go", "type": "Trigger"}],
        "clips": [{"name": "walk", "length": 0.5, "events": [{"time": 0.1, "function": "Step"}]}],
        "states": [{"name": "Idle"}, {"name": "Walk", "clip": "walk"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"param": "Go", "mode": "If"}]}]})");
    Put("scene.json", R"({"objects": [
        {"name": "Sink", "components": [{"kind": "SceneSink"}, {"kind": "Animator", "controller": "Anim/Walker"}]},
        {"name": "Canvas", "layer": 5, "components": [{"kind": "Canvas", "sortingOrder": 1}], "children": [
            {"name": "Play", "layer": 5, "components": [
                {"kind": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 120]},
                {"kind": "Image", "color": [1, 0, 0, 1], "fillAmount": 0.5},
                {"kind": "Button", "onClick": [{"target": "Sink", "kind": "SceneSink", "method": "Play", "arg": 4}]}]}]}]})");
    ASSERT_GE(SceneManager::LoadSceneFile(AssetPath("scene.json")), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // A listener target or controller that failed to resolve with a message would show up here;
    // the first log line is printed to help find it.
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    GameObject* play = GameObject::Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // The canvas centre is (540, 960), so an offset of (0, 200) puts the element's centre at (540,
    // 1160). Taking off half of 300 x 120 gives the corner (390, 1100).
    EXPECT_EQ(play->GetComponent<RectTransform>()->pixelRect(), Rect(390, 1100, 300, 120));
    EXPECT_FLOAT_EQ(play->GetComponent<Image>()->fillAmount(), 0.5f);
    EXPECT_EQ(play->GetComponent<Button>()->onClick.GetPersistentEventCount(), 1);

    InputInjector::Tap({540, 1160});
    world.RunFrames(2);
    // The 4 comes from "arg" in the scene file, passed through to Play's int parameter.
    EXPECT_EQ(g_sceneCalls, (std::vector<std::string>{"Play(4)"}));

    auto* animator = GameObject::Find("Sink")->GetComponent<Animator>();
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    animator->SetTrigger("Go");
    // Half a second in all, well past the event 0.1 s into the walk clip, once the trigger has
    // moved the state from Idle to Walk.
    world.RunFrames(10, 0.05);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Walk");
    EXPECT_EQ(g_sceneCalls.back(), "Step");
}

}  // namespace
}  // namespace eng
