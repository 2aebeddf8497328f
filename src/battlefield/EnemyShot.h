#pragma once
// Creating an enemy shot from its template. The projectile keeps a handle to
// the root of its own shot and removes that, so a template laid out
// differently can never make it remove anything outside the shot.
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"

namespace tg {

class EnemyShot {
public:
    // The shot root a projectile removes: the handle given at creation, else the
    // projectile's own object (never an ancestor it was not created with).
    static eng::GameObject* RootOf(const eng::Ref<eng::GameObject>& shotRoot, eng::GameObject* own) {
        return shotRoot ? shotRoot.get() : own;
    }

    // A copy of the template at a world pose under `parent`, with the shot root
    // handed to its projectile `P` (anywhere below the root). Null when the
    // template or its projectile is missing; the copy is then removed.
    template <class P>
    static P* Spawn(const std::shared_ptr<const eng::Template>& tmpl, const eng::Vector3& position,
                    const eng::Quaternion& rotation, eng::Transform* parent = nullptr) {
        if (!tmpl) return nullptr;
        eng::GameObject* root = eng::Instantiate(tmpl, position, rotation, parent);
        if (!root) return nullptr;
        P* p = root->GetComponentInChildren<P>(true);
        if (!p) {
            eng::Object::Destroy(root);
            return nullptr;
        }
        p->shotRoot = root;
        return p;
    }
    template <class P>
    static P* Spawn(std::string_view path, const eng::Vector3& position, const eng::Quaternion& rotation,
                    eng::Transform* parent = nullptr) {
        return Spawn<P>(eng::Resources::LoadTemplate(path), position, rotation, parent);
    }
};

}  // namespace tg
