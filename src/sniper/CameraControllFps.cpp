/*
 * Turns touch input into a view direction, and the crosshair ray into hand animation and damage.
 * Each frame Update lets TouchStep set _readyToAttack and turn the rig, then chechShot(false)
 * starts the firing animation if a target is on the ray. Damage is dealt apart from that, in shot,
 * which walks the same ray again. An empty gun sets _isReloadAmo, which blocks both chechShot and
 * shot until reloadEnd or levelResuraction clears it; _levelEnd blocks them in the same way.
 */
#include "sniper/CameraControllFps.h"

#include <algorithm>
#include <string>

#include "battlefield/Barrel_explosiv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/GameController.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "sniper/HandControllerBonus.h"
#include "sniper/Human.h"
#include "sniper/PersonOf.h"
#include "sniper/SoundControll.h"
#include "sniper/TrapsActivation.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(CameraControllFps, k) {
    k.Field("cameraSpeed", &CameraControllFps::cameraSpeed);
    k.Field("_limitAngleXPlus", &CameraControllFps::_limitAngleXPlus);
    k.Field("_limitAngleXMinus", &CameraControllFps::_limitAngleXMinus);
    k.Field("_limitAngleYPlus", &CameraControllFps::_limitAngleYPlus);
    k.Field("_limitAngleYMinus", &CameraControllFps::_limitAngleYMinus);
    k.Method("reloadEnd", &CameraControllFps::reloadEnd);
    k.Method("levelLose", &CameraControllFps::levelLose);
    k.Method("levelResuraction", &CameraControllFps::levelResuraction);
    k.Method("isButtonCancelEnter", &CameraControllFps::isButtonCancelEnter);
    k.Method("isButtonCancelExit", &CameraControllFps::isButtonCancelExit);
}

