#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and its
// components. Owned by the world; game code keeps Ref<GameObject> handles.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KindIndex.h"
#include "engine/core/Object.h"

namespace eng {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object at the origin in the active scene (Awake/OnEnable
    // of added components run at once).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerStamp_;
        layer_ = layer;
    }
    // Sets the layer on this object and every descendant, inactive ones included.
    void SetLayerRecursively(int layer);
    // Moves on whenever any object's layer changes.
    static uint64_t layerStamp() { return layerStamp_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentByKind(std::string_view kind);  // null if the kind is unknown
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = KindIndex::Cast<T>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // GetComponents into the caller's vector (kept storage, no allocation once grown).
    template <class T> void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto p = KindIndex::Cast<T>(c.get())) out.push_back(p);
    }
    // First match going up from this object (this object first).
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // Depth-first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* ParentObject() const;

    // Lookup among active objects of every loaded scene (creation order).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;  // builds trees with constructing_ set
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActiveInHierarchy();
    void ForEachInChildren(bool includeInactive, const std::function<bool(const GameObject*)>& fn) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerStamp_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;  // position in the world's object list
};

// Free helpers in the style the game code reads best.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
void DontDestroyOnLoad(Object* obj);

// Every object of the loaded scenes in creation order (may hold nulls).
const std::vector<GameObject*>& AllObjects();

// All components of a kind in the loaded scenes, objects in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllObjects()) {
        if (!go || go->destroyScheduled() || (!includeInactive && !go->activeInHierarchy())) continue;
        go->AppendComponents(out);
    }
    return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllObjects()) {
        if (!go || go->destroyScheduled() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace eng

namespace eng {
template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->AppendComponents(out);
    }
    return out;
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInChildren(includeInactive, [&](const GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren(includeInactive, [&](const GameObject* go) {
        go->AppendComponents(out);
        return true;
    });
    return out;
}
}  // namespace eng

#include "engine/core/Transform.h"
