/*
 * Stores a material's named properties and builds materials from JSON. Each kind of value has its
 * own map; setters go through Put and getters through Lookup, so an unset name reads as a fixed
 * default and reading adds no entry. LoadFromDescription starts from a default material and passes
 * accepted properties to the same setters, so a rejected one stays unset and the caller still gets
 * a material. The asset loader at the end plugs that function into loading by path.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/scene/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Texture2D.h"
#include "platform/Log.h"

namespace eng {

namespace {
// Returns a copy, so later changes to the map do not reach the caller. The maps compare with
// std::less<>, which lets find take the string_view without building a std::string.
template <class M, class V>
V Lookup(const M& m, std::string_view k, V def) {
    auto it = m.find(k);
    return it == m.end() ? def : it->second;
}
// Inserts or overwrites; a std::string key is built only when the name is new.
template <class M, class V>
void Put(M& m, std::string_view k, V v) {
    auto it = m.find(k);
    if (it == m.end())
        m.emplace(std::string(k), std::move(v));
    else
        it->second = std::move(v);
}
}  // namespace

// An empty shader name falls back to the default: Create("", "Wall") gives shader "Standard" and
// name "Wall".
std::shared_ptr<Material> Material::Create(std::string shader, std::string materialName) {
    auto m = std::make_shared<Material>();
    m->shaderName = shader.empty() ? kDefaultShader : std::move(shader);
    m->name = std::move(materialName);
    return m;
}

void Material::SetFloat(std::string_view p, float v) {
    Put(floats_, p, v);
}
float Material::GetFloat(std::string_view p) const {
    return Lookup(floats_, p, 0.0f);
}
void Material::SetColor(std::string_view p, const Color& c) {
    Put(colors_, p, c);
}
Color Material::GetColor(std::string_view p) const {
    return Lookup(colors_, p, Color::white());
}
void Material::SetVector(std::string_view p, const Vector4& v) {
    Put(vectors_, p, v);
}
Vector4 Material::GetVector(std::string_view p) const {
    return Lookup(vectors_, p, Vector4::zero());
}
// A null texture is stored too: GetTexture then reads the same as for an unset name, but
// HasProperty turns true.
void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> t) {
    Put(textures_, p, std::move(t));
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    return Lookup(textures_, p, std::shared_ptr<Texture>{});
}
void Material::SetTextureOffset(std::string_view p, const Vector2& v) {
    Put(offsets_, p, v);
}
Vector2 Material::GetTextureOffset(std::string_view p) const {
    return Lookup(offsets_, p, Vector2::zero());
}
void Material::SetTextureScale(std::string_view p, const Vector2& v) {
    Put(scales_, p, v);
}
Vector2 Material::GetTextureScale(std::string_view p) const {
    return Lookup(scales_, p, Vector2::one());
}

// The maps are independent, so an offset alone is enough: after SetTextureOffset("_MainTex", v)
// this is true for "_MainTex" with no texture set.
bool Material::HasProperty(std::string_view p) const {
    return floats_.count(p) || colors_.count(p) || vectors_.count(p) || textures_.count(p) ||
           offsets_.count(p) || scales_.count(p);
}

// Replaces rather than merges: a property set here but not in other is gone afterwards. The render
// queue comes along too, and textures are shared, not duplicated. The assignment overwrites the
// name, hence the saved copy.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    std::string keep = name;
    *this = other;
    name = std::move(keep);
}

std::shared_ptr<Material> Material::LoadFromDescription(const nlohmann::json& j,
                                                        std::string_view source) {
    auto m = std::make_shared<Material>();
    // Stands as the name unless the description gives its own.
    m->name = std::string(source);
    if (!j.is_object()) {
        Log::Warning("material '" + std::string(source) +
                     "': description is not an object; default material used");
        return m;
    }
    AssetJson::Get(j, "name", m->name, source);
    AssetJson::Get(j, "shader", m->shaderName, source);
    AssetJson::Get(j, "renderQueue", m->renderQueue, source);
    // Used by "mainTexture" and by the "textures" table. On failure it returns before SetTexture,
    // so the property keeps whatever it had.
    auto texture = [&](const nlohmann::json& v, const std::string& prop) {
        if (!v.is_string()) return AssetJson::WrongType(source, prop, "a texture path");
        std::string why;
        auto t = Assets::TryLoad<Texture2D>(v.get<std::string>(), &why);
        if (!t) {
            Log::Warning("material '" + std::string(source) + "': texture '" +
                         v.get<std::string>() + "' for " + prop + " not loaded: " + why);
            return;
        }
        m->SetTexture(prop, std::move(t));
    };
    // The shorthand fields are applied before the tables, so "_Color" in "colors" or "_MainTex" in
    // "textures" wins over them.
    Color c;
    if (AssetJson::Get(j, "color", c, source)) m->SetColor(c);
    if (auto it = j.find("mainTexture"); it != j.end()) texture(*it, "_MainTex");

    // Each table maps property names to values of one type.
    auto table = [&](const char* key, auto&& each) {
        // An absent table is fine. A table of the wrong type is dropped whole, while a bad entry
        // inside one drops only itself.
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_object()) return AssetJson::WrongType(source, key, "an object of properties");
        for (auto& [prop, v] : it->items()) each(prop, v);
    };
    table("floats", [&](const std::string& prop, const nlohmann::json& v) {
        if (v.is_number())
            m->SetFloat(prop, v.get<float>());
        else
            AssetJson::WrongType(source, prop, "a number");
    });
    table("colors", [&](const std::string& prop, const nlohmann::json& v) {
        Color col;
        // AssetJson::Get reads a field of an object by key, so the bare value is wrapped in one.
        // The source gets the property appended, as in "lava._Tint", to tell entries apart in the
        // log.
        nlohmann::json wrap = {{"v", v}};
        if (AssetJson::Get(wrap, "v", col, std::string(source) + "." + prop))
            m->SetColor(prop, col);
    });
    table("vectors", [&](const std::string& prop, const nlohmann::json& v) {
        if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
            // Components not given stay 0: [1, 2] becomes (1, 2, 0, 0).
            float f[4] = {};
            if (ReadFloats(v, f, int(v.size())))
                return m->SetVector(prop, Vector4(f[0], f[1], f[2], f[3]));
        }
        AssetJson::WrongType(source, prop, "a vector [x, y(, z, w)]");
    });
    table("textures", [&](const std::string& prop, const nlohmann::json& v) { texture(v, prop); });
    table("textureOffsets", [&](const std::string& prop, const nlohmann::json& v) {
        Vector2 o;
        if (ReadFloats(v, &o.x, 2))
            m->SetTextureOffset(prop, o);
        else
            AssetJson::WrongType(source, prop, "an offset [x, y]");
    });
    table("textureScales", [&](const std::string& prop, const nlohmann::json& v) {
        Vector2 s;
        if (ReadFloats(v, &s.x, 2))
            m->SetTextureScale(prop, s);
        else
            AssetJson::WrongType(source, prop, "a scale [x, y]");
    });
    return m;
}

// LoadFromDescription never returns null, so bad fields show up in the log and not in why.
template <>
std::shared_ptr<Material> AssetLoader<Material>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<Material>(path, why, &Material::LoadFromDescription);
}

}  // namespace eng
