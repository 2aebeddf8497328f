/*
 * Keeps property overrides in four maps, one per value type, written by the setters and read by
 * the getters. The maps are separate, so one name can hold a float and a colour at once, and the
 * Has methods tell a stored default from an unset name.
 */
#pragma once
// Per-renderer property overrides that leave the shared material untouched
// (a health bar's "_Fill" on one unit). Values are read back as set.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace eng {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view prop, float v) { floats_[std::string(prop)] = v; }
    void SetColor(std::string_view prop, const Color& c) { colors_[std::string(prop)] = c; }
    void SetVector(std::string_view prop, const Vector4& v) { vectors_[std::string(prop)] = v; }
    // A null texture still makes an entry: HasTexture is then true and isEmpty() false, though
    // GetTexture returns null.
    void SetTexture(std::string_view prop, std::shared_ptr<Texture> t) {
        textures_[std::string(prop)] = std::move(t);
    }

    // Unset values read 0, white, zero and null.
    float GetFloat(std::string_view prop) const;
    Color GetColor(std::string_view prop) const;
    Vector4 GetVector(std::string_view prop) const;
    std::shared_ptr<Texture> GetTexture(std::string_view prop) const;
    bool HasFloat(std::string_view prop) const { return floats_.find(prop) != floats_.end(); }
    bool HasColor(std::string_view prop) const { return colors_.find(prop) != colors_.end(); }
    bool HasVector(std::string_view prop) const { return vectors_.find(prop) != vectors_.end(); }
    bool HasTexture(std::string_view prop) const { return textures_.find(prop) != textures_.end(); }

    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty();
    }
    void Clear();

private:
    // std::less<> allows lookup by string_view without a temporary std::string; the setters do
    // build one for operator[].
    template <class V>
    using Props = std::map<std::string, V, std::less<>>;
    Props<float> floats_;
    Props<Color> colors_;
    Props<Vector4> vectors_;
    Props<std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
