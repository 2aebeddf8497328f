/*
 * Steps a World by hand and checks which component callbacks arrive, in which order and for which
 * objects. Recorder components append "id.Callback" strings to the shared list g_calls, and the
 * tests compare that list with an expected sequence. They clear it between phases, so each
 * comparison covers just the calls made since the last clear. Other cases check handles after a
 * destroy, lookups by name, path and hierarchy, and poses after a change of parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
    TG_COMPONENT(Recorder)
public:
    std::string id = "r";
    bool destroySelfInAwake = false;
    // Awake runs inside AddComponent, before the caller has a pointer through which to set
    // destroySelfInAwake. This static carries the request in instead. It has to go back to false
    // right after the call, or the next Recorder would destroy its object too.
    static inline bool nextDestroysSelf = false;
    void Awake() override {
        if (nextDestroysSelf) destroySelfInAwake = true;
        // Logged before the destroy request, so the Awake entry appears even when the object is
        // about to go. The id is still "r" here unless Awake was held back by an inactive object.
        g_calls.push_back(id + ".Awake");
        if (destroySelfInAwake) Object::Destroy(gameObject());
    }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void Ping() { g_calls.push_back(id + ".Ping@" + std::to_string(Time::frameCount())); }
};

TG_REGISTER_COMPONENT(Recorder, k) { k.Method("Ping", &Recorder::Ping); }

class Lifecycle : public ::testing::Test {
protected:
    // The list is global and outlives each fixture, so entries left by one test would otherwise
    // turn up in the next one's comparison.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(Lifecycle, FirstFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    world.Frame(0.02);  // exactly one physics step of 0.02
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(g_calls.empty());  // deferred
    // A zero-length frame adds no time, so no FixedUpdate is expected. The object still gets the
    // Update and LateUpdate of this frame, because the pending destroy is carried out after them.
    world.Frame(0.0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}


TEST_F(Lifecycle, DestroyedDuringCreationGetsNoFurtherCall) {
    auto* go = GameObject::Create("copy");
    Recorder::nextDestroysSelf = true;
    auto* r = go->AddComponent<Recorder>();
    Recorder::nextDestroysSelf = false;
    // The object is only marked for destruction at this point, so r can still be written to. With
    // the new id, any later callback would be logged as "d." and break the comparison with the
    // single "r.Awake".
    r->id = "d";
    Ref<GameObject> handle(go);
    world.RunFrames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));  // no enable, start, update or destroy call
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstStepOrFrameUpdate) {
    // A component added during a frame gets Start at the next frame, before any update.
    struct Spawner : Component {
        int frames = 0;
        void Update() override {
            // The second Update falls in the second of the two frames run below. The id is
            // assigned after AddComponent has returned, so Awake and OnEnable are logged under "r"
            // and only the later calls under "late".
            if (++frames == 2) GameObject::Create("late")->AddComponent<Recorder>()->id = "late";
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    world.RunFrames(2, 0.01);
    g_calls.clear();
    // This frame is long enough for a physics step, so a Start that came after FixedUpdate would
    // not be the first entry.
    world.Frame(0.02);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "late.Start");
}

TEST_F(Lifecycle, InactiveObjectsWaitForAwakeAndStart) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // its Awake.
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    world.RunFrames(2);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // Both calls come from inside SetActive, with no frame in between. Start is absent for that
    // reason: it waits for a frame, and the parent is switched off again before one runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(Lifecycle, HandlesTestFalseAfterDestroyAndDelayedDestroyWaitsForGameTime) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    Ref<GameObject> ra(a), rb(b);
    Ref<Recorder> rc(b->AddComponent<Recorder>());
    Object::Destroy(a, 0.5f);
    world.RunSeconds(0.4);
    EXPECT_TRUE(ra && rb && rc);
    // 0.4 s + 0.2 s = 0.6 s of game time, past the 0.5 s delay.
    world.RunSeconds(0.2);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);  // children go with their parent
    EXPECT_FALSE(rc);
    Object::Destroy(ra.get());  // destroying null is harmless
}

TEST_F(Lifecycle, ApplicationPauseReachesEveryComponent) {
    GameObject::Create("a")->AddComponent<Recorder>()->id = "a";
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    b->id = "b";
    // Disabling logs an OnDisable, so the list is cleared after this line. The disabled component
    // is still expected to hear about the pause.
    b->SetEnabled(false);
    g_calls.clear();
    world.SendApplicationPause(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "b.Pause"}));
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyAndWalksPaths) {
    auto* canvas = GameObject::Create("Canvas");
    auto* bars = GameObject::Create("Hit_bars", canvas->transform());
    auto* one = GameObject::Create("1", bars->transform());
    EXPECT_EQ(GameObject::Find("Canvas/Hit_bars/1"), one);
    EXPECT_EQ(GameObject::Find("Hit_bars"), bars);
    bars->SetActive(false);
    EXPECT_EQ(GameObject::Find("Hit_bars"), nullptr);
    // The object "1" was not switched off itself; its inactive parent hides it from the global
    // search.
    EXPECT_EQ(GameObject::Find("Canvas/Hit_bars/1"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("Hit_bars/1"), one->transform());  // inactive still by path
}

TEST_F(Lifecycle, ComponentLookupUpAndDown) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* top = root->AddComponent<Recorder>();
    auto* low = leaf->AddComponent<Recorder>();
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), low);  // itself first
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    // The search includes the object it starts from: one Recorder on root and one on leaf make 2.
    // Once mid is off, leaf drops out unless inactive objects are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, ReparentKeepsOrDropsTheWorldPose) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({10, 0, 5});
    b->transform()->SetParent(a->transform(), true);
    EXPECT_NEAR((b->transform()->position() - Vector3(10, 0, 5)).magnitude(), 0, 1e-4);
    auto* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({0, 0, 1});
    c->transform()->SetParent(a->transform(), false);
    // The parent stands at (10, 0, 0) turned 90 degrees about y, which turns local +z into world
    // +x. The kept local offset (0, 0, 1) therefore ends at (10 + 1, 0, 0).
    EXPECT_NEAR((c->transform()->position() - Vector3(11, 0, 0)).magnitude(), 0, 1e-4);
}

}  // namespace
}  // namespace eng
