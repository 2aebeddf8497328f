/*
 * Creates objects, gives them components, keeps their active state in step with their parents and
 * searches the current world's objects. activeInHierarchy_ caches the combined state of an object
 * and its ancestors, so the searches test one flag instead of climbing. SetActive changes an
 * object's own flag and then refreshes the cache down the tree, telling the World about objects
 * whose combined state changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace eng {

GameObject::GameObject(std::string name) { name_ = std::move(name); }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Current();
    GameObject* go = w.NewObject(std::move(name), &w.activeScene());
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

// Takes ownership. The back pointer and kind number are set before the World hears of the
// component, so it can use both. The raw pointer is taken first because the move empties c; it
// stays valid when the vector grows, since only the owning pointers move.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->kindIndex_ = KindIndex::Of(typeid(*raw));
    components_.push_back(std::move(c));
    World::Current().OnComponentAttached(raw);
}

// Returns null when the kind is unknown or has no factory.
Component* GameObject::AddComponentByKind(std::string_view kind) {
    const ComponentKind* k = ComponentRegistry::Find(kind);
    if (!k || !k->create) return nullptr;
    auto c = k->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->children())
        if (c->gameObject()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActiveInHierarchy();
}

// An object is active only if its own flag and its parent's cached state are both on: with the
// parent off and activeSelf_ true, the result is false. Parents must therefore be refreshed before
// their children.
void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    bool should = activeSelf_ && (!p || !p->gameObject() || p->gameObject()->activeInHierarchy_);
    bool changed = should != activeInHierarchy_;
    activeInHierarchy_ = should;
    // The new state is stored first, so code run by this call sees it on this object, while the
    // children still hold their old state.
    if (changed && !constructing_) World::Current().OnActiveChanged(this, should);
    // Children are visited even when this object did not change.
    auto kids = transform_->children();
    for (Transform* c : kids)
        if (c->gameObject() && IsAlive(c->gameObject())) c->gameObject()->RefreshActiveInHierarchy();
}

// Visits this object, then its descendants, until fn returns false. Without includeInactive, an
// inactive object hides its whole subtree.
void GameObject::ForEachInChildren(bool includeInactive, const std::function<bool(const GameObject*)>& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!fn(this)) return;
    std::vector<const Transform*> stack;
    // Depth-first in child order.
    struct Walker {
        bool includeInactive;
        const std::function<bool(const GameObject*)>& fn;
        bool Walk(const Transform* t) {
            for (Transform* c : t->children()) {
                const GameObject* go = c->gameObject();
                if (!go) continue;
                if (!includeInactive && !go->activeInHierarchy()) continue;
                if (!fn(go)) return false;
                // Passes a stop up through every level, so no later sibling is visited.
                if (!Walk(c)) return false;
            }
            return true;
        }
    } walker{includeInactive, fn};
    walker.Walk(transform_);
}

// The first path part is matched against every active object, the rest below it. "/Canvas/Bar"
// gives rooted = true, first = "Canvas" and rest = "Bar"; without the leading slash, a Canvas at
// any depth may match.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!World::HasCurrent()) return nullptr;
    std::string_view path = nameOrPath;
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* go : World::Current().objects()) {
        if (!go || !go->activeInHierarchy_ || go->destroyScheduled() || go->name_ != first) continue;
        if (rooted && go->transform_->parent()) continue;
        if (rest.empty()) return go;
        Transform* t = go->transform_->Find(rest);
        // A miss here moves on to the next object with the same first name, so one lacking the
        // path does not hide another that has it.
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

// With several matches, the first in the world's object order is returned; objects scheduled for
// destruction are passed over.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (!World::HasCurrent()) return nullptr;
    for (GameObject* go : World::Current().objects())
        if (go && go->activeInHierarchy_ && !go->destroyScheduled() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (!World::HasCurrent()) return out;
    for (GameObject* go : World::Current().objects())
        if (go && go->activeInHierarchy_ && !go->destroyScheduled() && go->tag_ == tag) out.push_back(go);
    return out;
}

const std::vector<GameObject*>& AllObjects() {
    // Static, so the returned reference stays valid when there is no world.
    static const std::vector<GameObject*> none;
    return World::HasCurrent() ? World::Current().objects() : none;
}

// Accepts an object or a component, which stands for its object; anything else, null included, is
// ignored. The root is what moves, so passing a grandchild keeps its whole tree.
void DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    World::Current().MoveToPersistent(go->transform()->root()->gameObject());
}

}  // namespace eng
