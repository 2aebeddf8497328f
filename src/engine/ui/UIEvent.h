#pragma once
// The event of an interface control (a button's click, a toggle's change...). Two kinds of
// listener: scene-bound ones, written in the scene file, which call a named method on a
// component of a target object, and run-time ones added by code. RemoveAllListeners removes only
// the run-time ones. Invoke calls the scene-bound listeners first, then the run-time ones, over a
// snapshot, so a listener may add or remove listeners.
// A scene-bound listener's argument is its own when it has one, else the event's value.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

namespace eng {

struct PersistentListener {
    Ref<GameObject> target;
    std::string targetPath;  // for log lines
    std::string kind;        // component kind name ("UIManager")
    std::string method;
    MethodArg arg;
};

namespace detail {
// Calls a scene-bound listener; logs (with the target's path) when it cannot.
void InvokePersistent(const PersistentListener& l, const MethodArg& eventValue);
template <class T> MethodArg ToMethodArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return MethodArg(v ? 1 : 0);
    else if constexpr (std::is_integral_v<T>) return MethodArg(static_cast<int>(v));
    else if constexpr (std::is_floating_point_v<T>) return MethodArg(static_cast<float>(v));
    else if constexpr (std::is_convertible_v<T, std::string>) return MethodArg(std::string(v));
    else return MethodArg();
}
}  // namespace detail

template <class... Args>
class UIEvent {
public:
    EventToken AddListener(std::function<void(Args...)> fn) { return runtime_.Subscribe(std::move(fn)); }
    void RemoveListener(EventToken token) { runtime_.Unsubscribe(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    int runtimeListenerCount() const { return runtime_.SubscriberCount(); }

    void AddPersistentListener(PersistentListener l) { persistent_.push_back(std::move(l)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }

    void Invoke(Args... args) {
        MethodArg value;
        if constexpr (sizeof...(Args) == 1) ((value = detail::ToMethodArg(args)), ...);
        auto snapshot = persistent_;
        for (const PersistentListener& l : snapshot) detail::InvokePersistent(l, value);
        runtime_.Raise(args...);
    }

private:
    std::vector<PersistentListener> persistent_;
    Event<Args...> runtime_;
};

// Scene files: [{"target": <object reference>, "kind": "UIManager", "method": "Play", "arg": 3}].
bool ReadPersistentListeners(const nlohmann::json& j, FieldContext& ctx, const std::function<void(PersistentListener)>& add);

template <class... Args> struct FieldCodec<UIEvent<Args...>> {
    static bool Read(const nlohmann::json& j, UIEvent<Args...>& ev, FieldContext& ctx) {
        return ReadPersistentListeners(j, ctx, [&ev](PersistentListener l) { ev.AddPersistentListener(std::move(l)); });
    }
};

}  // namespace eng
