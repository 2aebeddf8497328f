/*
 * Keeps a list of named clip states and moves their clocks; no pose is computed here. Enabling
 * registers the component with AnimatorService, and Start may begin the default clip. Play, Stop
 * and Advance then work on the same list through each state's enabled flag and time, and playing
 * one clip disables the others.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/AnimatorService.h"
#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {

TG_REGISTER_COMPONENT(Animation, k) {
    k.Field("clip", &Animation::clip);
    k.Field("playAutomatically", &Animation::playAutomatically);
    // [{"name", "length", "wrapMode": "Once"|"Loop"|"ClampForever"}]
    k.FieldFn("clips", [](Animation& a, const nlohmann::json& j, FieldContext&) {
        if (!j.is_array()) return false;
        for (const auto& c : j) {
            if (!c.is_object() || !c.value("name", nlohmann::json()).is_string()) return false;
            std::string wrap = c.value("wrapMode", std::string("Once"));
            // Any other wrap name, or none, means Once.
            auto mode = wrap == "Loop" ? AnimationState::WrapMode::Loop
                        : wrap == "ClampForever" ? AnimationState::WrapMode::ClampForever
                                                 : AnimationState::WrapMode::Once;
            a.AddClip(c["name"].get<std::string>(), c.value("length", 1.0f), mode);
        }
        return true;
    });
}

void Animation::OnEnable() { AnimatorService::Get().Add(this); }

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::AddClip(const std::string& name, float length, AnimationState::WrapMode wrap) {
    // The negated test catches NaN as well as zero and negative lengths; Loop wraps time by this
    // value.
    if (!(length > 0)) {
        Log::Warning("animation '" + ObjectPath(gameObject()) + "': clip '" + name + "' has no positive length (1 s)");
        length = 1;
    }
    // Adding a known name updates it in place, so names stay unique and a playing clip keeps its
    // time, speed and enabled flag.
    if (AnimationState* s = Find(name)) {
        s->length = length;
        s->wrapMode = wrap;
        return;
    }
    AnimationState s;
    s.name = name;
    s.length = length;
    s.wrapMode = wrap;
    // Growing the vector can move its elements, so a reference from operator[] must not be kept
    // across this call.
    states_.push_back(s);
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::HasClip(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return true;
    return false;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = Find(name)) return *s;
    Log::Warning("animation '" + ObjectPath(gameObject()) + "': no clip '" + std::string(name) + "'");
    // Each miss resets the one scratch state, so writes to it reach no clip and the next miss
    // wipes them.
    scratch_ = AnimationState{};
    scratch_.name = std::string(name);
    return scratch_;
}

bool Animation::Play() {
    // Without a default clip the first one added plays. With no clips at all, the lookup by name
    // below fails, warns and returns false.
    if (clip.empty() && !states_.empty()) return Play(states_.front().name);
    return Play(clip);
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = Find(name);
    if (!s) {
        Log::Warning("animation '" + ObjectPath(gameObject()) + "': cannot play missing clip '" + std::string(name) + "'");
        return false;
    }
    for (auto& o : states_)
        if (&o != s) o.enabled = false;
    // A clip that is already playing keeps its time, so repeated calls do not restart it. A
    // stopped clip with length 2 starts at 0, or at 2 when its speed is negative.
    if (!s->enabled) s->time = s->speed < 0 ? s->length : 0;
    s->enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::Advance(float dt) {
    for (auto& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        switch (s.wrapMode) {
            case AnimationState::WrapMode::Once:
                // Reaching the end exactly counts as finished, and the time rewinds: length 1 at
                // 0.9 plus a step of 0.2 gives 1.1, so the clip stops at 0.
                if (s.time >= s.length || s.time < 0) {
                    s.enabled = false;
                    s.time = 0;
                }
                break;
            case AnimationState::WrapMode::Loop:
                s.time = Mathf::Repeat(s.time, s.length);
                break;
            // The state stays enabled at its end, so isPlaying remains true until Stop or another
            // clip's Play.
            case AnimationState::WrapMode::ClampForever:
                s.time = Mathf::Clamp(s.time, 0.0f, s.length);
                break;
        }
    }
}

}  // namespace eng
