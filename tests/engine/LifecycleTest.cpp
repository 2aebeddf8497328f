/*
 * Records the callbacks a component receives in one shared list and compares that list with the
 * expected order. A Recorder appends its id and the callback's name to g_calls. The fixture
 * empties the list before a test, and the test empties it again between phases, so a comparison
 * covers one phase alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace eng {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
    TG_COMPONENT(Recorder)
public:
    std::string id = "r";
    bool destroySelfInAwake = false;
    void Awake() override {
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
    // A frame of zero length adds no physics time, so FixedUpdate is missing from the expected
    // list. The object still gets a last Update and LateUpdate, because the destroy requested
    // above takes effect after them, with OnDisable ahead of OnDestroy.
    world.Frame(0.0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

}  // namespace
}  // namespace eng
