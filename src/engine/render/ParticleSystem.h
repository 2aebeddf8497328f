#pragma once
// A particle emitter simulated as plain state: particles are born from the
// emission rate, bursts and Emit calls, live their lifetime, and move with
// their start velocity (along the emitter's forward axis). The system advances
// with game time at the start of each frame; nothing is drawn.
//
// States: Play starts (or resumes) it; a non-looping system stops emitting at
// the end of its duration and comes to rest when its last particle dies; Stop
// ends emission at once (and clears with StopEmittingAndClear). Coming to rest
// after playing runs main.stopAction: Disable deactivates the object, Destroy
// destroys it, Callback raises onStopped and calls the named method
// "OnParticleSystemStopped" on the object's components that register it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace eng {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

class ParticleSystem : public Component {
    TG_COMPONENT(ParticleSystem)
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 30;
        int cycleCount = 1;  // 0: every repeatInterval for the rest of the cycle
        float repeatInterval = 0.01f;
        float probability = 1.0f;  // chance per cycle (draws from Random when below 1)
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<Transform> customSimulationSpace;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        // A default burst outside the range.
        Burst GetBurst(int index) const;
        void SetBurst(int index, const Burst& b);  // grows the list when needed
    };
    // Overrides for Emit; unset members come from the main module.
    struct EmitParams {
        bool hasPosition = false;
        Vector3 position;  // in the simulation space
        bool hasVelocity = false;
        Vector3 velocity;
        float startSize = -1;      // negative: main.startSize
        float startLifetime = -1;  // negative: main.startLifetime
        bool hasColor = false;
        Color startColor;
        void SetPosition(const Vector3& p) { hasPosition = true, position = p; }
        void SetVelocity(const Vector3& v) { hasVelocity = true, velocity = v; }
        void SetStartColor(const Color& c) { hasColor = true, startColor = c; }
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float startLifetime = 0;
        float remainingLifetime = 0;
        float startSize = 0;
        Color startColor;
    };

    MainModule main;
    EmissionModule emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Births count particles now (also while stopped), up to maxParticles.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Not playing and no particle left.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool isEmitting() const;
    // Emitting or with particles alive (this system, or any below it as well).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle (after the start delay).
    float time() const { return cycleTime_; }
    float totalTime() const { return playTime_; }

    // Raised when stopAction is Callback.
    Event<ParticleSystem*> onStopped;

    // Runs the simulation by dt seconds (the engine calls it every frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Restart();
    void EmitAt(float cycleTime, int count);
    void RunBursts(float to);  // bursts due up to cycle time `to`
    void ComeToRest();

    State state_ = State::Stopped;
    bool emitting_ = false;     // within the duration (or looping) after Play
    bool pendingRest_ = false;  // played since the last rest: stopAction due once
    float playTime_ = 0;        // since Play, start delay included
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstCyclesDone_;
    std::vector<Particle> particles_;
};

}  // namespace eng
