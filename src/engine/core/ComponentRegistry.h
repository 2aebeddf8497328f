#pragma once
// Component kinds by name: a factory, the fields that scene and template files
// may set, and the methods that delayed calls, animation events and buttons call
// by name. Each kind registers once, next to its class:
//
//   TG_REGISTER_COMPONENT(GameManager, k) {
//       k.Field("shootDelay", &GameManager::shootDelay);
//       k.Method("TanksShootMashine", &GameManager::TanksShootMashine);
//   }
//
// and its class says TG_COMPONENT(GameManager) so instances know their kind.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

namespace eng {

// What a field reader may ask of the file being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Runs after every object of the file exists (reference fields).
    virtual void Defer(std::function<void()> fn) = 0;
    // A reference to an object of the file: a path from the file's root
    // ("Canvas/Hit_bars/1"), or {"path": ..., "scene": true} for a scene-wide path.
    virtual GameObject* ResolveObject(const nlohmann::json& ref) = 0;
    virtual void Error(const std::string& message) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static bool Read(const nlohmann::json&, T&, FieldContext&)

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentKind {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::string baseName;  // fields and methods of this registered kind are inherited

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

class ComponentRegistry {
public:
    static ComponentKind& Add(std::string name);
    static const ComponentKind* Find(std::string_view name);
    static std::vector<std::string> Names();
};

template <class T>
class KindBuilder {
public:
    explicit KindBuilder(ComponentKind& k) : kind_(k) {}

    template <class C, class F> KindBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        kind_.fields[name] = FieldInfo{name, [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                                           return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
                                       }};
        return *this;
    }
    // A field with a custom reader.
    KindBuilder& FieldFn(std::string name, std::function<bool(T&, const nlohmann::json&, FieldContext&)> fn) {
        kind_.fields[name] = FieldInfo{name, [fn](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                                           return fn(static_cast<T&>(c), j, ctx);
                                       }};
        return *this;
    }
    template <class C> KindBuilder& Method(std::string name, void (C::*fn)()) {
        kind_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class C, class A> KindBuilder& Method(std::string name, void (C::*fn)(A)) {
        kind_.methods[name] = MethodInfo{name, [fn](Component& c, const MethodArg& a) {
                                             using Arg = std::decay_t<A>;
                                             T& self = static_cast<T&>(c);
                                             if constexpr (std::is_same_v<Arg, int>) (self.*fn)(a.AsInt());
                                             else if constexpr (std::is_same_v<Arg, float>) (self.*fn)(a.AsFloat());
                                             else if constexpr (std::is_same_v<Arg, bool>) (self.*fn)(a.AsInt() != 0);
                                             else if constexpr (std::is_same_v<Arg, std::string>) (self.*fn)(a.AsString());
                                             else if constexpr (std::is_same_v<Arg, MethodArg>) (self.*fn)(a);
                                             else static_assert(sizeof(Arg) == 0, "unsupported named-method argument");
                                         }};
        return *this;
    }
    // Inherit the fields and methods of a registered base kind.
    KindBuilder& Base(std::string_view baseKind) {
        kind_.baseName = std::string(baseKind);
        return *this;
    }

private:
    ComponentKind& kind_;
};

namespace detail {
template <class T> struct KindRegistrar {
    KindRegistrar(const char* name, void (*describe)(KindBuilder<T>&)) {
        ComponentKind& k = ComponentRegistry::Add(name);
        k.create = [] { return std::unique_ptr<Component>(new T()); };
        KindBuilder<T> b(k);
        if (describe) describe(b);
    }
};
}  // namespace detail

// --- field codecs for the common types (more live next to their types) ---

// Numbers that do not fit the field's type are refused rather than converted
// (an out-of-range conversion is undefined behaviour).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext&) {
        using L = std::numeric_limits<T>;
        if constexpr (L::is_integer) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<uint64_t>();
                if (!std::in_range<T>(v)) return false;
                out = static_cast<T>(v);
            } else if (j.is_number_integer()) {
                const auto v = j.get<int64_t>();
                if (!std::in_range<T>(v)) return false;
                out = static_cast<T>(v);
            } else if (j.is_number_float()) {
                const double v = j.get<double>();  // truncated toward zero
                if (!(v > static_cast<double>(L::lowest()) - 1.0 && v < static_cast<double>(L::max()) + 1.0))
                    return false;
                out = static_cast<T>(v);
            } else {
                return false;
            }
        } else {
            if (!j.is_number()) return false;
            const double v = j.get<double>();
            if (!(std::fabs(v) <= static_cast<double>(L::max()))) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
};
template <> struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext&) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int>() != 0;
        else return false;
        return true;
    }
};
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext&) {
        if (!j.is_number_integer()) return false;
        out = static_cast<T>(j.get<int>());
        return true;
    }
};
template <> struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext&) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
bool ReadFloats(const nlohmann::json& j, float* out, int n);
template <> struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, FieldContext&) { return ReadFloats(j, &v.x, 2); }
};
template <> struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, FieldContext&) { return ReadFloats(j, &v.x, 3); }
};
template <> struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& v, FieldContext&) { return ReadFloats(j, &v.x, 4); }
};
template <> struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& c, FieldContext&) {
        c.a = 1;
        if (j.is_array() && j.size() == 3) return ReadFloats(j, &c.r, 3);
        return ReadFloats(j, &c.r, 4);
    }
};
// Quaternions are written as Euler angles [x, y, z] in degrees.
template <> struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& q, FieldContext&) {
        Vector3 e;
        if (!ReadFloats(j, &e.x, 3)) return false;
        q = Quaternion::Euler(e);
        return true;
    }
};
template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) return false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
        return true;
    }
};

// References to objects and components are resolved once the whole file exists.
// The value is a path (see FieldContext::ResolveObject) or null.
template <class T> struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string() && !j.is_object()) return false;
        ctx.Defer([j, &out, &ctx] {
            GameObject* go = ctx.ResolveObject(j);
            if (!go) {
                ctx.Error("unresolved reference " + j.dump());
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) ctx.Error("object " + j.dump() + " has no component of the referenced kind");
                out = c;
            }
        });
        return true;
    }
};

}  // namespace eng

#define TG_COMPONENT(Class) \
public:                     \
    const char* KindName() const override { return #Class; }

#define TG_REGISTER_COMPONENT(Class, builder)                                                      \
    static void tg_describe_##Class(::eng::KindBuilder<Class>& builder);                           \
    static ::eng::detail::KindRegistrar<Class> tg_registrar_##Class(#Class, &tg_describe_##Class); \
    static void tg_describe_##Class([[maybe_unused]] ::eng::KindBuilder<Class>& builder)
