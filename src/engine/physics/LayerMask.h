#pragma once
// Layer numbers and names (the project settings name the 32 layers) and bit masks
// built from names: LayerMask::AllBut({"ForNotBULLET", "MissCollider"}).
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
public:
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks pass as plain ints too
    constexpr operator int() const { return value; }  // NOLINT

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The bits of the named layers; an unknown name adds nothing and is logged.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Every layer except the named ones.
    static int AllBut(std::initializer_list<std::string_view> names) { return ~GetMask(names); }
};

}  // namespace eng
