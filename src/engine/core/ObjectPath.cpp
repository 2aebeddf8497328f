/*
 * Builds a slash-joined path by walking from the object up to its root and putting each parent's
 * name in front.
 */
#include "engine/core/ObjectPath.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

std::string ObjectPath(const GameObject* go) {
    if (!go) return "?";
    std::string path = go->name();
    for (Transform* p = go->transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

std::string ObjectPath(const Object* obj) {
    if (auto go = dynamic_cast<const GameObject*>(obj)) return ObjectPath(go);
    if (auto c = dynamic_cast<const Component*>(obj)) return ObjectPath(c->gameObject());
    // Null lands here too, since dynamic_cast of a null pointer gives null.
    return "?";
}

}  // namespace eng
