/*
 * Runs each layer of an animator controller as a small state machine. Binding a controller fills
 * the parameter values and layer states, which share indices with the controller's own lists; the
 * setters write those values, and transitions test them as layers step. Event and IK callbacks run
 * game code that may destroy this component or swap the controller, so the stepping code checks
 * for that before going on.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorService.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace eng {

using PT = AnimatorController::ParamType;
using Mode = AnimatorController::Mode;

TG_REGISTER_COMPONENT(Animator, k) {
    k.Field("speed", &Animator::speed);
    k.Field("applyRootMotion", &Animator::applyRootMotion);
    k.Field("updateMode", &Animator::updateMode);
    k.FieldFn("controller", [](Animator& a, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            a.SetController(nullptr);
            return true;
        }
        if (!j.is_string()) return false;
        std::string why;
        auto c = Assets::TryLoad<AnimatorController>(j.get<std::string>(), &why);
        // A failed load is reported, but the field still counts as read and the animator is left
        // without a controller.
        if (!c) ctx.Error("animator controller '" + j.get<std::string>() + "' not loaded: " + why);
        a.SetController(std::move(c));
        return true;
    });
}

void Animator::Awake() {
    // Layers that already exist are left alone, so parameters set and states played before Awake
    // survive.
    if (controller_ && layers_.empty()) Rebind();
}

void Animator::OnEnable() { AnimatorService::Get().Add(this); }

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    // Cleared so that a problem is logged again if the new controller has it too.
    complained_.clear();
    Rebind();
}

bool Animator::LoadController(std::string_view path) {
    std::string why;
    auto c = Assets::TryLoad<AnimatorController>(path, &why);
    // Unlike the controller field, a failed load here keeps the current controller and its state.
    if (!c) {
        Log::Warning("animator '" + ObjectPath(gameObject()) + "': no controller '" + std::string(path) + "' (" + why + ")");
        return false;
    }
    SetController(std::move(c));
    return true;
}

void Animator::Rebind() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    // A layer without states gets -1, which must be tested before it is used as an index.
    for (const auto& l : controller_->layers) layers_.push_back({l.states.empty() ? -1 : l.defaultState, 0.0});
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

void Animator::Complain(std::string_view what, std::string_view name) {
    std::string key = std::string(what) + ":" + std::string(name);
    // The insert fails for a key already present, so each pair of problem and name is logged once
    // until the controller is set again.
    if (!complained_.insert(key).second) return;
    Log::Warning("animator '" + ObjectPath(gameObject()) + "': " + std::string(what) + " '" + std::string(name) + "'" +
                 (controller_ ? " in controller '" + controller_->path + "'" : std::string(" (no controller)")));
}

// Turns a name into an index into values_, or -1 after a complaint. Callers test the sign, so a
// bad name writes nothing and reads as false or zero.
int Animator::Param(std::string_view name, PT type, bool typeMatters) {
    if (!controller_) {
        Complain("no controller for parameter", name);
        return -1;
    }
    int i = controller_->FindParameter(name);
    if (i < 0) {
        Complain("unknown parameter", name);
        return -1;
    }
    if (typeMatters && controller_->parameters[size_t(i)].type != type) {
        Complain("parameter of another type", name);
        return -1;
    }
    return i;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

void Animator::SetTrigger(std::string_view n) {
    if (int i = Param(n, PT::Trigger, true); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = Param(n, PT::Trigger, true); i >= 0) values_[size_t(i)] = 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int i = Param(n, PT::Bool, true); i >= 0) values_[size_t(i)] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) {
    int i = Param(n, PT::Bool, true);
    return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::SetFloat(std::string_view n, float v) {
    if (int i = Param(n, PT::Float, true); i >= 0) values_[size_t(i)] = v;
}
float Animator::GetFloat(std::string_view n) {
    int i = Param(n, PT::Float, true);
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    // Every parameter type is stored as a float, which holds whole numbers exactly up to 16777216
    // in magnitude.
    if (int i = Param(n, PT::Int, true); i >= 0) values_[size_t(i)] = float(v);
}
int Animator::GetInteger(std::string_view n) {
    int i = Param(n, PT::Int, true);
    return i >= 0 ? static_cast<int>(values_[size_t(i)]) : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        Complain("Play on a missing layer " + std::to_string(layer) + " for state", stateName);
        return;
    }
    int s = controller_->FindState(layer, stateName);
    if (s < 0) {
        Complain("unknown state", stateName);
        return;
    }
    // Playing the current state restarts it at the given time. Negative and non-finite times
    // become 0, while 2.5 means halfway through the third loop.
    layers_[size_t(layer)] = {s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        Complain("state info of a missing layer", std::to_string(layer));
        return info;
    }
    const LayerState& ls = layers_[size_t(layer)];
    // With no state the name and tag stay empty, so IsName and IsTag are false.
    if (ls.state < 0) return info;
    const auto& st = controller_->layers[size_t(layer)].states[size_t(ls.state)];
    info.name = st.name;
    info.tag = st.tag;
    info.normalizedTime = static_cast<float>(ls.normalizedTime);
    info.length = st.Length(*controller_);
    info.speed = st.speed;
    info.loop = st.Loops(*controller_);
    return info;
}

void Animator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    lookAt_[0] = Mathf::Clamp01(weight);
    lookAt_[1] = Mathf::Clamp01(body);
    lookAt_[2] = Mathf::Clamp01(head);
    lookAt_[3] = Mathf::Clamp01(eyes);
    lookAt_[4] = Mathf::Clamp01(clamp);
}

void Animator::Update(float dt) {
    // The copy also keeps the old controller's states and clips alive while this step still refers
    // to them.
    auto keep = controller_;  // an event may swap the controller
    if (!keep) return;
    dt *= speed;
    // Cleared first, so velocity reads zero when this step applies no root motion.
    velocity_ = Vector3::zero();
    Ref<Component> self(this);
    // Layers step in index order and share the parameters, so a trigger used by layer 0 is already
    // 0 when layer 1 tests it.
    for (size_t i = 0; i < layers_.size() && self && controller_ == keep; ++i) StepLayer(i, dt);
    if (!self || controller_ != keep) return;
    for (size_t i = 0; i < keep->layers.size(); ++i) {
        if (!keep->layers[i].ikPass) continue;
        // Callbacks may add or remove components, so the calls go through a separate list of
        // references, each checked just before use.
        std::vector<Ref<Component>> comps;
        for (auto& c : gameObject()->components()) comps.push_back(c.get());
        for (auto& r : comps)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnAnimatorIK(static_cast<int>(i));
        if (!self) return;
    }
}

void Animator::FireEvents(const AnimatorController::State& st, double from, double to) {
    // A zero or backward step fires nothing, so Update(0) does not fire the events at a state's
    // start.
    if (st.clip < 0 || !(to > from)) return;
    const auto& clip = controller_->clips[size_t(st.clip)];
    if (clip.events.empty()) return;
    const double len = clip.length;
    // Normalized time counts whole loops, so one step can cross several. From 0.8 to 2.1 with an
    // event at half the clip, k runs from 0 to 2 and x is 0.5, 1.5 and 2.5; only 1.5 fires. A clip
    // that does not loop uses k = 0 alone, so its events do not repeat.
    const int64_t firstLoop = clip.loop ? static_cast<int64_t>(std::floor(from)) : 0;
    const int64_t lastLoop = clip.loop ? static_cast<int64_t>(std::floor(to)) : 0;
    Ref<Component> self(this);
    auto keep = controller_;
    for (int64_t k = firstLoop; k <= lastLoop; ++k) {
        for (const auto& ev : keep->clips[size_t(st.clip)].events) {
            // The start of the step is excluded and its end included, so an event exactly on the
            // boundary of two steps fires in the first only.
            double x = double(k) + ev.time / len;
            // Passed this step; an event at 0 fires as the state starts.
            if (!((x > from || (x == 0 && from == 0)) && x <= to)) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : gameObject()->components()) comps.push_back(c.get());
            bool heard = false;
            for (auto& r : comps) {
                Component* c = r.get();
                if (!c || !c->HasNamed(ev.function)) continue;
                heard = true;
                c->SendNamed(ev.function, ev.arg);
                // Once the component is gone, no member may be touched, not even to complain.
                if (!self) return;
            }
            if (!heard) Complain("animation event without a receiver", ev.function);
            if (controller_ != keep) return;
        }
    }
}

bool Animator::Holds(const AnimatorController::Transition& t, const LayerState& ls) const {
    // The exit time is compared with the total, not with the fraction of the current loop: 0.75
    // stays passed at 1.2.
    if (t.hasExitTime && ls.normalizedTime < t.exitTime) return false;
    // Every condition must hold; an empty list passes, leaving only the exit time to decide.
    for (const auto& c : t.conditions) {
        const float v = values_[size_t(c.param)];
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            case Mode::Equals: ok = v == c.threshold; break;
            case Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::StepLayer(size_t index, float dt) {
    if (layers_[index].state < 0) return;
    const AnimatorController& c = *controller_;
    const auto& layer = c.layers[index];
    const int stateIndex = layers_[index].state;
    const auto& st = layer.states[size_t(stateIndex)];
    const double stateDt = double(dt) * st.speed;
    const double from = layers_[index].normalizedTime;
    // Time is neither wrapped nor clamped: a 2 s clip at state speed 2 gains 0.5 from a dt of 0.5,
    // and a finished clip runs on past 1.
    const double to = from + stateDt / st.Length(c);
    // Stored before the events fire, so a handler sees the new time and its own Play is not
    // overwritten.
    layers_[index].normalizedTime = to;
    Ref<Component> self(this);
    auto keep = controller_;
    FireEvents(st, from, to);
    if (!self || controller_ != keep) return;
    // Only the first layer moves the object, so layers do not add up their motion.
    if (index == 0 && applyRootMotion && st.rootMotion != Vector3::zero()) {
        const Vector3 v = transform()->TransformDirection(st.rootMotion);
        // The dt passed in already includes the animator's speed, but a velocity is per second and
        // needs it here. A root motion of 2 at speed 0.5 and state speed 1 gives 1.
        velocity_ = v * (speed * st.speed);
        if (stateDt != 0) transform()->SetPosition(transform()->position() + v * static_cast<float>(stateDt));
    }
    if (layers_[index].state != stateIndex) return;  // an event played another state
    // List order is priority: the first transition that holds is taken and the search ends.
    for (const auto& t : layer.transitions) {
        if (t.from >= 0 && t.from != stateIndex) continue;
        // An any-state transition never restarts the state it leads to: a held condition would
        // otherwise rewind it every frame.
        if (t.from < 0 && t.to == stateIndex) continue;
        if (!Holds(t, layers_[index])) continue;
        // Triggers are cleared only once the whole transition holds, so one tested by a failed
        // transition stays set for others.
        for (const auto& cond : t.conditions)
            if (c.parameters[size_t(cond.param)].type == PT::Trigger) values_[size_t(cond.param)] = 0;
        // Time left over from the step is dropped; the new state starts at 0, and its events wait
        // for the next forward step.
        layers_[index] = {t.to, 0.0};
        break;
    }
}

}  // namespace eng
