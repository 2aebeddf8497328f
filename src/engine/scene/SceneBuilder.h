#pragma once
// Builds objects from scene and template files.
//
//   {"objects": [{"name": "Canvas", "tag": "Untagged", "layer": "UI" or 5,
//                 "active": true, "position": [x, y, z], "rotation": [ex, ey, ez],
//                 "scale": [x, y, z],
//                 "components": [{"kind": "Camera", "enabled": true, "fieldOfView": 60}],
//                 "children": [...]},
//                {"template": "Vfx/Boom_effect", "name": ..., "position": ...}]}
//
// Position, rotation (Euler degrees) and scale are local. A build makes the whole
// tree first with no calls, sets fields, resolves references (paths from a root
// object of the file, "Canvas/Hit_bars/1"), and only then gives creation and
// enable calls, parent before children, objects in file order. Everything wrong
// in a file is one log line naming the file and the object path; the rest of the
// file still loads.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace eng {

struct BuildScope;  // how references of one file resolve (SceneBuilder.cpp)
struct Template;

class SceneBuilder : public FieldContext {
public:
    using Json = nlohmann::json;
    using Document = std::shared_ptr<const Json>;

    // `file` names the source in log lines ("scenes/Level_1.json").
    explicit SceneBuilder(std::string file);
    ~SceneBuilder() override;
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Counts errors without logging them.
    void SetQuiet(bool quiet) { ctx_.quiet = quiet; }

    // Reads and parses a JSON file: null plus one error line naming `displayName`
    // when it is missing or malformed (with `why`, the line goes there instead).
    static Document ReadDocument(const std::filesystem::path& file, const std::string& displayName,
                                 std::string* why = nullptr);

    // Builds the objects of a scene document into the active scene and gives them
    // their calls. Returns the roots in file order.
    std::vector<GameObject*> BuildScene(const Document& doc);
    // Builds an instance of a template under parent. With a pose the root is
    // placed there in world space before its creation calls.
    GameObject* BuildTemplate(const Template& t, Transform* parent,
                              const Vector3* position = nullptr,
                              const Quaternion* rotation = nullptr);
    // Copies a live object tree (Instantiate(const GameObject*, Transform*)): names,
    // tags, layers, active flags and local poses as they are now; components are
    // built again from the file nodes the objects came from, so values changed at
    // run time and components added in code are not copied (objects made in code
    // are copied without components, with a warning). References into the copied
    // tree point into the copy, others to the same objects as the original's.
    GameObject* Clone(const GameObject* original, Transform* parent);

    int errors() const { return errors_; }

    // FieldContext.
    void Defer(std::function<void()> fn) override;
    GameObject* ResolveObject(const Json& ref) override;
    void Error(const std::string& message) override;

private:
    struct Context {
        std::shared_ptr<const BuildScope> scope;
        std::string objectPath;  // inside the scope's file
        std::string member;      // "Kind.field" while a field is read
        bool quiet = false;      // a template's problems are logged by its first instance
    };

    GameObject* BuildObject(const Json& node, Transform* parent, const std::string& parentPath,
                            size_t index, const Document& doc,
                            const std::shared_ptr<BuildScope>& scope, int depth,
                            std::string* rootName);
    GameObject* BuildInstance(const Json& node, Transform* parent, const std::string& parentPath,
                              size_t index, int depth, std::string* rootName);
    GameObject* BuildTemplateRoot(const Template& t, Transform* parent, int depth);
    void ApplyObjectMembers(const Json& node, GameObject* go, bool instance);
    void BuildComponents(GameObject* go, const Json& list, bool onExisting = false);
    GameObject* NewObject(const std::string& name, Transform* parent);
    void Finish();
    void ErrorAt(const std::string& objectPath, const std::string& message);

    std::string file_;
    int errors_ = 0;
    Context ctx_;
    std::vector<Ref<GameObject>> built_;  // pre-order, the order of creation calls
    std::vector<std::function<void()>> deferred_;
    std::vector<std::string> templateStack_;
};

}  // namespace eng
