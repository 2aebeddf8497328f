/*
 * Connects interface events to listeners written in scene data. Reading checks the form of each
 * entry and defers the lookup of its target; on a call, the stored kind and method names are
 * matched against the target object and its components. A listener that cannot be matched is
 * logged and skipped, so the event goes on to the next one.
 */
#include "engine/ui/UIEvent.h"

#include <memory>

#include "engine/core/ObjectPath.h"
#include "platform/Log.h"

namespace eng {
namespace {
// Climbs the chain of base kinds, so a listener that names "Selectable" also finds a Slider. A
// null kind, at the start or along the chain, ends the search with false.
bool IsKind(const ComponentKind* k, std::string_view name) {
    for (; k; k = k->baseName.empty() ? nullptr : ComponentRegistry::Find(k->baseName))
        if (k->name == name) return true;
    return false;
}
}  // namespace

void detail::InvokePersistent(const PersistentListener& l, const MethodArg& eventValue) {
    GameObject* go = l.target.get();
    if (!go) {
        Log::Warning("listener " + l.kind + "." + l.method + ": target '" + l.targetPath + "' is gone");
        return;
    }
    const MethodArg& arg = l.arg.empty() ? eventValue : l.arg;
    // The object itself: windows are shown and hidden straight from a button.
    if (l.kind == "GameObject") {
        // A toggle's event value arrives as 1 or 0, so a toggle can show and hide an object
        // without an argument of its own.
        if (l.method == "SetActive") go->SetActive(arg.AsInt() != 0);
        else Log::Warning("listener GameObject." + l.method + ": objects take only SetActive");
        return;
    }
    for (auto& c : go->components()) {
        if (!IsKind(ComponentRegistry::Find(c->KindName()), l.kind)) continue;
        c->SendNamed(l.method, arg);  // logs when the kind has no such method
        // Only the first component that matches is called, even if the object has several of the
        // kind.
        return;
    }
    Log::Warning("listener " + l.kind + "." + l.method + ": '" + ObjectPath(go) + "' has no " + l.kind);
}

bool ReadPersistentListeners(const nlohmann::json& j, FieldContext& ctx, const std::function<void(PersistentListener)>& add) {
    if (!j.is_array()) return false;
    for (const auto& item : j) {
        if (!item.is_object() || !item.contains("target") || !item.value("kind", nlohmann::json()).is_string() ||
            !item.value("method", nlohmann::json()).is_string())
            return false;
        auto l = std::make_shared<PersistentListener>();
        l->kind = item["kind"].get<std::string>();
        l->method = item["method"].get<std::string>();
        l->targetPath = item["target"].is_string() ? item["target"].get<std::string>() : item["target"].dump();
        if (auto a = item.find("arg"); a != item.end()) {
            // Integers are tested first because is_number() is true for them too and would store a
            // float. Null, an array or an object leaves arg empty, so the event's own value is
            // passed instead.
            if (a->is_number_integer()) l->arg = MethodArg(a->get<int>());
            else if (a->is_number()) l->arg = MethodArg(a->get<float>());
            else if (a->is_string()) l->arg = MethodArg(a->get<std::string>());
            else if (a->is_boolean()) l->arg = MethodArg(a->get<bool>() ? 1 : 0);
        }
        nlohmann::json ref = item["target"];
        // The target resolves once the whole file exists; the listener is added then.
        ctx.Defer([l, ref, &ctx, add] {
            l->target = ctx.ResolveObject(ref);
            // The listener is added even when its target is unresolved; calling it then logs the
            // stored path.
            if (!l->target) ctx.Error("listener " + l->kind + "." + l->method + ": unresolved target " + ref.dump());
            add(*l);
        });
    }
    return true;
}

}  // namespace eng
