/*
 * Plays small controllers, curves and legacy clips through a World and checks what comes out.
 * kRobot describes a controller, Robot() parses it, and the Animating fixture puts an Animator and
 * a RobotBody on the object Body under Robot. Clip events and the IK pass call RobotBody, which
 * writes to g_heard, so the tests read states from the Animator and callbacks from that shared
 * list. The fixture clears the list before a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {
namespace {

// One callback together with the game time at which it arrived, so a test can check the moment as
// well as the order.
struct Heard {
    std::string what;
    double time;
};
std::vector<Heard> g_heard;

// Stands in for the game component that clip events address. It has to sit on the same object as
// the Animator, because OnAnimatorIK looks the Animator up with GetComponent and uses the result
// unchecked.
class RobotBody : public Component {
    TG_COMPONENT(RobotBody)
public:
    // The number comes from the event's "arg" in the JSON, so the shoot clip with arg 2 is
    // recorded as "fire2".
    void AnimFireTrigger(int barrel) {
        g_heard.push_back({"fire" + std::to_string(barrel), World::Current().clock().time});
    }
    void DestroyRobot() { g_heard.push_back({"destroy", World::Current().clock().time}); }
    void OnAnimatorIK(int layer) override {
        auto* a = GetComponent<Animator>();
        a->SetLookAtWeight(0.8f, 0.2f);
        a->SetLookAtPosition({1, 2, 3});
        g_heard.push_back({"ik" + std::to_string(layer), World::Current().clock().time});
    }
};
// Clip events name their target function as text, so these names must stay equal to the "function"
// strings in kRobot.
TG_REGISTER_COMPONENT(RobotBody, k) {
    k.Method("AnimFireTrigger", &RobotBody::AnimFireTrigger);
    k.Method("DestroyRobot", &RobotBody::DestroyRobot);
}

// This is not valid JSON until Robot() has replaced the bare word IKPASS with true or false.
const char* kRobot = R"({
  "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "MoveSpeed", "type": "Float", "default": 0},
                 {"name": "Dead", "type": "Bool"}],
  "clips": [{"name": "idle", "length": 1.0, "loop": true},
            {"name": "shoot", "length": 0.5, "events": [{"time": 0.25, "function": "AnimFireTrigger", "arg": 2}]},
            {"name": "walk", "length": 1.0, "loop": true},
            {"name": "dying", "length": 0.4, "events": [{"time": 0.4, "function": "DestroyRobot"}]}],
  "layers": [{"name": "Base", "ikPass": IKPASS, "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Shoot", "clip": "shoot"},
               {"name": "Walk", "clip": "walk", "rootMotion": [0, 0, 2]}, {"name": "Dying", "clip": "dying"}],
    "anyStateTransitions": [{"to": "Dying", "conditions": [{"param": "Dead", "mode": "If"}]}],
    "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"param": "Fire", "mode": "If"}]},
                    {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
                    {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]}]}]
})";

// Builds a new controller on each call and expects the parser to report nothing. The streamed
// problems.front() is evaluated only when the expectation fails, so it is not reached with an
// empty vector.
std::shared_ptr<AnimatorController> Robot(bool ik = false) {
    std::string text = kRobot;
    text.replace(text.find("IKPASS"), 6, ik ? "true" : "false");
    std::vector<std::string> problems;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(text), "Anim/Robot", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return c;
}

class Animating : public ::testing::Test {
protected:
    void SetUp() override {
        g_heard.clear();
        // The two-level hierarchy matters to the logging tests, which look for the path
        // "Robot/Body".
        root = GameObject::Create("Robot");
        body = GameObject::Create("Body", root->transform());
        body->AddComponent<RobotBody>();
        animator = body->AddComponent<Animator>();
    }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    World world;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Animating, TriggerStateEventExitTimeChain) {
    animator->SetController(Robot());
    world.RunFrames(3, 0.05);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Fire");
    world.Frame(0.05);  // t = 0.20: Idle → Shoot
    EXPECT_EQ(State(), "Shoot");
    world.RunFrames(4, 0.05);  // 0.2 s into a 0.5 s clip: the event at 0.25 s is still ahead
    EXPECT_TRUE(g_heard.empty());
    // Shoot was entered at t = 0.20 with its clip time at zero. This fifth frame since then brings
    // the clip to 0.25 s at t = 0.45, which is the event's time and half of the 0.5 s length.
    world.Frame(0.05);
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].what, "fire2");
    EXPECT_NEAR(g_heard[0].time, 0.45, 1e-4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Four more frames reach 0.45 s, a normalized time of 0.9, still short of the exit time of
    // 1.0.
    world.RunFrames(4, 0.05);
    EXPECT_EQ(State(), "Shoot");
    world.Frame(0.05);  // exit time reached
    EXPECT_EQ(State(), "Idle");
    world.RunFrames(10, 0.05);  // the trigger was used up
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(g_heard.size(), 1u);

    // Any-state transition and an event at the very end of a clip.
    animator->SetBool("Dead", true);
    world.Frame(0.05);
    EXPECT_EQ(State(), "Dying");
    world.RunFrames(8, 0.05);  // the held condition does not restart it
    // Eight frames of 0.05 s carry the 0.4 s clip just to its end event. If Dead, which is still
    // true, re-entered Dying on each frame, the clip time would stay near zero and "destroy" would
    // not arrive.
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1].what, "destroy");
}

TEST_F(Animating, RootMotionMovesTheObjectAlongItsFacing) {
    // The walk clip moves 2 units along local z in its one second. A yaw of 90 degrees turns that
    // into world x, so speed 1 gives x = 2, speed 0.5 gives x = 1, and no motion is applied when
    // the flag is off.
    struct Row {
        float speed;
        bool apply;
        float expectedX;
    } rows[] = {{1, true, 2}, {0.5f, true, 1}, {1, false, 0}};
    for (const Row& r : rows) {
        // The body is shared by the rows, so without this reset the distance of one row would add
        // to the next.
        body->transform()->SetPosition(Vector3::zero());
        body->transform()->SetEulerAngles({0, 90, 0});
        animator->SetController(Robot());
        animator->speed = r.speed;
        animator->applyRootMotion = r.apply;
        animator->SetFloat("MoveSpeed", 1);
        // A frame of zero length takes the transition without moving the body, so the ten frames
        // below make up exactly one second of walking.
        world.Frame(0.0);  // Idle → Walk
        ASSERT_EQ(State(), "Walk");
        world.RunFrames(10, 0.1);
        EXPECT_NEAR(body->transform()->position().x, r.expectedX, 1e-4f) << r.speed << r.apply;
        EXPECT_NEAR(body->transform()->position().z, 0, 1e-4f);
        if (r.apply) {
            EXPECT_NEAR(animator->velocity().x, 2 * r.speed, 1e-4f);
        }
    }
}

// Turning the IK pass on makes the Animator call OnAnimatorIK once per frame with the layer index,
// here 0. The callback sets the look-at values, and the test reads them back from the Animator.
TEST_F(Animating, IkPassRecordsLookAt) {
    animator->SetController(Robot(true));
    world.Frame(0.1);
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].what, "ik0");
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.8f);
    EXPECT_FLOAT_EQ(animator->lookAtBodyWeight(), 0.2f);
    EXPECT_EQ(animator->lookAtPosition(), Vector3(1, 2, 3));
    // A disabled Animator runs no IK pass, so the count stays at one through three more frames.
    animator->SetEnabled(false);
    world.RunFrames(3, 0.1);
    EXPECT_EQ(g_heard.size(), 1u);
}

TEST_F(Animating, PlayRebindAndUnscaledTime) {
    animator->SetController(Robot());
    // Play switches the state at once: no frame runs before the checks. The third argument is a
    // normalized start time, so 0.25 is a quarter of the way into the clip.
    animator->Play("Walk", 0, 0.25f);
    EXPECT_EQ(State(), "Walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetFloat("MoveSpeed", 3);
    // Rebind returns to the default state and also puts parameters back to their defaults, so
    // MoveSpeed drops from 3 to 0.
    animator->Rebind();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);

    // With game time stopped, only the unscaled mode can advance the clip: five frames of 0.1 s
    // reach 0.5 of the one-second idle clip. Back in Normal mode the same five frames add nothing.
    World::Current().clock().timeScale = 0;
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->updateMode = Animator::UpdateMode::Normal;
    world.RunFrames(5, 0.1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(Animating, BadNamesAreLoggedOnceWithTheObjectPath) {
    LogCapture logs;
    animator->SetTrigger("Fire");  // no controller yet
    EXPECT_TRUE(logs.Contains("Robot/Body"));
    logs.Clear();
    animator->SetController(Robot());
    // Two different values for the same unknown name must produce one log entry, so a call
    // repeated in every frame does not flood the log.
    animator->SetFloat("Nope", 1);
    animator->SetFloat("Nope", 2);
    EXPECT_EQ(logs.Count("'Nope'"), 1);
    EXPECT_TRUE(logs.Contains("Robot/Body"));
    animator->SetInteger("Fire", 3);  // a trigger, not an int
    EXPECT_EQ(animator->GetInteger("Fire"), 0);
    // An unknown state name is logged and the current state is kept, as the check for Idle below
    // shows.
    animator->Play("Flying");
    EXPECT_TRUE(logs.Contains("'Flying'"));
    EXPECT_EQ(State(), "Idle");
    // A layer index out of range yields an empty info instead of failing.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(4).name, "");
    EXPECT_FALSE(animator->LoadController("Anim/NoSuchController"));
    EXPECT_TRUE(logs.Contains("NoSuchController"));
    EXPECT_NE(animator->runtimeAnimatorController(), nullptr);  // the old one stays

    std::vector<std::string> problems;
    // The two problems are the clip "gone", which is not defined, and the transition target "B",
    // which is not a state. Parsing reports both and still returns a usable controller.
    auto c = AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "A", "clip": "gone"}],
                                  "transitions": [{"from": "A", "to": "B", "conditions": []}]})"),
        "Anim/Broken", problems);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(problems.size(), 2u);
    animator->SetController(c);
    world.RunFrames(6, 0.25);  // a clip-less state lasts 1 s and nothing breaks
    EXPECT_EQ(State(), "A");
    // Six frames of 0.25 s make 1.5 s over a length of 1 s. The value 1.5 shows that normalized
    // time keeps counting past the end instead of stopping at 1 or wrapping.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5f);
}

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // The values of a key are time, value, in-tangent and out-tangent. At t = 0.25 the end value
    // contributes 0.15625, the out-tangent 2 * 0.140625 and the in-tangent -2 * 0.046875, which
    // gives 0.34375.
    AnimationCurve steep{{0, 0, 0, 2}, {1, 1, 2, 0}};
    // An infinite tangent turns the segment into a step: the curve holds 5 up to the next key and
    // jumps to 9 exactly at time 1.
    AnimationCurve step{{0, 5, 0, INFINITY}, {1, 9, 0, 0}};
    struct Row {
        const AnimationCurve* c;
        float t, v;
    } rows[] = {{&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, -1, 0}, {&ease, 3, 1},
                {&line, 0.5f, 1.0f}, {&line, 1.5f, 3.0f},     {&steep, 0.5f, 0.5f}, {&steep, 0.25f, 0.34375f},
                {&step, 0.9f, 5},    {&step, 1, 9}};
    // The rows at -1 and 3 lie outside the keys of the ease curve and give the value of the
    // nearest end key.
    for (const Row& r : rows) EXPECT_NEAR(r.c->Evaluate(r.t), r.v, 1e-5f) << r.t;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);

    // Defer runs its function immediately, so nothing is left pending when Read returns.
    struct NoCtx : FieldContext {
        void Defer(std::function<void()> fn) override { fn(); }
        GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
        void Error(const std::string&) override {}
    } ctx;
    AnimationCurve read;
    // A key may be a [time, value] pair or an object. The input is out of order on purpose: the
    // key at time 0 comes second and must be first after reading.
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(
        nlohmann::json::parse(R"([[1, 1], {"time": 0, "value": 0, "outTangent": 2}])"), read, ctx));
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read.keys[0].time, 0.0f);
    EXPECT_EQ(read.keys[0].outTangent, 2.0f);
    // A key without a time makes the whole read fail.
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(R"([{"value": 1}])"), read, ctx));
}

TEST_F(Animating, LegacyClipPlayer) {
    auto* anim = body->AddComponent<Animation>();
    anim->AddClip("Blink", 2.0f, AnimationState::WrapMode::Loop);
    anim->AddClip("Pop", 0.5f);
    EXPECT_TRUE(anim->Play("Blink"));
    // 2.5 s of a looping 2 s clip leaves the time at 0.5 s.
    world.RunFrames(25, 0.1);
    EXPECT_NEAR((*anim)["Blink"].time, 0.5f, 1e-4f);
    (*anim)["Blink"].speed = 0;
    (*anim)["Blink"].time = 1.5f;
    // With speed 0 the clip stays where the time was set by hand, and the frames that follow must
    // not move it from 1.5.
    anim->Sample();
    world.RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ((*anim)["Blink"].time, 1.5f);
    EXPECT_FLOAT_EQ((*anim)["Blink"].length, 2.0f);
    EXPECT_TRUE(anim->Play("Pop"));
    EXPECT_FALSE(anim->IsPlaying("Blink"));
    // Pop was added without a wrap mode and lasts 0.5 s, so 0.6 s is enough for it to end and for
    // the player to go idle.
    world.RunFrames(6, 0.1);
    EXPECT_FALSE(anim->isPlaying());

    LogCapture logs;
    EXPECT_FALSE(anim->Play("Missing"));
    (*anim)["Missing"].time = 3;  // a scratch state, logged
    EXPECT_EQ(logs.Count("Robot/Body"), 2);
}

}  // namespace
}  // namespace eng
