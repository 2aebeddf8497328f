#pragma once
// Surface settings a renderer draws with: a shader name and named properties
// (floats, colours, vectors, textures with offset and scale). Renderers share
// a material through std::shared_ptr; a renderer's own copy comes from the copy
// constructor (Renderer::material()). Headless, this is state only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace eng {

class Material {
public:
    static constexpr const char* kDefaultShader = "Standard";
    static constexpr int kGeometryQueue = 2000;

    Material() = default;
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    // A new material of the given shader; pass another material's shaderName to
    // make one "from its shader" (no properties copied).
    static std::shared_ptr<Material> Create(std::string shaderName, std::string materialName = {});

    std::string name;
    std::string shaderName = kDefaultShader;
    int renderQueue = kGeometryQueue;

    // "_Color"; white when never set.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    // "_MainTex" and its offset and scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& v) { SetTextureScale("_MainTex", v); }

    // Named properties. Reading one that was never set gives the default a shader
    // would: 0, white, zero vector, no texture, offset (0, 0), scale (1, 1).
    void SetFloat(std::string_view prop, float v);
    float GetFloat(std::string_view prop) const;
    void SetColor(std::string_view prop, const Color& c);
    Color GetColor(std::string_view prop) const;
    void SetVector(std::string_view prop, const Vector4& v);
    Vector4 GetVector(std::string_view prop) const;
    void SetTexture(std::string_view prop, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view prop) const;
    void SetTextureOffset(std::string_view prop, const Vector2& v);
    Vector2 GetTextureOffset(std::string_view prop) const;
    void SetTextureScale(std::string_view prop, const Vector2& v);
    Vector2 GetTextureScale(std::string_view prop) const;
    // True once the property was set (by code or the material's description).
    bool HasProperty(std::string_view prop) const;

    // Takes every property of other (and its shader), keeping this name.
    void CopyPropertiesFromMaterial(const Material& other);

    // A description: {"name", "shader", "renderQueue", "color": [r,g,b,a],
    // "mainTexture": "<texture path>", "floats": {prop: n}, "colors": {prop: [..]},
    // "vectors": {prop: [..]}, "textures": {prop: "<texture path>"},
    // "textureOffsets": {prop: [x,y]}, "textureScales": {prop: [x,y]}}.
    // Bad fields and missing textures are logged naming `source` and skipped.
    static std::shared_ptr<Material> LoadFromDescription(const nlohmann::json& j,
                                                         std::string_view source);

private:
    template <class V>
    using Props = std::map<std::string, V, std::less<>>;
    Props<float> floats_;
    Props<Color> colors_;
    Props<Vector4> vectors_;
    Props<std::shared_ptr<Texture>> textures_;
    Props<Vector2> offsets_;
    Props<Vector2> scales_;
};

}  // namespace eng
