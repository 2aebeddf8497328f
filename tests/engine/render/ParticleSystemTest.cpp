/*
 * Drives particle systems frame by frame and checks their particle counts, playback state, stop
 * actions and simulation space. A test builds a system, usually one at rest, sets its modules,
 * starts it with Play or Emit, advances the fixture's World by fixed steps and reads the result.
 * Settings go in before the frames that depend on them, so the expected counts can be worked out
 * from step size, rate, burst times and lifetime.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// GoogleTest builds a new fixture for each test, so the World and the objects in it are not shared
// between tests.
class ParticleSystemTest : public ::testing::Test {
protected:
    // A stopped system that plays only when told.
    ParticleSystem* Make(const char* name = "Fx", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Adding the component starts it playing, so it is stopped and cleared at once; otherwise
        // later frames would mix default emission into the counts. The false limits the stop to
        // this system and leaves children alone.
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }
    World world;
};

TEST_F(ParticleSystemTest, PlaysOnEnableByDefault) {
    auto* ps = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

// The 10 s lifetime outlasts the run, so the live count equals the total emitted. At t = 0.6 that
// is 5 from the first burst, 0.6 x 10 = 6 from the rate and 3 from the second burst's first cycle.
// At t = 1.2 the rate has given 10, ending with the 1 s duration, and both cycles of 3 are in.
TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTheDuration) {
    ParticleSystem* ps = Make();
    ps->main.duration = 1.0f;
    ps->main.loop = false;
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 10.0f;
    ps->emission.SetBurst(0, {0.0f, 5});
    ps->emission.SetBurst(1, {0.5f, 3, 2, 0.25f});  // at 0.5 and 0.75
    ps->Play();
    world.Frame(0.1);
    EXPECT_EQ(ps->particleCount(), 5 + 1);
    world.RunFrames(5, 0.1);  // t = 0.6
    EXPECT_EQ(ps->particleCount(), 5 + 6 + 3);
    world.RunFrames(6, 0.1);  // past the end of the duration
    EXPECT_EQ(ps->particleCount(), 5 + 10 + 6);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until the last particle dies
}

TEST_F(ParticleSystemTest, LoopingRestartsBurstsEachCycle) {
    ParticleSystem* ps = Make();
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 100.0f;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(0, {0.0f, 2});
    ps->Play();
    // Eleven steps reach 1.1 s, so three cycles of 2 particles make 6 and time() has wrapped to
    // 1.1 - 1.0 = 0.1. The long lifetime keeps earlier cycles in the count.
    world.RunFrames(11, 0.1);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_NEAR(ps->time(), 0.1f, 1e-4f);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesLiveOut) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 0.5f;
    ps->Play();
    ps->Emit(4);
    // No frame runs between Play and Stop, so the rate adds nothing and the 4 come from Emit.
    // While they live the system is neither playing nor stopped: 0.3 s is within the 0.5 s
    // lifetime, 0.6 s is past it.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    EXPECT_TRUE(ps->IsAlive());
    world.RunFrames(3, 0.1);
    EXPECT_EQ(ps->particleCount(), 4);
    world.RunFrames(3, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Emit(2);
    // Clearing removes the particles at once, so the system counts as stopped without another
    // frame.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopActionDestroyRemovesTheEffectWhenItIsDone) {
    ParticleSystem* ps = Make("Boom");
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.3f;
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(0, {0.0f, 10});
    // The Ref reads as false once its object is destroyed, which makes it usable for the check
    // after the raw ps pointer has gone stale.
    Ref<GameObject> go = ps->gameObject();
    ps->Play();
    world.RunFrames(4, 0.1);
    EXPECT_TRUE(go);
    world.RunFrames(2, 0.1);  // last particles die at 0.4 s
    EXPECT_FALSE(go);
}

TEST_F(ParticleSystemTest, StopActionsDisableAndCallback) {
    ParticleSystem* off = Make("Off");
    off->main.stopAction = ParticleSystemStopAction::Disable;
    // Shorter than one 0.1 s frame, so a single frame is enough to bring this system to rest.
    off->main.startLifetime = 0.05f;
    off->Play();
    off->Emit(1);
    off->Stop();
    ParticleSystem* cb = Make("Cb");
    cb->main.stopAction = ParticleSystemStopAction::Callback;
    int calls = 0;
    // Adds 1 when the argument is the system that stopped and 0 for another one, so the count
    // checks the argument too.
    cb->onStopped.Subscribe([&](ParticleSystem* p) { calls += p == cb; });
    cb->Play();
    cb->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    world.Frame(0.1);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_EQ(calls, 1);
    world.Frame(0.1);
    EXPECT_EQ(calls, 1);  // once per rest
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Spark", root->transform());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    child->Play();
    // The root itself was stopped above, yet its Pause still reaches the playing child.
    root->Pause();
    EXPECT_TRUE(child->isPaused());
    child->Emit(3);
    world.Frame(100.0);  // paused: nothing ages
    EXPECT_EQ(child->particleCount(), 3);
}

TEST_F(ParticleSystemTest, EmitUsesTheSimulationSpaceAndParams) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition({1, 2, 3});
    ps->main.startSpeed = 2;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
    ParticleSystem::EmitParams p;
    p.SetPosition({5, 0, 0});
    // Fields set in the params replace the system's values for this call. The position is taken as
    // it stands, without adding the transform's (1, 2, 3).
    p.startSize = 3;
    ps->Emit(p, 1);
    EXPECT_EQ(ps->particles()[1].position, Vector3(5, 0, 0));
    EXPECT_EQ(ps->particles()[1].startSize, 3.0f);
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[2].position, Vector3::zero());
    // The system was never played, but emitted particles still move: speed 2 for 0.25 s gives 0.5.
    world.Frame(0.25);
    EXPECT_NEAR(ps->particles()[2].position.z, 0.5f, 1e-6f);  // along +Z at startSpeed
    ps->main.maxParticles = 4;
    // Three particles are alive, so a request for 10 is cut to the one free place.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesUnlessUnscaled) {
    ParticleSystem* scaled = Make();
    ParticleSystem* unscaled = Make();
    unscaled->main.useUnscaledTime = true;
    for (auto* ps : {scaled, unscaled}) {
        ps->main.startLifetime = 0.5f;
        ps->Emit(1);
    }
    Time::SetTimeScale(0);
    // Ten frames cover 1 s of unscaled time, twice the lifetime, while scaled time does not
    // advance.
    world.RunFrames(10, 0.1);
    EXPECT_EQ(scaled->particleCount(), 1);
    EXPECT_EQ(unscaled->particleCount(), 0);
}

}  // namespace
}  // namespace eng
