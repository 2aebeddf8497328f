#include "sniper/HandControllerBonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(HandControllerBonus, k) { k.Method("StopShoting", &HandControllerBonus::StopShoting); }

namespace {

eng::Animator* HandUnder(eng::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->Find(name);
    return t ? t->gameObject()->GetComponent<eng::Animator>() : nullptr;
}

}  // namespace

void HandControllerBonus::Awake() {
    eng::Transform* parent = transform()->parent();
    _leftHand = HandUnder(parent, "L_hand");
    _rightHand = HandUnder(parent, "R_hand");
}

void HandControllerBonus::StopShoting() {
    if (_leftHand) _leftHand->SetBool("shoting", false);
    if (_rightHand) _rightHand->SetBool("shoting", false);
}

}  // namespace tg
