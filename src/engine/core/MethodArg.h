#pragma once
// The optional argument of a named call (animation events and scene-bound
// buttons may pass a number, a text or an object).
#include <string>
#include <variant>

namespace eng {
class Object;

struct MethodArg {
    std::variant<std::monostate, int, float, std::string, Object*> value;
    MethodArg() = default;
    MethodArg(int v) : value(v) {}
    MethodArg(float v) : value(v) {}
    MethodArg(std::string v) : value(std::move(v)) {}
    MethodArg(const char* v) : value(std::string(v)) {}
    MethodArg(Object* v) : value(v) {}
    bool empty() const { return value.index() == 0; }
    int AsInt() const {
        if (auto p = std::get_if<int>(&value)) return *p;
        if (auto f = std::get_if<float>(&value)) return static_cast<int>(*f);
        return 0;
    }
    float AsFloat() const {
        if (auto p = std::get_if<float>(&value)) return *p;
        if (auto i = std::get_if<int>(&value)) return static_cast<float>(*i);
        return 0.0f;
    }
    std::string AsString() const {
        if (auto p = std::get_if<std::string>(&value)) return *p;
        return {};
    }
    Object* AsObject() const {
        if (auto p = std::get_if<Object*>(&value)) return *p;
        return nullptr;
    }
};
}  // namespace eng
