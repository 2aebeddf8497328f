#pragma once
// Object templates and text assets by resource path ("Vfx/Boom_effect"), read from
// <assets>/resources. A template file has the shape of a scene file with exactly
// one root object ({"objects": [{...}]} or {"object": {...}}); an instance is a
// fresh copy of its objects, named as the template's root. Templates are parsed
// once per world and shared. A path that leaves the resources folder ("..",
// absolute) is refused like a missing one: nullptr and one log line.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;
class Transform;

struct Template {
    std::string name;  // the root object's name, also each instance's name
    std::string path;  // resource path, "Vfx/Boom_effect"
    std::string file;  // for log lines, "resources/Vfx/Boom_effect.json"
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* root = nullptr;  // the root object's node in document
    // Problems inside the template are logged by its first instance only.
    mutable bool reported = false;
};

struct TextAsset {
    std::string name;  // last part of the path, "GameConfig"
    std::string text;  // without a byte-order mark
};

class Resources {
public:
    // The template, or nullptr with one log line.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // As LoadTemplate without the log line; `why` gets the reason.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path, std::string& why);
    // Every template under the folder (subfolders too), ordered by resource path.
    // JSON files of other asset kinds there are skipped.
    static std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);
    // <path>.json, .txt or .csv (first found), or nullptr with one log line.
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);

    // A relative path that stays inside its folder: parts separated by '/', none
    // empty, "." or "..", no backslash, not absolute.
    static bool IsSafePath(std::string_view path);
};

// A new copy of the template under parent (the root keeps its local pose there).
GameObject* Instantiate(const std::shared_ptr<const Template>& original,
                        Transform* parent = nullptr);
// A new copy with its root at a world position and rotation.
GameObject* Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Template fields in scene files hold a resource path (or null).
template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Template>& out,
                     FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        std::string why;
        out = Resources::LoadTemplate(j.get<std::string>(), why);
        if (!out) ctx.Error(why);
        return true;
    }
};

}  // namespace eng