namespace {

constexpr int kUILayer = 5;

eng::GameObject* Named(const char* name) { return eng::GameObject::Find(name); }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A shape the shot passes by without a mark: volumes, the hero's own guns.
bool SkippedShape(const std::string& name) {
    // This name must match exactly, while the parts below match anywhere, so "killBox" also covers
    // a name such as "killBox_2".
    if (name == "collider") return true;
    for (const char* part : {"killBoxExplosiv", "saveArea", "Escape_Zone", "Riffle", "Revolver", "killBox"})
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// Gives null for a dead person as well as for a shape that is no person, so a body on the ray does
// not start the hands firing.
Human* LivingPerson(const eng::RaycastHit& hit) {
    Human* h = PersonOf(hit.collider);
    return h && !h->IsDead() ? h : nullptr;
}

}  // namespace

// Finds its partners by tag, by name and on its own object. Any of them may be absent from a scene
// and then stays null, which is why the later uses test them first.
void CameraControllFps::Start() {
    _camMain = GetComponent<eng::Camera>();
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player")) _hc = player->GetComponent<HeroController>();
    if (eng::GameObject* canvas = Named("Canvas")) _mainUI = canvas->GetComponent<MainUI>();
    _gc = GetComponent<GameController>();
    _handContr = GetComponent<HandControllerBonus>();
    _operator = Named("FPS_char");
    _helper = Named("HELPER");
    _optionButton = Named("OPTIONS_Button");
    _smallCross = Named("CROSS_PISTOL");
    // Look adds its pitch and yaw to these starting angles, so they must be read before the rig is
    // first turned.
    if (_operator) _operatorEuler = _operator->transform()->eulerAngles();
}

// Looks on the own object again when the reference from Start is empty.
HandControllerBonus* CameraControllFps::Hands() { return _handContr ? _handContr.get() : GetComponent<HandControllerBonus>(); }

void CameraControllFps::Update() {
    // While busy neither the view nor the firing check runs; shot itself does not look at this
    // flag.
    if (_busy) return;
    TouchStep();
    chechShot(false);
}

// The finger belongs to the interface when a UI-layer object is selected, when the cancel button
// has reported an enter without an exit, or when the settings are open.
bool CameraControllFps::OnInterface() const {
    if (eng::GameObject* sel = eng::EventSystem::current().currentSelectedGameObject())
        if (sel->layer() == kUILayer) return true;
    return _isGuiButton || (_mainUI && _mainUI->getSettingEnable());
}

void CameraControllFps::ShowHint(bool show) { Show(_helper, show); }

void CameraControllFps::TouchStep() {
    if (OnInterface()) return;
    if (eng::Input::GetMouseButton(0)) {
        _readyToAttack = true;
        // Only the first press on the scene closes the opening windows and brings up the shot
        // display.
        if (!_isFirstPricel) {
            _isFirstPricel = true;
            if (eng::GameObject* wanted = Named("WANTED_window")) wanted->SetActive(false);
            if (eng::GameObject* shop = Named("Button_shop")) shop->SetActive(false);
            if (_mainUI) Show(_mainUI->shotWindows, true);
        }
        ShowHint(false);
        Look();
    } else if (eng::Input::GetMouseButtonUp(0)) {
        // During a reload the hint stays hidden here; reloadEnd brings it back.
        if (!_isReloadAmo && !(_hc && _hc->HeroDead())) ShowHint(true);
        _readyToAttack = false;
        // chechShot(false) refuses to start while this is set, so a release has to clear it for
        // the next press to fire.
        _pistolStartShoting = false;
        if (HandControllerBonus* hands = Hands()) hands->StopShoting();
    }
}

void CameraControllFps::Look() {
    // v is the finger's place as a fraction of the screen width. The width is held to at least 1
    // so that the division is defined.
    const float width = _camMain ? static_cast<float>(std::max(_camMain->pixelWidth(), 1)) : 1.0f;
    const float v = eng::Input::mousePosition().x / width;
    _moveX += eng::Input::GetAxis("Mouse X") * cameraSpeed;
    _moveY -= eng::Input::GetAxis("Mouse Y") * cameraSpeed;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch t = eng::Input::GetTouch(0);
        _moveX += t.deltaPosition.x * cameraSpeed;
        _moveY -= t.deltaPosition.y * cameraSpeed;
    }
    // A purely sideways drag at a level pitch leaves the view as it is.
    if (_moveY == 0.0f) return;
    // With the default limits, an upward drag of 3 at speed 5 takes _moveY from 0 to -15, and the
    // clamp brings it back to -10.
    _moveY = std::clamp(_moveY, _limitAngleYMinus, _limitAngleYPlus);
    _moveX = std::clamp(_moveX, _limitAngleXMinus, _limitAngleXPlus);
    if (!_operator) return;
    eng::Transform* rig = _operator->transform();
    // Euler angles come back as 0 to 360, while the limits are signed around zero: 350 becomes -10
    // and 20 stays 20.
    auto yaw = [rig] {
        const float y = rig->eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    };
    // The outer 15% on each side keeps turning the rig while the finger rests there. The new yaw
    // is read back into _moveX, or SetRotation below would undo the turn. The clamp above has
    // already run by then, so an edge turn can go past the side limits; the next Look away from
    // the edge brings the view back inside them.
    if (v < 0.15f) {
        rig->Rotate(Vector3(0, -1, 0), kEdgeTurn);
        if (_mainUI) Show(_mainUI->leftArrow, true);
        _moveX = yaw();
    } else if (v > 0.85f) {
        rig->Rotate(Vector3(0, 1, 0), kEdgeTurn);
        if (_mainUI) Show(_mainUI->RightArrow, true);
        _moveX = yaw();
    } else if (_mainUI) {
        Show(_mainUI->leftArrow, false);
        Show(_mainUI->RightArrow, false);
    }
    // The rotation is rebuilt from the stored angles with zero roll, so no tilt builds up from the
    // edge turns.
    rig->SetRotation(eng::Quaternion::Euler(_operatorEuler.x + _moveY, _operatorEuler.y + _moveX, 0.0f));
}

bool CameraControllFps::SkippedByShot(const eng::GameObject& go) {
    // A hat tagged "human" still counts as part of its wearer. Human::ThrowHat changes the tag to
    // "Untagged", and from then on shots pass the hat.
    return SkippedShape(go.name()) || (go.name().find("Hat") != std::string::npos && !go.CompareTag("human"));
}

std::vector<eng::RaycastHit> CameraControllFps::RayHits() const {
    const eng::Transform* t = transform();
    // The mask takes in every layer but kIgnoredLayer.
    return eng::Physics::RaycastAll(t->position(), t->forward(), kRange, ~(1 << kIgnoredLayer));
}

bool CameraControllFps::chechShot(bool hardCheck) {
    // The call from Update stops here while a burst is running. The hands pass hardCheck as true
    // to ask, in the middle of a burst, whether a target is still there.
    if ((!hardCheck && _pistolStartShoting) || !_readyToAttack || _isReloadAmo || _levelEnd) return false;
    for (const eng::RaycastHit& hit : RayHits()) {
        eng::GameObject* go = hit.gameObject();
        if (!go) continue;
        // The search goes along the whole ray, past other objects, whereas shot ends at the first
        // of them.
        if (LivingPerson(hit) || go->CompareTag("explosiv") || go->CompareTag("traps")) {
            _pistolStartShoting = true;
            if (HandControllerBonus* hands = Hands()) hands->startAnimShotMain();
            return true;
        }
    }
    // After a hard check without a target this lets the next frame's check start a new burst.
    _pistolStartShoting = false;
    return false;
}

