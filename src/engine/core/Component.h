#pragma once
// A behaviour attached to one GameObject. Components override only the calls
// they need; the world calls them in the fixed frame order (World.h). Named
// methods (for delayed calls, animation events and buttons) are registered once
// per kind with TG_REGISTER_COMPONENT (ComponentRegistry.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The registered kind name ("GameManager"); set by the registry macro.
    virtual const char* KindName() const { return "Component"; }

    // Lifecycle. Update/FixedUpdate/LateUpdate base versions take the component
    // off the world's per-frame lists, so only overriding kinds cost anything.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnGUI();

    // Component lookup, forwarded to the object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed sequences owned by this component. The first step runs inside the call.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Named calls through the kind's method registry.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Calls a registered method now; false (with a log line) if the kind has none.
    bool SendNamed(std::string_view method, const MethodArg& arg = {});
    bool HasNamed(std::string_view method) const;

    // Engine-internal state, public for the world's bookkeeping.
    enum Flags : uint32_t {
        kAwoken = 1u << 0,
        kEnabledCalled = 1u << 1,  // OnEnable ran and OnDisable has not yet
        kStarted = 1u << 2,
        kWantsUpdate = 1u << 3,
        kWantsFixedUpdate = 1u << 4,
        kWantsLateUpdate = 1u << 5,
        kInStartQueue = 1u << 6,
        kDestroyCalled = 1u << 7,
        kBaseOnGUI = 1u << 9,  // the base OnGUI ran: the kind draws nothing (bit 8 is the world's)
        // One bit per scene-wide list the component is on (World::Tracked).
        kTrackedBit0 = 1u << 16,
        kTrackedBits = 0xffffu << 16,
    };
    static constexpr int kTrackedBitCount = 16;
    // The bits live in Object::engineFlags, beside the object's start (one cache line with
    // the virtual table pointer for the frame's walks); a component starts with the frame calls.

    // The concrete class's number (KindIndex), given on attach; 0 before.
    uint32_t kindIndex() const { return kindIndex_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    uint32_t kindIndex_ = 0;
    bool enabled_ = true;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace eng
