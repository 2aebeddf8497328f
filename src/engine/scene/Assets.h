#pragma once
// Assets by resource path ("Materials/Crash"), read from <assets>/resources:
//   Material                <path>.json  material description (Material.h)
//   Texture2D, Sprite       <path>.json  {"width", "height", ...} or a bare name string
//   Mesh                    <path>.obj, else <path>.json mesh description (Assets.cpp)
//   AudioClip               <path>.json  {"name", "length", "frequency"}
//   AudioMixer              <path>.json  {"groups": [...], "parameters": {name: value}}
//   AudioMixerGroup         "<mixer path>:<group path>" ("Audio/Mixer:Master/Music")
//   ShaderVariantCollection <path>.json  {"name", "shaders": [...]}
// Each asset is read once per world and shared by every user; a path that does not
// load is remembered, logged once, and gives nullptr afterwards too.
// Scene files name assets by resource path: fields of type std::shared_ptr<Kind>
// read a string (or null) through the FieldCodec below; a missing asset is
// reported through the file's context (file and object path) and leaves null.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace eng {

class Material;
class Texture2D;
class Sprite;
class Mesh;
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class ShaderVariantCollection;

// Reads one asset kind; specialised per kind (other folders may add kinds).
// Returns null and says why when the path does not give an asset.
template <class T>
struct AssetLoader {
    static std::shared_ptr<T> Load(std::string_view path, std::string& why);
};

template <class T>
inline constexpr bool kIsAsset = false;
template <>
inline constexpr bool kIsAsset<Material> = true;
template <>
inline constexpr bool kIsAsset<Texture2D> = true;
template <>
inline constexpr bool kIsAsset<Sprite> = true;
template <>
inline constexpr bool kIsAsset<Mesh> = true;
template <>
inline constexpr bool kIsAsset<AudioClip> = true;
template <>
inline constexpr bool kIsAsset<AudioMixer> = true;
template <>
inline constexpr bool kIsAsset<AudioMixerGroup> = true;
template <>
inline constexpr bool kIsAsset<ShaderVariantCollection> = true;

// The kinds the engine reads; each is defined beside its kind (render/, audio/).
template <>
std::shared_ptr<Material> AssetLoader<Material>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<Texture2D> AssetLoader<Texture2D>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<Mesh> AssetLoader<Mesh>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<AudioMixer> AssetLoader<AudioMixer>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<AudioMixerGroup> AssetLoader<AudioMixerGroup>::Load(std::string_view, std::string&);
template <>
std::shared_ptr<ShaderVariantCollection> AssetLoader<ShaderVariantCollection>::Load(
    std::string_view, std::string&);

class Assets {
public:
    // The asset, or nullptr with one log line (the first time) naming the path.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, true, &Erase<T>, nullptr));
    }
    // As Load without the log line; `why` gets the reason when it fails.
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view path, std::string* why = nullptr) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, false, &Erase<T>, why));
    }
    // Puts an asset under a path (generated content, tests); replaces a cached one.
    template <class T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        AddErased(typeid(T), path, std::move(asset));
    }
    // Drops the asset from the cache (the next Load reads the file again); users
    // that still hold it keep it.
    static void Unload(const std::shared_ptr<void>& asset);
    // Forgets every cached asset of the current world.
    static void ClearCache();

    // <assets folder>/resources.
    static std::filesystem::path ResourcesFolder();
    // The file of a resource path with the given extension (".json").
    static std::filesystem::path FileFor(std::string_view path, std::string_view extension);
    // Reads and parses <path>.json; nullopt with `why` set when missing or malformed.
    static std::optional<nlohmann::json> ReadJson(std::string_view path, std::string& why);
    // "Materials/Crash" -> "Crash".
    static std::string Stem(std::string_view path);
    // Reads <path>.json through build(json, path) and names the asset after its file unless
    // it names itself; for the kinds' own loaders.
    template <class T, class Fn>
    static std::shared_ptr<T> FromJson(std::string_view path, std::string& why, Fn build) {
        auto j = ReadJson(path, why);
        if (!j) return nullptr;
        std::shared_ptr<T> asset = build(*j, path);
        if (asset && !(j->is_object() && j->contains("name"))) asset->name = Stem(path);
        if (!asset && why.empty()) why = "description gives no asset";
        return asset;
    }

private:
    using Loader = std::shared_ptr<void> (*)(std::string_view, std::string&);
    template <class T>
    static std::shared_ptr<void> Erase(std::string_view p, std::string& why) {
        return AssetLoader<T>::Load(p, why);
    }
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool log,
                                            Loader loader, std::string* why);
    static void AddErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset);
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<kIsAsset<T>>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        std::string why;
        out = Assets::TryLoad<T>(j.get<std::string>(), &why);
        if (!out) ctx.Error("asset '" + j.get<std::string>() + "' not loaded: " + why);
        return true;
    }
};

}  // namespace eng