void CameraControllFps::shot() {
    if (_isReloadAmo || _levelEnd) return;
    ++_shotsFired;
    if (GameController* gc = _gc ? _gc.get() : GameController::gameController.get()) gc->AttamptEnemy();
    if (_hc) _hc->minusAmo();

    const std::vector<eng::RaycastHit> hits = RayHits();
    const Vector3 gun = transform()->position();
    for (size_t i = 0; i < hits.size(); ++i) {
        const eng::RaycastHit& hit = hits[i];
        eng::GameObject* go = hit.gameObject();
        if (!go) continue;
        const std::string& name = go->name();
        if (SkippedByShot(*go)) continue;
        // The impact effect belongs to the ray's first hit alone, so a shot through several people
        // shows one effect, not one for each.
        if (i == 0) {
            eng::Transform* up = transform()->parent();
            if (auto tpl = eng::Resources::LoadTemplate("prebaf/VFX/Bullet_Explosion_Fire"))
                if (eng::GameObject* fx = eng::Instantiate(tpl, hit.point, eng::Quaternion::identity(), up ? up->parent() : nullptr))
                    eng::Object::Destroy(fx, 1.0f);
        }
        const bool human = go->CompareTag("human");
        const bool barrel = go->CompareTag("explosiv");
        const bool trap = go->CompareTag("traps");
        if (human) {
            // One person may have several colliders on the ray and gets a call for each; the hit
            // cooldown in addDamage lets only the first count.
            if (Human* person = PersonOf(hit.collider))
                person->addDamage(hit, gun, _hc ? _hc->getDamage() : (_gc ? _gc->damageHero : 0));
        } else if (name.find("props") != std::string::npos) {
            // The direction is not normalized, so the push grows with distance: 50 for a prop 5
            // units away, 200 at 20 units.
            if (eng::Rigidbody* rb = go->GetComponent<eng::Rigidbody>())
                rb->AddForce(10.0f * (rb->transform()->position() - gun), eng::ForceMode::Impulse);
        } else if (barrel) {
            if (auto* b = go->GetComponent<Barrel_explosiv>()) b->startExolosiv();
        } else if (trap) {
            // The trap's script sits two levels above the collider that was hit.
            eng::Transform* p = go->transform()->parent();
            eng::Transform* owner = p ? p->parent() : nullptr;
            if (auto* t = owner ? owner->gameObject()->GetComponent<TrapsActivation>() : nullptr) t->activateTrap();
        }
        // For hits on a person, a barrel, a wall and a second person, the first two take effect,
        // the wall ends the loop and the second person is not reached. Props end it too. This
        // relies on the hits being ordered by distance.
        if (!human && !barrel && !trap) break;
    }

    // minusAmo has already run above, so the shot that uses the last bullet also starts the
    // reload.
    if (_hc && _hc->IsEmptyAmo()) {
        _isReloadAmo = true;
        if (HandControllerBonus* hands = Hands()) {
            hands->StopShoting();
            hands->reload();
        }
        // The level was still running when shot began, so a set flag here means one of the hits
        // ended it, and then no reload bar is shown.
        if (!_levelEnd && _mainUI) _mainUI->enableReloadBar();
    }
    if (SoundControll* sc = SoundControll::sound) sc->playSound("sound/Hero_pistol/Revolver_shoot", 1.0f, 0.0f, gameObject());
}

// A finger that is still down sets _readyToAttack again in the next TouchStep, so holding it
// through a reload resumes firing.
void CameraControllFps::reloadEnd() {
    _isReloadAmo = false;
    _readyToAttack = false;
    _pistolStartShoting = false;
    if (!eng::Input::GetMouseButton(0)) ShowHint(true);
    if (_hc) _hc->reloadAmo();
    if (_mainUI) _mainUI->disableBar();
}

// _levelEnd goes up first, so no check or late firing event gets through while the result is
// shown. StopShoting then ends a burst that is still running.
void CameraControllFps::levelWin(int moneyLevel, int moneyHeadShot) {
    _levelEnd = true;
    ShowHint(false);
    Show(_smallCross, false);
    if (eng::GameObject* canvas = Named("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->winUI(moneyLevel, moneyHeadShot);
    if (HandControllerBonus* hands = Hands()) hands->StopShoting();
}

void CameraControllFps::levelLose() {
    _levelEnd = true;
    ShowHint(false);
    Show(_smallCross, false);
    if (eng::GameObject* canvas = Named("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->LoseUI();
    if (HandControllerBonus* hands = Hands()) hands->StopShoting();
}

// The reload flag is cleared as well: a loss in the middle of a reload would otherwise leave the
// gun blocked after the revival. The finger has to be seen down again before anything fires.
void CameraControllFps::levelResuraction() {
    _levelEnd = false;
    ShowHint(true);
    Show(_smallCross, true);
    _isReloadAmo = false;
    _readyToAttack = false;
    _pistolStartShoting = false;
}

}  // namespace tg
