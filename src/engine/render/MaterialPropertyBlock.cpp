/*
 * Reads overrides back by name with a fixed default for an unset one, and empties the block.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace eng {

namespace {
// Takes the default by value and returns a copy, so a getter never adds an entry to the map.
template <class M, class V>
V Lookup(const M& m, std::string_view k, V def) {
    auto it = m.find(k);
    return it == m.end() ? def : it->second;
}
}  // namespace

float MaterialPropertyBlock::GetFloat(std::string_view p) const {
    return Lookup(floats_, p, 0.0f);
}
Color MaterialPropertyBlock::GetColor(std::string_view p) const {
    return Lookup(colors_, p, Color::white());
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view p) const {
    return Lookup(vectors_, p, Vector4::zero());
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view p) const {
    return Lookup(textures_, p, std::shared_ptr<Texture>{});
}

// Afterwards isEmpty() is true, and this block's references to its textures are released.
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace eng
