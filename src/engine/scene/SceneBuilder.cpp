/*
 * Builds live objects in the current world from scene files, templates or existing objects, in two
 * phases. The first creates objects and sets their members and components, while references to
 * other objects are put off through Defer. Finish is the second: it resolves those references and
 * then makes the creation and enable calls, so it must come last. The context ctx_ travels along
 * and says which file, object and field is being read, both for log lines and for resolving paths.
 * The node behind each built object is remembered per world, which is what lets Clone build its
 * components again.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/ObjectPath.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

// How the references of one file resolve: paths whose first part names a root
// object of the file.
struct BuildScope {
    virtual ~BuildScope() = default;
    // Gives nullptr when the path names nothing; reporting that is left to the caller.
    virtual GameObject* Resolve(std::string_view path) const = 0;
    // Shown at the start of log lines for problems met in this scope.
    std::string file;
};

namespace {

using Json = SceneBuilder::Json;

constexpr int kMaxDepth = 64;  // nesting of children, templates included
// Counts template files open inside one another, whatever the depth of the objects in them.
constexpr size_t kMaxTemplateNesting = 16;

// Splits "Car/Body/Wheel" into "Car" and "Body/Wheel"; without a slash the second part is empty.
// Both views point into the argument's text.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// An empty rest means the root itself, so the path "Car" finds the root named Car.
GameObject* FindBelow(GameObject* root, std::string_view rest) {
    if (!root) return nullptr;
    if (rest.empty()) return root;
    Transform* t = root->transform()->Find(rest);
    return t ? t->gameObject() : nullptr;
}

// The roots of one scene or template file, by the names the file gives them.
struct FileScope : BuildScope {
    // Each root is added only after it has been built, so a lookup made during building could miss
    // it. This is why references wait for Finish.
    std::vector<std::pair<std::string, Ref<GameObject>>> roots;
    GameObject* Resolve(std::string_view path) const override {
        auto [first, rest] = SplitFirst(path);
        if (first.empty()) return nullptr;
        // The first live root with the name decides: if rest is not found below it, a second root
        // of the same name is not tried.
        for (const auto& [name, ref] : roots)
            if (name == first && ref) return FindBelow(ref.get(), rest);
        return nullptr;
    }
};

// A copy's references: resolved as the original's were, then moved into the copy
// when they land inside the copied tree.
struct CloneScope : BuildScope {
    // The original's own scope. For a copy of a copy this is another CloneScope, so the mapping is
    // applied once per generation.
    std::shared_ptr<const BuildScope> base;
    Ref<GameObject> from;
    Ref<GameObject> to;
    GameObject* Resolve(std::string_view path) const override {
        GameObject* x = base ? base->Resolve(path) : nullptr;
        GameObject* f = from.get();
        GameObject* t = to.get();
        // Without both trees there is nothing to map between, so the original's target is used as
        // it is.
        if (!x || !f || !t) return x;
        std::vector<int> chain;
        const Transform* cur = x->transform();
        // Records sibling indices from the target up to the copied root. If the target is child 1
        // of a node that is child 0 of the root, chain is {1, 0}; read backwards below, it goes to
        // child 0 and then child 1 of the copy. A reference to the root itself gives an empty
        // chain and yields the copy's root. This relies on both trees having the same child order
        // when the reference is resolved.
        while (cur && cur != f->transform()) {
            chain.push_back(cur->GetSiblingIndex());
            cur = cur->parent();
        }
        if (!cur) return x;  // outside the copied tree: the same object
        Transform* mapped = t->transform();
        for (auto it = chain.rbegin(); it != chain.rend() && mapped; ++it)
            mapped = mapped->GetChild(*it);
        return mapped ? mapped->gameObject() : nullptr;
    }
};

// What is needed to build an object's components again. node points into doc, so the two have to
// be kept together.
struct Source {
    SceneBuilder::Document doc;
    const Json* node = nullptr;
    std::shared_ptr<const BuildScope> scope;
};

// The file node each built object came from, so a copy can be built again.
class SourceTable : public WorldService {
public:
    std::unordered_map<const GameObject*, Source> map;
    // Keys are plain addresses, so an entry must go with its object; otherwise a new object at the
    // same address could be taken for the old one. It also lets go of the document.
    void OnObjectDestroyed(GameObject* go) override { map.erase(go); }
};

SourceTable& Sources() {
    return World::Current().Service<SourceTable>();
}

// A short one-line form of a value for log lines, at most 60 bytes: 57 plus the dots. The replace
// handler keeps dump from throwing on invalid UTF-8.
std::string Brief(const Json& j) {
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// Names a node by its position when it has no usable name: "objects[2]" for a root,
// "Car/children[0]" below Car.
std::string ItemPath(const std::string& parentPath, size_t index) {
    return parentPath.empty() ? "objects[" + std::to_string(index) + "]"
                              : parentPath + "/children[" + std::to_string(index) + "]";
}

// Looks through the root objects of the whole current world, not just one file. Unlike FileScope,
// it goes on to the next root of the same name when rest is not found below the first.
GameObject* FindInScenes(std::string_view path) {
    auto [first, rest] = SplitFirst(path);
    if (first.empty()) return nullptr;
    for (GameObject* go : World::Current().objects())
        if (go && !go->destroyScheduled() && !go->transform()->parent() && go->name() == first)
            if (GameObject* found = FindBelow(go, rest)) return found;
    return nullptr;
}

}  // namespace

SceneBuilder::SceneBuilder(std::string file) : file_(std::move(file)) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Document SceneBuilder::ReadDocument(const std::filesystem::path& file,
                                                  const std::string& displayName,
                                                  std::string* why) {
    // With why given, the reason goes to the caller and nothing is logged; without it, the line is
    // logged here.
    auto fail = [&](const std::string& line) -> Document {
        if (why)
            *why = line;
        else
            Log::Error(line);
        return nullptr;
    };
    auto text = Files::ReadText(file);
    if (!text) return fail(displayName + ": cannot read the file");
    try {
        return std::make_shared<const Json>(Json::parse(*text));
    } catch (const Json::exception& e) {
        std::string what = e.what();
        if (size_t close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return fail(displayName + ": malformed JSON: " + what);
    }
}

// ---------------------------------------------------------------- errors

void SceneBuilder::Error(const std::string& message) {
    // Counted before the quiet test, so errors in a repeated template still add to the total.
    ++errors_;
    if (ctx_.quiet) return;
    // The parts add up to a line such as: resources/Car.json: object "Car/Body": Light.color:
    // cannot read "red". Empty parts are left out, and file_ stands in when no scope is set.
    std::string line = ctx_.scope ? ctx_.scope->file : file_;
    line += ": ";
    if (!ctx_.objectPath.empty()) line += "object \"" + ctx_.objectPath + "\": ";
    if (!ctx_.member.empty()) line += ctx_.member + ": ";
    Log::Error(line + message);
}

// For a node that has no context of its own yet: the path is swapped in for one message and then
// put back.
void SceneBuilder::ErrorAt(const std::string& objectPath, const std::string& message) {
    std::string saved = std::exchange(ctx_.objectPath, objectPath);
    Error(message);
    ctx_.objectPath = std::move(saved);
}

// ---------------------------------------------------------------- FieldContext

void SceneBuilder::Defer(std::function<void()> fn) {
    // The context is copied because ctx_ will have moved on by the time Finish runs fn. With the
    // copy, paths resolve in the file that holds them, and errors name the right object and field.
    deferred_.push_back([this, c = ctx_, fn = std::move(fn)] {
        Context saved = std::exchange(ctx_, c);
        fn();
        ctx_ = std::move(saved);
    });
}

// A plain text such as "Car/Body" is looked up in the current file's scope. The object form
// {"path": "Car/Body", "scene": true} searches the whole world; without a true "scene" it acts
// like the plain text. Nothing is logged when the result is nullptr.
GameObject* SceneBuilder::ResolveObject(const Json& ref) {
    std::string path;
    bool sceneWide = false;
    if (ref.is_string()) {
        path = ref.get<std::string>();
    } else if (ref.is_object()) {
        auto p = ref.find("path");
        if (p == ref.end() || !p->is_string()) return nullptr;
        path = p->get<std::string>();
        auto s = ref.find("scene");
        sceneWide = s != ref.end() && s->is_boolean() && s->get<bool>();
    } else {
        return nullptr;
    }
    if (sceneWide) return FindInScenes(path);
    return ctx_.scope ? ctx_.scope->Resolve(path) : nullptr;
}

// ---------------------------------------------------------------- building

GameObject* SceneBuilder::NewObject(const std::string& name, Transform* parent) {
    World& w = World::Current();
    Scene* scene =
        parent && parent->gameObject() ? parent->gameObject()->scene() : &w.activeScene();
    GameObject* go = w.NewObject(name, scene);
    // Stays set until Finish clears it, just before the object's first OnActiveChanged call.
    go->constructing_ = true;
    if (parent) go->transform()->SetParent(parent, false);
    // Objects are listed as they are made, so a parent stands before its children. Finish depends
    // on this order.
    built_.emplace_back(go);
    return go;
}

std::vector<GameObject*> SceneBuilder::BuildScene(const Document& doc) {
    // Held as Ref because the creation calls in Finish may destroy a root; those are left out of
    // the result.
    std::vector<Ref<GameObject>> roots;
    auto scope = std::make_shared<FileScope>();
    scope->file = file_;
    ctx_.scope = scope;
    ctx_.objectPath.clear();
    // A null doc is no error here: nothing is built and the result is empty.
    if (doc && !doc->is_object()) Error("a scene file is an object with an \"objects\" list");
    if (doc && doc->is_object()) {
        for (const auto& [key, value] : doc->items())
            if (key != "objects") Error("unknown member \"" + key + "\"");
        auto list = doc->find("objects");
        if (list == doc->end() || !list->is_array()) {
            Error("no \"objects\" list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                std::string rootName;
                GameObject* go = BuildObject((*list)[i], nullptr, "", i, doc, scope, 0, &rootName);
                // A bad entry costs only itself. The index still counts it, so messages give
                // positions as they are in the file.
                if (!go) continue;
                scope->roots.emplace_back(rootName, go);
                roots.emplace_back(go);
            }
        }
    }
    Finish();
    std::vector<GameObject*> out;
    for (auto& r : roots)
        if (r) out.push_back(r.get());
    return out;
}

GameObject* SceneBuilder::BuildTemplate(const Template& t, Transform* parent,
                                        const Vector3* position, const Quaternion* rotation) {
    Ref<GameObject> root = BuildTemplateRoot(t, parent, 0);
    if (root) {
        // Applied after the root's own members and before Finish, so creation calls already see
        // the final pose. A null pointer leaves that part of the template's pose as it is.
        if (position) root->transform()->SetPosition(*position);
        if (rotation) root->transform()->SetRotation(*rotation);
    }
    Finish();
    return root.get();
}

// Gives the template a scope of its own, so its references see its own root and not the names of
// the file around it. It does not call Finish; the outermost build does that for all nested
// templates at once.
GameObject* SceneBuilder::BuildTemplateRoot(const Template& t, Transform* parent, int depth) {
    if (!t.root) return nullptr;
    auto scope = std::make_shared<FileScope>();
    scope->file = t.file;
    Context saved = ctx_;
    ctx_.scope = scope;
    ctx_.objectPath.clear();
    // Has to be worked out before reported is set, or the first instance would be silent too. A
    // template inside a quiet one stays quiet.
    ctx_.quiet = ctx_.quiet || t.reported;
    t.reported = true;
    // Lists the templates being built right now, for the check in BuildInstance. It is popped once
    // the build is done, so using one template twice side by side is allowed.
    templateStack_.push_back(t.path);
    std::string rootName;
    GameObject* go = BuildObject(*t.root, parent, "", 0, t.document, scope, depth, &rootName);
    templateStack_.pop_back();
    if (go) scope->roots.emplace_back(rootName, go);
    // Brings back the outer file's scope and path, which an instance's own members are read with.
    ctx_ = std::move(saved);
    return go;
}

// Builds one node and everything below it, in the order members, components, children. Returns
// nullptr when the node gives no object. rootName, passed for roots only, receives the name under
// which the file's references find the root.
GameObject* SceneBuilder::BuildObject(const Json& node, Transform* parent,
                                      const std::string& parentPath, size_t index,
                                      const Document& doc, const std::shared_ptr<BuildScope>& scope,
                                      int depth, std::string* rootName) {
    if (!node.is_object()) {
        ErrorAt(ItemPath(parentPath, index), "not an object");
        return nullptr;
    }
    if (node.contains("template"))
        return BuildInstance(node, parent, parentPath, index, depth, rootName);
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            ErrorAt(ItemPath(parentPath, index), "name is not a text");
    }
    if (rootName) *rootName = name;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* go = NewObject(name, parent);
    // &node stays valid because the Source also holds doc, the document it lies in.
    Sources().map[go] = Source{doc, &node, scope};
    Context saved = ctx_;
    ctx_.scope = scope;
    ctx_.objectPath = path;
    ApplyObjectMembers(node, go, false);
    if (auto it = node.find("components"); it != node.end()) BuildComponents(go, *it);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            // The object itself is kept; only its children are lost.
            Error("children is not a list");
        } else if (depth >= kMaxDepth && !it->empty()) {
            Error("children nested deeper than " + std::to_string(kMaxDepth) +
                  " levels are left out");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                BuildObject((*it)[i], go->transform(), path, i, doc, scope, depth + 1, nullptr);
        }
    }
    ctx_ = std::move(saved);
    return go;
}

// Builds the template's tree in place of the node, then applies the node's own members on top. Any
// failure is reported against the file holding the node, and nothing is built.
GameObject* SceneBuilder::BuildInstance(const Json& node, Transform* parent,
                                        const std::string& parentPath, size_t index, int depth,
                                        std::string* rootName) {
    auto join = [&](const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    };
    const Json& ref = node["template"];
    auto nameIt = node.find("name");
    const bool renamed = nameIt != node.end() && nameIt->is_string();
    // The template's name is not known until it is loaded, so until then an unnamed instance is
    // reported by its position.
    std::string label = renamed ? join(nameIt->get<std::string>()) : ItemPath(parentPath, index);
    if (!ref.is_string()) {
        ErrorAt(label, "template is not a resource path");
        return nullptr;
    }
    const std::string tpath = ref.get<std::string>();
    std::string why;
    auto t = Resources::LoadTemplate(tpath, why);
    if (!t) {
        ErrorAt(label, why);
        return nullptr;
    }
    if (!renamed) label = join(t->name);
    // If A holds B and B holds A, the stack is A, B when A comes up again, and it is refused.
    // Without this test the build would go on until one of the limits stopped it.
    if (std::find(templateStack_.begin(), templateStack_.end(), t->path) != templateStack_.end() ||
        templateStack_.size() >= kMaxTemplateNesting || depth >= kMaxDepth) {
        ErrorAt(label, "template \"" + tpath + "\" contains itself or is nested too deep");
        return nullptr;
    }
    // depth is passed on unchanged because the template's root takes the place of this node rather
    // than sitting below it.
    GameObject* go = BuildTemplateRoot(*t, parent, depth);
    if (!go) return nullptr;
    // Members of the instance override the template root's.
    Context saved = ctx_;
    // From here on errors and references belong to the outer file, not to the template.
    ctx_.objectPath = label;
    if (renamed)
        go->SetName(nameIt->get<std::string>());
    else if (nameIt != node.end())
        Error("name is not a text");
    // The outer file refers to the instance by its final name, after any renaming.
    if (rootName) *rootName = go->name();
    ApplyObjectMembers(node, go, true);
    // An instance's components set fields of the template's component of that kind
    // (the first one), so one template serves many placements.
    if (auto it = node.find("components"); it != node.end()) BuildComponents(go, *it, true);
    ctx_ = std::move(saved);
    return go;
}

// A value that cannot be used is reported and skipped, leaving what was there before: the default
// for a new object, or the template's value for an instance.
void SceneBuilder::ApplyObjectMembers(const Json& node, GameObject* go, bool instance) {
    Transform* t = go->transform();
    for (const auto& [key, value] : node.items()) {
        if (key == "name") continue;
        if (key == "tag") {
            if (value.is_string())
                go->SetTag(value.get<std::string>());
            else
                Error("tag is not a text");
        } else if (key == "layer") {
            // Stays -1 for an unknown name or a bad number, and the object then keeps its layer.
            int layer = -1;
            if (value.is_string()) {
                layer = Settings::Get().LayerIndex(value.get<std::string>());
                if (layer < 0) Error("unknown layer \"" + value.get<std::string>() + "\"");
            } else if (value.is_number_integer() && value.get<int64_t>() >= 0 &&
                       value.get<int64_t>() < 32) {
                layer = value.get<int>();
            } else {
                Error("layer " + Brief(value) + " is not a layer name or a number 0..31");
            }
            if (layer >= 0) go->SetLayer(layer);
        } else if (key == "active") {
            if (value.is_boolean())
                go->SetActive(value.get<bool>());
            else
                Error("active is not true or false");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Vector3 v;
            // Fills x, y and z through a pointer to x, so the three must lie next to each other in
            // Vector3.
            if (!ReadFloats(value, &v.x, 3)) {
                Error(key + " " + Brief(value) + " is not three numbers");
            } else if (key == "position") {
                t->SetLocalPosition(v);
            } else if (key == "rotation") {
                t->SetLocalEulerAngles(v);
            } else {
                t->SetLocalScale(v);
            }
        } else if (key == "components" || (instance ? key == "template" : key == "children")) {
            continue;
        } else {
            Error("unknown member \"" + key + "\"");
        }
    }
}

// Adds the listed components to go. With onExisting, an entry first looks for a component of its
// kind and changes that one, and adds a new one only if there is none; two entries of one kind
// then both set the first component.
void SceneBuilder::BuildComponents(GameObject* go, const Json& list, bool onExisting) {
    if (!list.is_array()) {
        Error("components is not a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        auto kindIt = c.is_object() ? c.find("kind") : c.end();
        if (!c.is_object() || kindIt == c.end() || !kindIt->is_string()) {
            Error(where + " is not an object with a \"kind\"");
            continue;
        }
        const std::string kind = kindIt->get<std::string>();
        const ComponentKind* info = ComponentRegistry::Find(kind);
        if (!info || !info->create) {
            Error("unknown component kind \"" + kind + "\"");
            continue;
        }
        Component* comp = nullptr;
        if (onExisting) {
            for (const auto& have : go->components())
                if (have && kind == have->KindName()) {
                    comp = have.get();
                    break;
                }
        }
        if (!comp) comp = go->AddComponentByKind(kind);
        if (!comp) continue;
        for (const auto& [key, value] : c.items()) {
            if (key == "kind") continue;
            // Kept in the context while one field is read, so messages and deferred references
            // carry a label such as "Light.range".
            ctx_.member = kind + "." + key;
            if (key == "enabled") {
                if (value.is_boolean())
                    comp->SetEnabled(value.get<bool>());
                else
                    Error("is not true or false");
            } else if (const FieldInfo* f = info->FindField(key); !f) {
                Error("unknown field");
            } else {
                bool ok = false;
                try {
                    // The builder passes itself as the field context, through which a reader can
                    // report errors or defer a reference.
                    ok = f->read(*comp, value, *this);
                } catch (const Json::exception&) {
                    ok = false;
                }
                if (!ok) Error("cannot read " + Brief(value));
            }
            // Otherwise the label would stick to later errors that have nothing to do with this
            // field.
            ctx_.member.clear();
        }
    }
}

// Ends a build: all references first, then the calls into the objects, so that no creation call
// sees a reference still waiting.
void SceneBuilder::Finish() {
    // References, now that every object of the file exists.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        auto fn = std::move(deferred_[i]);
        try {
            fn();
        } catch (const Json::exception& e) {
            // After a throw ctx_ still holds the deferred call's context, so this message names
            // the object and field concerned.
            Error(std::string("cannot read a reference: ") + e.what());
        }
    }
    deferred_.clear();
    // Creation and enable calls, parent before children, in file order.
    World& w = World::Current();
    // Taken out of the builder first, so built_ is already empty while the calls run.
    auto built = std::move(built_);
    built_.clear();
    for (const Ref<GameObject>& r : built) {
        GameObject* go = r.get();
        // A creation call of an earlier object may have destroyed this one.
        if (!go) continue;
        // Cleared one object at a time, so while a parent's call runs its children are still
        // marked. An inactive object is unmarked as well but gets no call here.
        go->constructing_ = false;
        if (go->activeInHierarchy_ && !go->destroyScheduled()) w.OnActiveChanged(go, true);
    }
}

// ---------------------------------------------------------------- copies

GameObject* SceneBuilder::Clone(const GameObject* original, Transform* parent) {
    if (!original || !IsAlive(original)) {
        Log::Error("Instantiate: no object to copy");
        return nullptr;
    }
    // The tree as it is now, before the copy could land inside it.
    struct Item {
        const GameObject* from;
        int parent;
    };
    // Collected level by level, with parent as an index into the same list and -1 for the root.
    std::vector<Item> items{{original, -1}};
    for (size_t i = 0; i < items.size(); ++i)
        for (Transform* c : items[i].from->transform()->children())
            if (c->gameObject()) items.push_back({c->gameObject(), static_cast<int>(i)});
    // Pre-order, so creation calls run parent first like a file build.
    std::vector<size_t> order;
    std::vector<std::vector<size_t>> kids(items.size());
    for (size_t i = 1; i < items.size(); ++i)
        kids[static_cast<size_t>(items[i].parent)].push_back(i);
    for (std::vector<size_t> stack{0}; !stack.empty();) {
        size_t i = stack.back();
        stack.pop_back();
        order.push_back(i);
        for (auto it = kids[i].rbegin(); it != kids[i].rend(); ++it) stack.push_back(*it);
    }

    SourceTable& table = Sources();
    // Indexed like items, not like order. Parents come first in order, so the parent's slot is
    // filled when a child needs it.
    std::vector<GameObject*> made(items.size(), nullptr);
    Ref<GameObject> root;
    std::vector<std::string> notCopied;
    for (size_t i : order) {
        const GameObject* from = items[i].from;
        Transform* p =
            items[i].parent < 0 ? parent : made[static_cast<size_t>(items[i].parent)]->transform();
        GameObject* to = NewObject(from->name(), p);
        made[i] = to;
        if (i == 0) root = to;
        to->SetTag(from->tag());
        to->SetLayer(from->layer());
        to->SetActive(from->activeSelf());
        Transform* ft = from->transform();
        Transform* tt = to->transform();
        // A copy without a parent takes the world pose, so it appears where the original is: local
        // (1,0,0) under a plain parent at (10,0,0) gives (11,0,0). In all other cases the local
        // pose is kept.
        if (i == 0 && !parent) {
            tt->SetLocalPosition(ft->position());
            tt->SetLocalRotation(ft->rotation());
        } else {
            tt->SetLocalPosition(ft->localPosition());
            tt->SetLocalRotation(ft->localRotation());
        }
        tt->SetLocalScale(ft->localScale());

        auto src = table.map.find(from);
        // An object made in code has no file node. Its copy keeps name, pose and flags, and is
        // mentioned in the warning only if the original holds more than one component.
        if (src == table.map.end()) {
            if (from->components().size() > 1) notCopied.push_back(ObjectPath(from));
            continue;
        }
        // Copied by value because inserting the new object below may rehash the table and
        // invalidate src.
        Source s = src->second;
        // Makes references that pointed inside the original tree point to the matching objects of
        // the copy; the rest stay as they were.
        auto scope = std::make_shared<CloneScope>();
        scope->file = s.scope ? s.scope->file : file_;
        scope->base = s.scope;
        scope->from = const_cast<GameObject*>(original);
        scope->to = root;
        // Recorded for the copy as well, so that it can be copied in turn.
        table.map[to] = Source{s.doc, s.node, scope};
        Context saved = ctx_;
        ctx_.scope = scope;
        ctx_.objectPath = ObjectPath(from);
        // Field values are those of the file, so changes made to the original's components since
        // it was built are not carried over.
        if (auto it = s.node->find("components"); it != s.node->end()) BuildComponents(to, *it);
        ctx_ = std::move(saved);
    }
    if (!notCopied.empty())
        Log::Warning(
            "Instantiate: \"" + notCopied.front() + "\"" +
            (notCopied.size() > 1 ? " and " + std::to_string(notCopied.size() - 1) + " more" : "") +
            " made in code: components not copied");
    Finish();
    // Gives nullptr if a creation call destroyed the copy during Finish.
    return root.get();
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // The label stands in for a file name in log lines. A null original gets a plain label here
    // and is reported by Clone.
    SceneBuilder builder(original ? "copy of \"" + ObjectPath(original) + "\""
                                  : std::string("copy"));
    return builder.Clone(original, parent);
}

}  // namespace eng
