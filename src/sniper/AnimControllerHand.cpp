/*
 * Turns the animation events of one hand into calls on the bonus hand controller, the revolver
 * camera and the hero. Both hands run the same code, and mainHeand decides which events a hand
 * passes on. Each handler calls Find first, so references missing at Start are looked up again
 * when an event arrives.
 */
#include "sniper/AnimControllerHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "hero/HeroController.h"
#include "sniper/CameraControllFps.h"
#include "sniper/HandControllerBonus.h"

namespace tg {

TG_REGISTER_COMPONENT(AnimControllerHand, k) {
    k.Field("mainHeand", &AnimControllerHand::mainHeand);
    k.Field("pointStartEffectShot", &AnimControllerHand::pointStartEffectShot);
    k.Method("startLeftShot", &AnimControllerHand::startLeftShot);
    k.Method("shoot", &AnimControllerHand::shoot);
    k.Method("reloadEnd", &AnimControllerHand::reloadEnd);
    k.Method("endShot", &AnimControllerHand::endShot);
}

void AnimControllerHand::Start() { Find(); }

void AnimControllerHand::Find() {
    // One missing reference repeats the whole lookup; once all three are set, an event costs no
    // search.
    if (_cam && _handContr && _hero) return;
    if (eng::Camera* cam = eng::Camera::main()) {
        _handContr = cam->GetComponent<HandControllerBonus>();
        _cam = cam->GetComponent<CameraControllFps>();
    }
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player")) _hero = player->GetComponent<HeroController>();
}

void AnimControllerHand::startLeftShot() {
    Find();
    if (mainHeand && _handContr) _handContr->startAnimShotLeft();
}

void AnimControllerHand::shoot() {
    Find();
    if (pointStartEffectShot) {
        // The bullet is parented two levels above the hand, not to the hand itself, and starts at
        // the effect point.
        eng::Transform* parent = transform()->parent();
        if (auto tpl = eng::Resources::LoadTemplate("prebaf/VFX/Bullet"))
            eng::Instantiate(tpl, pointStartEffectShot->transform()->position(), eng::Quaternion::identity(),
                             parent ? parent->parent() : nullptr);
    }
    if (_cam) _cam->shot();
}

void AnimControllerHand::reloadEnd() {
    Find();
    if (_hero) _hero->reloadEndAnim();
    // The leading hand's reload end is the end of the revolver's reload.
    if (mainHeand && _cam) _cam->reloadEnd();
}

void AnimControllerHand::endShot() {
    Find();
    // Only the hand that is not the main one asks for the next shot check.
    if (!mainHeand && _handContr) _handContr->chechShotAgeen();
}

}  // namespace tg
