/*
 * Reads particle settings from JSON and steps the emitters. Awake hands each system to a world
 * service, which calls Simulate on the live, enabled ones at frame start. Simulate ages old
 * particles, then walks the emission clock through delay and cycles, where the rate and RunBursts
 * both end in Emit, the one place that adds particles. Play, Stop and Pause only change state; the
 * stop action waits for a Simulate call that finds the system stopped, empty and with pendingRest_
 * set.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NamedEnum.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {

namespace {

// Floor for the cycle length. Simulate subtracts cycle time from the frame's time until none is
// left, so a duration of 0 would never use any up and the loop would not end.
constexpr float kMinDuration = 1e-4f;
const Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Advances every live system at the start of each frame, in creation order.
class ParticleService : public WorldService {
public:
    std::vector<Ref<ParticleSystem>> systems;
    std::vector<Ref<ParticleSystem>> snapshot;  // the pass's copy, storage kept

    void OnFrameStart(double realDelta) override {
        // The frame's times: this hook runs before the world scales its delta.
        const Clock& c = World::Current().clock();
        // A paused clock halts unscaled systems too, while a timeScale of 0 stops only those that
        // use scaled time.
        if (c.paused) return;
        const float scaled = static_cast<float>(realDelta * c.timeScale);
        const float unscaled = static_cast<float>(realDelta);
        // Systems never sign off themselves; handles whose system is gone are dropped here.
        std::erase_if(systems, [](const Ref<ParticleSystem>& r) { return !r; });
        snapshot.assign(systems.begin(), systems.end());  // a stop action may add or destroy systems
        // Each handle is tested again inside the loop, since the stop action of an earlier system
        // may have destroyed or disabled a later one.
        for (const Ref<ParticleSystem>& r : snapshot)
            if (r && r->isActiveAndEnabled())
                r->Simulate(r->main.useUnscaledTime ? unscaled : scaled);
    }
};

// Reads {"member": value, ...} into a struct through per-member readers; unknown
// members are reported.
template <class Fn>
bool ReadMembers(const nlohmann::json& j, FieldContext& ctx, const char* what, Fn member) {
    // Members absent from the object keep their present value. A bad value makes the result false
    // but the loop goes on, so one pass reports every bad member and still stores the good ones.
    // An unknown member is reported without failing the read.
    if (!j.is_object()) return false;
    bool ok = true;
    for (const auto& [k, v] : j.items()) {
        int r = member(k, v);  // 1 read, 0 bad value, -1 unknown
        if (r == -1) ctx.Error(std::string(what) + ": unknown member '" + k + "'");
        if (r == 0) {
            ctx.Error(std::string(what) + ": bad value for '" + k + "'");
            ok = false;
        }
    }
    return ok;
}

// Turns the codec's bool into the 1 or 0 that ReadMembers expects; -1 stays reserved for names no
// reader knows.
template <class T>
int Get(const nlohmann::json& v, T& out, FieldContext& ctx) {
    return FieldCodec<T>::Read(v, out, ctx) ? 1 : 0;
}

bool ReadMain(ParticleSystem::MainModule& m, const nlohmann::json& j, FieldContext& ctx) {
    return ReadMembers(
        j, ctx, "ParticleSystem.main", [&](const std::string& k, const nlohmann::json& v) -> int {
            if (k == "duration") return Get(v, m.duration, ctx);
            if (k == "loop") return Get(v, m.loop, ctx);
            if (k == "startDelay") return Get(v, m.startDelay, ctx);
            if (k == "startLifetime") return Get(v, m.startLifetime, ctx);
            if (k == "startSpeed") return Get(v, m.startSpeed, ctx);
            if (k == "startSize") return Get(v, m.startSize, ctx);
            if (k == "startColor") return Get(v, m.startColor, ctx);
            if (k == "gravityModifier") return Get(v, m.gravityModifier, ctx);
            if (k == "simulationSpeed") return Get(v, m.simulationSpeed, ctx);
            if (k == "useUnscaledTime") return Get(v, m.useUnscaledTime, ctx);
            if (k == "playOnAwake") return Get(v, m.playOnAwake, ctx);
            if (k == "maxParticles") return Get(v, m.maxParticles, ctx);
            if (k == "customSimulationSpace") return Get(v, m.customSimulationSpace, ctx);
            if (k == "simulationSpace")
                return ReadNamedEnum(v, m.simulationSpace,
                                     {{"Local", ParticleSystemSimulationSpace::Local},
                                      {"World", ParticleSystemSimulationSpace::World},
                                      {"Custom", ParticleSystemSimulationSpace::Custom}});
            if (k == "stopAction")
                return ReadNamedEnum(v, m.stopAction,
                                     {{"None", ParticleSystemStopAction::None},
                                      {"Disable", ParticleSystemStopAction::Disable},
                                      {"Destroy", ParticleSystemStopAction::Destroy},
                                      {"Callback", ParticleSystemStopAction::Callback}});
            return -1;
        });
}

bool ReadEmission(ParticleSystem::EmissionModule& e, const nlohmann::json& j, FieldContext& ctx) {
    return ReadMembers(j, ctx, "ParticleSystem.emission",
                       [&](const std::string& k, const nlohmann::json& v) -> int {
                           if (k == "enabled") return Get(v, e.enabled, ctx);
                           if (k == "rateOverTime") return Get(v, e.rateOverTime, ctx);
                           if (k == "bursts") {
                               if (!v.is_array()) return 0;
                               // The list replaces the old bursts instead of adding to them.
                               // Reading ends at the first bad entry: if the third of four fails,
                               // the first two stay in the list.
                               e.bursts.clear();
                               for (const auto& b : v) {
                                   ParticleSystem::Burst burst;
                                   bool ok = ReadMembers(
                                       b, ctx, "ParticleSystem.emission.bursts",
                                       [&](const std::string& bk, const nlohmann::json& bv) -> int {
                                           if (bk == "time") return Get(bv, burst.time, ctx);
                                           if (bk == "count") return Get(bv, burst.count, ctx);
                                           if (bk == "cycleCount")
                                               return Get(bv, burst.cycleCount, ctx);
                                           if (bk == "repeatInterval")
                                               return Get(bv, burst.repeatInterval, ctx);
                                           if (bk == "probability")
                                               return Get(bv, burst.probability, ctx);
                                           return -1;
                                       });
                                   if (!ok) return 0;
                                   e.bursts.push_back(burst);
                               }
                               return 1;
                           }
                           return -1;
                       });
}

}  // namespace

TG_REGISTER_COMPONENT(ParticleSystem, k) {
    k.FieldFn("main", [](ParticleSystem& p, const nlohmann::json& j, FieldContext& ctx) {
        return ReadMain(p.main, j, ctx);
    });
    k.FieldFn("emission", [](ParticleSystem& p, const nlohmann::json& j, FieldContext& ctx) {
        return ReadEmission(p.emission, j, ctx);
    });
}

// The fallback is not an empty burst: its count is 30, so compare the index with burstCount() to
// tell the cases apart.
ParticleSystem::Burst ParticleSystem::EmissionModule::GetBurst(int index) const {
    return index >= 0 && index < burstCount() ? bursts[size_t(index)] : Burst{};
}

// Gaps are filled with default bursts, which do emit. Setting index 3 on a list of one gives four
// entries, and entries 1 and 2 each release 30 particles at time 0 of a cycle.
void ParticleSystem::EmissionModule::SetBurst(int index, const Burst& b) {
    if (index < 0) return;
    if (index >= burstCount()) bursts.resize(size_t(index) + 1);
    bursts[size_t(index)] = b;
}

void ParticleSystem::Awake() {
    World::Current().Service<ParticleService>().systems.emplace_back(this);
}

// Starts this system alone, so that each child follows its own playOnAwake.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake && state_ != State::Playing) Play(false);
}

void ParticleSystem::OnDisable() {
    // A hidden effect does not keep running; it starts over when shown again.
    state_ = State::Stopped;
    emitting_ = false;
    // Without this reset, hiding the object would leave a stop action due from the interrupted
    // run.
    pendingRest_ = false;
    particles_.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> out = GetComponentsInChildren<ParticleSystem>(false);
    // An inactive root still controls itself.
    if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), this);
    return out;
}

// Rewinds the clocks and counters but leaves living particles alone, so a replay adds to those
// still in flight. The caller sets state_.
void ParticleSystem::Restart() {
    playTime_ = 0;
    cycleTime_ = 0;
    rateCarry_ = 0;
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    emitting_ = true;
    pendingRest_ = true;
}

// Three cases: a system paused while emitting resumes where it was, one that is emitting is left
// untouched, and the rest start from zero. The last case includes a non-looping system that has
// finished emitting but still has particles alive.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->state_ == State::Paused && s->emitting_) {
            s->state_ = State::Playing;
            continue;
        }
        if (s->state_ == State::Playing && s->emitting_) continue;
        s->Restart();
        s->state_ = State::Playing;
    }
}

// The stop action does not run in here. Remaining particles keep ageing in Simulate while the
// state is Stopped, and the action follows once they are gone; after a clear, that is the next
// Simulate call.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->state_ == State::Stopped && s->particles_.empty()) continue;
        s->state_ = State::Stopped;
        s->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // A stopped system is passed over, so its leftover particles keep moving and dying.
    for (ParticleSystem* s : Systems(withChildren))
        if (s->state_ == State::Playing) s->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emitting_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive even with no particles, because Play can still resume it.
    if (isEmitting() || !particles_.empty() || state_ == State::Paused) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(false))
        if (s != this && s->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

// Requests above the limit are cut, not queued: with maxParticles 1000 and 990 alive, asking for
// 30 gives 10. If the limit was lowered below the living count, room is 0 and nobody is removed.
// All particles of one call start as identical copies.
void ParticleSystem::Emit(const EmitParams& params, int count) {
    const int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    Vector3 pos, forward{0, 0, 1};
    switch (main.simulationSpace) {
        // In local space the emitter itself is the origin and its forward axis is +Z, so the
        // initial values already fit.
        case ParticleSystemSimulationSpace::Local:
            break;
        case ParticleSystemSimulationSpace::World:
            pos = transform()->position();
            forward = transform()->forward();
            break;
        case ParticleSystemSimulationSpace::Custom:
            if (Transform* space = main.customSimulationSpace.get()) {
                pos = space->InverseTransformPoint(transform()->position());
                forward = space->InverseTransformDirection(transform()->forward());
            } else {
                // With no custom space set, world coordinates are used.
                pos = transform()->position();
                forward = transform()->forward();
            }
            break;
    }
    Particle p;
    p.position = params.hasPosition ? params.position : pos;
    p.velocity = params.hasVelocity ? params.velocity : forward * main.startSpeed;
    // Zero is a valid override, hence >= 0; such a particle is removed by the next Simulate call
    // that is not paused.
    p.startLifetime = p.remainingLifetime =
        params.startLifetime >= 0 ? params.startLifetime : main.startLifetime;
    p.startSize = params.startSize >= 0 ? params.startSize : main.startSize;
    p.startColor = params.hasColor ? params.startColor : main.startColor;
    particles_.insert(particles_.end(), size_t(count), p);
}

// Each burst's counter says how many of its repeats this cycle has used, so calls with a growing
// `to` never repeat one. With time 1, interval 0.5 and cycleCount 3, repeats fall at 1.0, 1.5 and
// 2.0; a call with to = 1.6 handles two, and the third waits.
void ParticleSystem::RunBursts(float to) {
    // The burst list is public and may change during play; new entries start at zero repeats, and
    // the others keep their count by index.
    if (burstCyclesDone_.size() != emission.bursts.size())
        burstCyclesDone_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        const float interval = b.repeatInterval > 0 ? b.repeatInterval : 0.0f;
        int& done = burstCyclesDone_[i];
        for (;;) {
            if (b.cycleCount > 0 && done >= b.cycleCount) break;
            // An unlimited burst without an interval would stay due at the same moment forever, so
            // it is held to one repeat per cycle.
            if (b.cycleCount <= 0 && interval <= 0 && done >= 1) break;
            const float at = b.time + float(done) * interval;
            if (at > to || at > std::max(main.duration, kMinDuration)) break;
            // Counted before the roll, so a failed chance uses up its repeat instead of being
            // rolled again next frame.
            ++done;
            if (b.probability < 1.0f && Random::value() >= b.probability) continue;
            Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (state_ == State::Paused) return;
    // A negative, zero or non-finite dt becomes 0, yet the rest still runs: bursts at time 0 can
    // fire and a due stop action can happen.
    dt = std::isfinite(dt) && dt > 0 ? dt * std::max(0.0f, main.simulationSpeed) : 0.0f;

    // Existing particles age and move first; those born below start fresh.
    const Vector3 gravity = kGravity * main.gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (state_ == State::Playing && emitting_) {
        float left = dt;
        // Measured before playTime_ advances, to take only the unspent delay from this frame. With
        // startDelay 1, playTime_ 0.9 and dt 0.25, 0.1 goes to the delay and 0.15 reaches the
        // cycle.
        const float delayBefore = std::max(0.0f, main.startDelay - playTime_);
        playTime_ += dt;
        left = std::max(0.0f, left - delayBefore);
        if (playTime_ >= main.startDelay) {
            const float duration = std::max(main.duration, kMinDuration);
            // One frame may span several cycles. With duration 1, cycleTime_ 0.9 and 0.3 left, the
            // first pass takes 0.1 to finish the cycle, and a looping system spends the other 0.2
            // in the next.
            for (;;) {
                const float step = std::min(left, duration - cycleTime_);
                const float to = cycleTime_ + step;
                if (emission.enabled) {
                    // Fractions of a particle carry over between frames and cycles. At rate 10 and
                    // steps of 0.016, each adds 0.16; the seventh reaches 1.12, emits one and
                    // keeps 0.12.
                    rateCarry_ += std::max(0.0f, emission.rateOverTime) * step;
                    // A hair of slack so float drift over a cycle does not lose its last particle.
                    const int n = int(std::floor(rateCarry_ + 1e-4f));
                    rateCarry_ -= float(n);
                    // Rate particles come before bursts and so get the first claim on the room
                    // under maxParticles. Those refused are lost, as the carry has already been
                    // reduced.
                    Emit(n);
                    RunBursts(to);
                }
                cycleTime_ = to;
                left -= step;
                if (cycleTime_ >= duration) {
                    if (!main.loop) {
                        emitting_ = false;
                        break;
                    }
                    cycleTime_ = 0;
                    // Makes every burst due again in the new cycle.
                    std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
                    // When frame and cycle end together, bursts at time 0 of the new cycle wait
                    // for the next call.
                    if (left <= 0) break;
                    continue;
                }
                if (left <= 0) break;
            }
        }
    }

    // Runs before the rest check so that a system whose last particle just died comes to rest in
    // this same call.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    // Has to stay the last step, as the action may destroy this system. Particles emitted by hand
    // on a system that was never played end without an action, since pendingRest_ is unset.
    if (state_ == State::Stopped && pendingRest_ && particles_.empty()) ComeToRest();
}

void ParticleSystem::ComeToRest() {
    // Cleared before the action, because a listener may call Play, which sets it again for the new
    // run; clearing it afterwards would lose that run's stop action.
    pendingRest_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback: {
            // A listener may destroy this system, so the handle is checked before any member is
            // used again.
            Ref<ParticleSystem> self(this);
            onStopped.Raise(this);
            if (!self) return;
            const auto comps = gameObject()->GetComponents<Component>();
            // Handles replace the raw pointers because one component's handler may destroy another
            // that is still to be called.
            const std::vector<Ref<Component>> refs(comps.begin(), comps.end());
            for (const Ref<Component>& c : refs)
                if (c && c->HasNamed("OnParticleSystemStopped"))
                    c->SendNamed("OnParticleSystemStopped");
            break;
        }
    }
}

}  // namespace eng
