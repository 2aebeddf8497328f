// Per-frame cost of the tween engine and the animators at the sizes a busy level reaches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/SimpleTween.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace {

using namespace eng;

// 10,000 live tweens, half of each front end, half on transforms; endless yoyo so none ends.
void BM_Tweens10k(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    // The tween callbacks keep raw pointers into this vector, so it must not grow once they exist.
    // The first 2,500 floats go to Tweens::To, the rest to SimpleTween::value.
    std::vector<float> values(5000);
    for (int i = 0; i < 2500; ++i) {
        float* v = &values[size_t(i)];
        // Durations run from 1.0 to 3.499, which spreads the turning points of these tweens over
        // different frames.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
        auto* go = GameObject::Create("t");
        Tweens::LocalMove(go->transform(), {1, 2, 3}, 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    }
    for (int i = 0; i < 2500; ++i) {
        auto* go = GameObject::Create("s");
        // These have no loop and stay alive through sheer length: 1,000 s is 60,000 frames of 1/60
        // s.
        SimpleTween::value(go, 0, 1, 1000.0f).setOnUpdate([v = &values[size_t(2500 + i)]](float x) { *v = x; });
        SimpleTween::scale(go, {2, 2, 2}, 1000.0f);
    }
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.counters["tweens"] = double(TweenEngine::Get().Count());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweens10k)->Unit(benchmark::kMicrosecond);

// Two states: Walk loops, and the Fire trigger leads from any state to Shoot, which returns to
// Walk when its clip is done. The bench does not set MoveSpeed; the transition that tests it adds
// a condition to evaluate, while Fire drives the changes.
const char* kController = R"({
  "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "MoveSpeed", "type": "Float"}],
  "clips": [{"name": "walk", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "Step"}]},
            {"name": "shoot", "length": 0.5, "events": [{"time": 0.25, "function": "Step"}]}],
  "layers": [{"name": "Base", "ikPass": true, "defaultState": "Walk",
    "states": [{"name": "Walk", "clip": "walk", "rootMotion": [0, 0, 1]}, {"name": "Shoot", "clip": "shoot"}],
    "anyStateTransitions": [{"to": "Shoot", "conditions": [{"param": "Fire", "mode": "If"}]}],
    "transitions": [{"from": "Shoot", "to": "Walk", "hasExitTime": true, "exitTime": 1.0},
                    {"from": "Walk", "to": "Shoot", "conditions": [{"param": "MoveSpeed", "mode": "Less", "threshold": -1}]}]}]
})";

class Walker : public Component {
    TG_COMPONENT(Walker)
public:
    int steps = 0;
    void Step() { ++steps; }
};
// The string must equal the "function" name in the controller's events, which is how they refer to
// this method.
TG_REGISTER_COMPONENT(Walker, k) { k.Method("Step", &Walker::Step); }

// 1,000 animators walking with root motion, events and an IK pass; one in ten fires each frame.
void BM_Animators1k(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    std::vector<std::string> problems;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(kController), "Bench/Walker", problems);
    std::vector<Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("unit");
        go->AddComponent<Walker>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        // Start offsets go from 0 to 0.999 over the 1.0 long walk clip, so the Step events spread
        // over about 60 frames, some 17 a frame, instead of arriving together.
        a->Play("Walk", 0, 0.001f * i);
        animators.push_back(a);
    }
    world.Frame(1.0 / 60);
    size_t next = 0;
    for (auto _ : state) {
        // next runs on across frames and wraps, so an animator gets its trigger again after 10
        // frames, about 0.17 s, which is sooner than the 0.5 s shoot clip ends.
        for (int k = 0; k < 100; ++k) animators[next++ % animators.size()]->SetTrigger("Fire");
        world.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_Animators1k)->Unit(benchmark::kMicrosecond);

// The same world without tweens or animators: the frame's own cost to subtract.
void BM_EmptyFrame1k(benchmark::State& state) {
    // Has as many objects as BM_Animators1k; BM_Tweens10k has 5,000.
    World world;
    for (int i = 0; i < 1000; ++i) GameObject::Create("unit");
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame1k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
