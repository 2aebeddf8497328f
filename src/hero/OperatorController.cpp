/*
 * Zooms the main camera between a wide and a narrow field of view, with one coroutine at a time
 * doing the work. Start collects the camera, the display and the buttons and works out both ends
 * of the zoom, so it has to run before either zoom is asked for. Zooming in shows the scope first
 * and reports the aiming state at the end; zooming out reports idle first and then puts the
 * cover-time buttons back. A dead or escaped-from hero is sent to cover instead, and a win stops
 * the outward zoom early.
 */
#include "hero/OperatorController.h"

#include "engine/ui/EventTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(OperatorController, k) {
    k.Field("animCurveFov", &OperatorController::animCurveFov);
    k.Field("animCurveScope", &OperatorController::animCurveScope);
    k.Method("pricelFovIn", &OperatorController::pricelFovIn);
    k.Method("pricelFovOut", &OperatorController::pricelFovOut);
    k.Method("ShootFOVChange", &OperatorController::ShootFOVChange);
    k.Method("swichCanvasUIItem", &OperatorController::swichCanvasUIItem);
}

namespace {

using GS = GameManager::GameState;

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool WinOrPreWin() { return GameManager::gameState == GS::Win || GameManager::gameState == GS::PreWin; }

HeroController* HubHero(GameController* gc) {
    return gc && gc->hero ? gc->hero->GetComponent<HeroController>() : nullptr;
}

}  // namespace

void OperatorController::Start() {
    _gc = GameController::gameController;
    _camMain = eng::Camera::main();
    if (_camMain) _camContr = _camMain->GetComponent<CameraControll>();
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) {
        _canvasMain = canvas->GetComponent<eng::Canvas>();
        _mainUI = canvas->GetComponent<MainUI>();
    }
    if (UIManager* ui = UIManager::Instance) {
        _helper = ui->helperLayer;
        _optionButton = ui->optionsButton;
        _reloadButton = ui->reloadButton;
    }
    _smallCross = eng::GameObject::Find("CROSS");
    // This changes the camera controller's own value, so other readers of FovIn see the reduced
    // one too: 30 becomes 24.
    if (_camContr) _camContr->FovIn *= 0.8f;
    if (_camMain) _fovOut = _camMain->fieldOfView;
    if (_camContr) _fovIn = _camContr->FovIn;
    if (_gc) _aimSpeed = _gc->AimSpeed();
    _fovHelper = eng::GameObject::Find("FovHelper");
    if (_fovHelper && _camMain) {
        const float d = eng::Vector3::Distance(_camMain->transform()->position(), _fovHelper->transform()->position());
        // A helper object in the scene overrides the controller's value: the farther away it
        // stands, the narrower the scope. With a wide view of 60 and a distance of 20 the result
        // is 60 / 20 * 5 * 2.27 = 34.05.
        _fovIn = _fovOut / d * 5.0f * fovCorrector;
    }
}

bool OperatorController::HeroGone() const {
    HeroController* hc = HubHero(_gc.get());
    return (hc && hc->HeroDead()) || (_gc && _gc->LoseEscape());
}

void OperatorController::HeroToCover() const {
    if (HeroController* hc = HubHero(_gc.get())) hc->goToCover();
}

// Both zooms write the same field of view, so the running one has to end before the other starts,
// or they would pull against each other.
void OperatorController::StopZoom() {
    if (zoom_) StopCoroutine(zoom_);
    zoom_ = {};
}

void OperatorController::pricelFovIn() {
    if (HeroGone()) {
        HeroToCover();
        return;
    }
    swichCanvasUIItem(true);
    StopZoom();
    zoom_ = StartCoroutine(ZoomIn());
}

void OperatorController::pricelFovOut() {
    StopZoom();
    zoom_ = StartCoroutine(ZoomOut());
}

