/*
 * Connects a component to the current World and to the kind registry. Enable changes, coroutines
 * and delayed calls are handed to the World with this component as their owner, while named calls
 * are looked up by KindName() and run on the spot. The forwarding calls use World::Current()
 * unchecked, so they need a world to exist.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {

// The constructor cannot tell which frame calls the concrete class overrides, so it asks for all
// three; each base version then clears its own bit when it first runs. An override that calls its
// base version clears the bit too.
Component::Component() { engineFlags = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate; }
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag changes before the World is told, so isActiveAndEnabled() already gives the new answer
// there. Before attachment only the flag is stored.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) World::Current().OnEnabledChanged(this);
}

void Component::FixedUpdate() { engineFlags &= ~kWantsFixedUpdate; }
void Component::Update() { engineFlags &= ~kWantsUpdate; }
void Component::LateUpdate() { engineFlags &= ~kWantsLateUpdate; }
void Component::OnGUI() { engineFlags |= kBaseOnGUI; }

Coroutine Component::StartCoroutine(Routine routine) { return World::Current().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(Coroutine handle) { World::Current().StopRoutine(handle); }
void Component::StopAllCoroutines() { World::Current().StopRoutinesOf(this); }

// The name is copied into a string, so the caller's view need not outlive the delay.
void Component::Invoke(std::string_view method, float delay) {
    World::Current().AddInvoke(this, std::string(method), delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    World::Current().AddInvoke(this, std::string(method), delay, rate);
}
void Component::CancelInvoke() { World::Current().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view method) { World::Current().CancelInvokes(this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return World::Current().HasInvoke(this, method); }

bool Component::HasNamed(std::string_view method) const {
    const ComponentKind* k = ComponentRegistry::Find(KindName());
    return k && k->FindMethod(method);
}

// Finds methods inherited through base kinds too, and runs the method before returning.
bool Component::SendNamed(std::string_view method, const MethodArg& arg) {
    const ComponentKind* k = ComponentRegistry::Find(KindName());
    const MethodInfo* m = k ? k->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning(std::string("no method \"") + std::string(method) + "\" on " + KindName() + " of '" +
                     (gameObject_ ? gameObject_->name() : std::string("?")) + "'");
        return false;
    }
    m->call(*this, arg);
    return true;
}

}  // namespace eng
