/*
 * Drives the two hand animators through a "shoting" switch that stays on until StopShoting, and
 * through one-time triggers for reload and death. CameraControllFps::chechShot starts a burst with
 * startAnimShotMain, and chechShotAgeen later asks it whether to go on. A hand that was not found
 * is skipped, so the other still works.
 */
#include "sniper/HandControllerBonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sniper/CameraControllFps.h"

namespace tg {

TG_REGISTER_COMPONENT(HandControllerBonus, k) {
    k.Method("StopShoting", &HandControllerBonus::StopShoting);
    k.Method("startAnimShotMain", &HandControllerBonus::startAnimShotMain);
    k.Method("startAnimShotLeft", &HandControllerBonus::startAnimShotLeft);
    k.Method("reload", &HandControllerBonus::reload);
    k.Method("dead", &HandControllerBonus::dead);
    k.Method("chechShotAgeen", &HandControllerBonus::chechShotAgeen);
    k.Method("rezuraktion", &HandControllerBonus::rezuraktion);
}

namespace {

eng::Animator* HandUnder(eng::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    eng::Transform* t = parent->Find(name);
    return t ? t->gameObject()->GetComponent<eng::Animator>() : nullptr;
}

}  // namespace

void HandControllerBonus::Awake() {
    // The hands are looked up beside the camera, not below it.
    eng::Transform* parent = transform()->parent();
    _leftHand = HandUnder(parent, "L_hand");
    _rightHand = HandUnder(parent, "R_hand");
    _camContr = GetComponent<CameraControllFps>();
}

void HandControllerBonus::startAnimShotMain() {
    if (_rightHand) _rightHand->SetBool("shoting", true);
}

void HandControllerBonus::startAnimShotLeft() {
    if (_leftHand) _leftHand->SetBool("shoting", true);
}

void HandControllerBonus::StopShoting() {
    if (_leftHand) _leftHand->SetBool("shoting", false);
    if (_rightHand) _rightHand->SetBool("shoting", false);
}

void HandControllerBonus::reload() {
    if (_leftHand) _leftHand->SetTrigger("reload");
    if (_rightHand) _rightHand->SetTrigger("reload");
}

void HandControllerBonus::dead() {
    if (_leftHand) _leftHand->SetTrigger("dead");
    if (_rightHand) _rightHand->SetTrigger("dead");
}

void HandControllerBonus::chechShotAgeen() {
    CameraControllFps* cam = _camContr ? _camContr.get() : GetComponent<CameraControllFps>();
    // The argument true gets past the running-burst flag. With false, chechShot would return false
    // during every burst and the hands would stop though a target is still there.
    if (!cam || !cam->chechShot(true)) StopShoting();
}

// A "dead" trigger that is still pending could send the hand back into its death state, so it is
// reset before the idle state is played.
void HandControllerBonus::rezuraktion() {
    StopShoting();
    for (eng::Animator* hand : {_leftHand.get(), _rightHand.get()}) {
        if (!hand) continue;
        hand->ResetTrigger("dead");
        hand->Play("Hand_Idle");
    }
}

}  // namespace tg