eng::Routine OperatorController::ZoomIn() {
    if (!_camMain) co_return;
    eng::Ref<eng::Camera> cam = _camMain;
    // The speed is fixed once from the distance still to cover, so the zoom takes _aimSpeed / 100
    // seconds from any starting view. From 60 to 30 degrees with _aimSpeed 30 this is 100 degrees
    // per second, or 0.3 seconds.
    const float s = (cam->fieldOfView - _fovIn) / _aimSpeed * 100.0f;
    while (cam && cam->fieldOfView > _fovIn) {
        cam->fieldOfView -= s * eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    if (!cam) co_return;
    if (_camContr) _camContr->OperState(CameraControll::StateOperType::aiming);
    // The last step usually overshoots, so the view is set to the exact end value.
    cam->fieldOfView = _fovIn;
    if (_camContr) {
        _camContr->ReadyToAttack(true);
        _camContr->goToPlayStarted = false;
    }
    if (_mainUI && _mainUI->scope)
        if (eng::Transform* exit = _mainUI->scope->transform()->Find("EXIT_btn"))
            if (auto* trigger = exit->gameObject()->GetComponent<eng::EventTrigger>()) trigger->SetEnabled(true);
    // The hero may have died while the view was closing in, after the test in pricelFovIn had
    // passed.
    if (HeroGone()) HeroToCover();
}

eng::Routine OperatorController::ZoomOut() {
    if (!_camMain) co_return;
    eng::Ref<eng::Camera> cam = _camMain;
    const float s = (_fovOut - cam->fieldOfView) / _aimSpeed * 100.0f;
    while (cam && cam->fieldOfView < _fovOut) {
        cam->fieldOfView += s * eng::Time::deltaTime();
        // The win zoom takes the view over from here.
        if (WinOrPreWin()) co_return;
        co_await eng::NextFrame();
    }
    // The state can turn to a win during the last wait, so it is tested again; in that case the
    // camera's state and the overlay are left as they are.
    if (!cam || WinOrPreWin()) co_return;
    if (_camContr) _camContr->OperState(CameraControll::StateOperType::idle);
    cam->fieldOfView = _fovOut;
    if (_camContr) {
        _camContr->ReadyToAttack(false);
        _camContr->Busy(false);
        _camContr->StartToShot(false);
        _camContr->FovOut(true);
    }
    swichCanvasUIItem(false);
}

void OperatorController::swichCanvasUIItem(bool inShot) {
    eng::GameObject* scope = _mainUI ? _mainUI->scope.get() : nullptr;
    if (inShot) {
        if (scope) {
            scope->SetActive(true);
            if (auto* anim = scope->GetComponent<eng::Animator>()) anim->SetBool("ToShot", true);
        }
        return;
    }
    if (scope) scope->SetActive(false);
    // The cover-time buttons come back only while some kind of enemy is left and the level is
    // still in play.
    const bool anyEnemy = !GameManager::tanks.empty() || !GameManager::soldiers.empty() ||
                          !GameManager::jeeps.empty() || !GameManager::robot.empty() ||
                          !GameManager::airEnemies.empty();
    const bool playOn = anyEnemy && GameManager::gameState == GS::InGame;
    if (playOn) {
        Show(_optionButton, true);
        Show(_reloadButton, true);
    }
    const bool reloading = _camContr && _camContr->IsReloadAmo();
    const bool ended = _camContr && _camContr->LevelEnd();
    // Tested after the buttons are shown, so the end of the level overrules them. During a reload
    // the helper layer just keeps the state it had.
    if (ended) {
        Show(_helper, false);
        Show(_optionButton, false);
        Show(_reloadButton, false);
        Show(_smallCross, false);
    } else if (!reloading && playOn) {
        Show(_helper, true);
    }
}

void OperatorController::ShootFOVChange() {
    using BT = HeroTanks::HeroBulletTypes;
    const BT kind = Hero::Instance ? Hero::Instance->heroBulletType : BT::Standart;
    if (kind == BT::ThreeShoots || kind == BT::Rocket || !_camMain) return;
    // An earlier kick is ended before the view is read, so two tweens never write the field of
    // view together.
    fovSequence.Kill(false);
    eng::Ref<eng::Camera> cam = _camMain;
    const float from = cam->fieldOfView;
    // The tween adds the curve to the view at the moment of the shot. With the default curve a
    // view of 40 degrees widens to 43.8 after 0.125 seconds and is back at 40 after 0.25.
    eng::Tween kick = eng::Tweens::Float(0, 1, kKickTime, [this, cam, from](float v) {
                          if (cam) cam->fieldOfView = from + kKickDegrees * animCurveFov.Evaluate(v);
                      }).SetEase(eng::Ease::Linear);
    fovSequence = eng::Tweens::Sequence();
    fovSequence.Append(kick);
    fovSequence.SetTarget(cam.get());
}

}  // namespace tg
