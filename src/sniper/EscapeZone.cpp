/*
 * Starts a countdown when a living target touches the zone, and loses the level if the target and
 * the hero are both still alive at its end. Touch filters the contacts and sets _end, then the
 * Escape routine waits, reports the loss and moves the camera rig frame by frame.
 */
#include "sniper/EscapeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameController.h"
#include "hero/HeroController.h"
#include "sniper/PersonOf.h"

namespace tg {

TG_REGISTER_COMPONENT(EscapeZone, k) {
    k.Field("waitToLose", &EscapeZone::waitToLose);
    k.Method("DevEscapeLose", &EscapeZone::DevEscapeLose);
}

namespace {

eng::GameObject* PointToGo(eng::Transform* zone) {
    eng::Transform* t = zone->Find("pointToGo");
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void EscapeZone::Start() { _gc = GameController::gameController; }

void EscapeZone::Touch(eng::Collider* other) {
    // The stay event calls this repeatedly, so _end keeps the countdown from starting more than
    // once.
    if (_end) return;
    Human* person = PersonOf(other);
    if (!person || person->IsDead() || person->humanBanditType != Human::HumanBanditType::target) return;
    _tar = PointToGo(transform());
    _end = true;
    StartCoroutine(Escape());
}

void EscapeZone::DevEscapeLose() {
    waitToLose = 0.0f;
    _tar = PointToGo(transform());
    // Set before the target is moved, so its arrival in the trigger does not start a second
    // countdown.
    _end = true;
    for (Human* h : eng::FindObjectsOfType<Human>()) {
        if (h->humanBanditType != Human::HumanBanditType::target) continue;
        if (_tar) {
            const eng::Vector3 p = _tar->transform()->position();
            const eng::Vector3 at = h->transform()->position();
            // The target keeps its own height; only its ground position is taken from the point.
            h->transform()->SetPosition(eng::Vector3(p.x, at.y, p.z));
        }
        h->devEscape();
        StartCoroutine(Escape());
        break;
    }
}

eng::Routine EscapeZone::Escape() {
    co_await eng::WaitForSeconds(waitToLose);
    GameController* gc = _gc ? _gc.get() : GameController::gameController.get();
    // The wait is the player's last chance: a target killed during it does not lose the level.
    if (!gc || gc->TargetDead()) co_return;
    if (gc->hero)
        if (auto* hc = gc->hero->GetComponent<HeroController>(); hc && hc->HeroDead()) co_return;
    gc->saveZonaLose();
    // Without a point to fly to the loss stands on its own.
    while (_tar) {
        eng::Camera* cam = eng::Camera::main();
        eng::Transform* rig = cam ? cam->transform()->parent() : nullptr;
        if (!rig) co_return;
        const eng::Vector3 point = _tar->transform()->position();
        if ((rig->position() - point).magnitude() <= 2.0f) co_return;
        // Each frame covers 4% of the distance left, so the flight slows down: 10 units become
        // 9.6, then about 9.2, and the 2-unit stop is reached after about 40 frames.
        rig->SetPosition(eng::Vector3::Lerp(rig->position(), point, 0.04f));
        rig->LookAt(point);
        co_await eng::NextFrame();
    }
}

}  // namespace tg
