#pragma once
// "Canvas/Panel/Button" for log lines about an object or a component's object.
#include <string>

namespace eng {
class Object;
class GameObject;

std::string ObjectPath(const GameObject* go);
// A component's object path, or an object's path; "?" for null.
std::string ObjectPath(const Object* obj);

}  // namespace eng
