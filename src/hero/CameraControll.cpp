/*
 * Turns touches into aiming, firing and going back to cover. A drag turns an unseen target
 * operator at once, and the real operator eases after it. The gun's cycle runs through shared
 * flags: gunGoToShot starts the aim, shot needs _readyToAttack, ReturnRotation and ShootDelayCor
 * settle the view and decide between another shot, a reload and cover, and gunGoToPlace ends the
 * cycle. A shot expected to finish the last enemy tank hands the game to BulletCamera, and
 * ResumeAfterKillCamera takes it back.
 */
#include "hero/CameraControll.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "platform/Log.h"
#include "engine/tween/Tweens.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "game/MainValues.h"
#include "hero/BulletCamera.h"
#include "hero/Hero.h"
#include "hero/HeroBullet.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(CameraControll, k) {
    k.Field("FovIn", &CameraControll::FovIn);
    k.Field("goToPlayStarted", &CameraControll::goToPlayStarted);
    k.Field("cameraSpeed", &CameraControll::cameraSpeed);
    k.Field("_limitAngleXPlus", &CameraControll::_limitAngleXPlus);
    k.Field("_limitAngleXMinus", &CameraControll::_limitAngleXMinus);
    k.Field("_limitAngleYPlus", &CameraControll::_limitAngleYPlus);
    k.Field("_limitAngleYMinus", &CameraControll::_limitAngleYMinus);
    k.Field("animCurveShoot", &CameraControll::animCurveShoot);
    k.Field("adjustSpeed", &CameraControll::adjustSpeed);
    k.Method("gunGoToShot", &CameraControll::gunGoToShot);
    k.Method("gunGoToPlace", &CameraControll::gunGoToPlace);
    k.Method("shot", &CameraControll::shot);
    k.Method("reloadEnd", &CameraControll::reloadEnd);
    // gunGoToShot asks for this method by its string name through Invoke, so the two names have to
    // match.
    k.Method("UpdateHealthBar", &CameraControll::UpdateHealthBar);
    k.Method("levelLose", &CameraControll::levelLose);
    k.Method("levelResuraction", &CameraControll::levelResuraction);
    k.Method("isButtonCancelEnter", &CameraControll::isButtonCancelEnter);
    k.Method("isButtonCancelExit", &CameraControll::isButtonCancelExit);
    k.Method("moveGun", &CameraControll::moveGun);
    k.Method("moveGunCover", &CameraControll::moveGunCover);
    k.Method("HideAll", &CameraControll::HideAll);
}

namespace {

using GS = GameManager::GameState;
using BT = HeroTanks::HeroBulletTypes;
using ST = AudioManager::SoundTypes;

constexpr int kUILayer = 5;

// An unset reference is skipped, so a scene without one of these objects still runs.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}


bool OptionsOn() {
    UIManager* ui = UIManager::Instance;
    if constexpr (requires(UIManager& u) { u.IsOptionsOn(); })
        return ui && ui->IsOptionsOn();
    else
        return false;
}

// A touch that is ending is still listed for that frame, so touchCount alone cannot tell a release
// from a hold.
bool Held(const eng::Touch& t) { return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled; }

// The first touch the player still holds; an ended first touch hands over to the next finger.
bool FirstHeld(eng::Touch& out) {
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        eng::Touch t = eng::Input::GetTouch(i);
        if (Held(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

bool AnyEnemy() {
    return !GameManager::tanks.empty() || !GameManager::soldiers.empty() || !GameManager::jeeps.empty() ||
           !GameManager::airEnemies.empty() || !GameManager::robot.empty();
}

BT WeaponKind() { return Hero::Instance ? Hero::Instance->heroBulletType : BT::Standart; }

eng::GameObject* HeroObject() { return Hero::Instance ? Hero::Instance->gameObject() : nullptr; }

void Vibrate() {
    if (GameManager::Instance) GameManager::Instance->Vibrate(false);
}

void PlayOnce(ST kind, eng::GameObject* on) {
    if (!AudioManager::Instance || !on) return;
    if (eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(kind, on, true)) s->Play();
}

eng::Transform* Container() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

}  // namespace

void CameraControll::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins); }

void CameraControll::Start() {
    _camMain = GetComponent<eng::Camera>();
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player")) _hc = player->GetComponent<HeroController>();
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) _mainUI = canvas->GetComponent<MainUI>();
    _gc = GetComponent<GameController>();
    _operator = eng::GameObject::Find("Operator");
    if (_operator) {
        eng::Transform* op = _operator->transform();
        // The target operator shares the parent and the pose of the real one, so the local angles
        // that CameraLimits clamps mean the same for both.
        eng::GameObject* imm = eng::GameObject::Create("Immediate Operator", op->parent());
        imm->transform()->SetPositionAndRotation(op->position(), op->rotation());
        _immOperator = imm;
        _startOperatorPos = op->position();
    }
    if (UIManager* ui = UIManager::Instance) {
        _helper = ui->helperLayer;
        _optionButton = ui->optionsButton;
        _reloadButton = ui->reloadButton;
    }
    _smallCross = eng::GameObject::Find("CROSS");
    if (_mainUI && _mainUI->scope)
        if (eng::Transform* exit = _mainUI->scope->transform()->Find("EXIT_btn"))
            _exitBtn = exit->gameObject()->GetComponent<eng::Button>();
    if (AudioManager::Instance && HeroObject()) {
        startAim = AudioManager::Instance->GetAudioSourceByType(ST::HeroStartAim, HeroObject(), false);
        endAim = AudioManager::Instance->GetAudioSourceByType(ST::HeroEndAim, HeroObject(), false);
    }
}

// Any one of three things claims the touch for the interface: a selected object on the interface
// layer, the _isGuiButton flag or the open settings. Update then ignores releases, so no shot is
// fired.
bool CameraControll::isUI() const {
    if (eng::GameObject* sel = eng::EventSystem::current().currentSelectedGameObject())
        if (sel->layer() == kUILayer) return true;
    if (_isGuiButton) return true;
    return _mainUI && _mainUI->getSettingEnable();
}

void CameraControll::Update() {
    if (_gc && _gc->pause) return;
    if (GameManager::gameState != GS::InGame && GameManager::gameState != GS::Lobby) return;
    const bool ui = isUI();
    if (!ui) {
        const bool any = eng::Input::touchCount() > 0;
        const eng::Touch first = any ? eng::Input::GetTouch(0) : eng::Touch{};
        eng::Touch other;
        // Lifting one of two fingers is no release: the drag's finger change handles it.
        const bool ended = any && !Held(first) && !FirstHeld(other);
        const bool held = any && Held(first);
        if (ended) {
            // Firing happens on release, not on press, and a release does nothing while all five
            // enemy lists are empty.
            if (_readyToAttack && AnyEnemy()) shot();
            touch = false;
        }
        if (held && !_startToShot) cameraSpeed = 120;
        // Lifting the finger before the zoom-in completed returns to cover without a shot.
        if (!held && _operState == StateOperType::runningToAim) gunGoToPlace();
    }
    if (_startToShot && !isUI()) cameraSpeed = 80;
}

void CameraControll::LateUpdate() {
    if (!_operator || !_immOperator) return;
    const GS state = GameManager::gameState;
    eng::Touch t;
    const bool held = FirstHeld(t);
    // PreWin still lets the view turn, although gunGoToShot and gunGoToPlace both refuse to act in
    // that state.
    const bool dragAllowed =
        held && !OptionsOn() && !isSlowMo && (state == GS::InGame || state == GS::Lobby || state == GS::PreWin);
    eng::Transform* imm = _immOperator->transform();
    eng::Transform* op = _operator->transform();
    // Dropping the anchor here makes the next allowed drag start from the finger's position at
    // that time, so the view does not jump. The easing at the end goes on either way.
    if (!dragAllowed) {
        touch = false;
    } else {
        // The finger position becomes a fraction of the screen, so a drag turns the view equally
        // at any resolution. The minimum of 1 keeps a zero-sized camera from dividing by zero.
        const float w = _camMain ? static_cast<float>(std::max(_camMain->pixelWidth(), 1)) : 1.0f;
        const float h = _camMain ? static_cast<float>(std::max(_camMain->pixelHeight(), 1)) : 1.0f;
        const eng::Vector2 viewport(t.position.x / w, t.position.y / h);
        if (!touch) {
            // Each drag is measured from this stored angle and finger position, not added up frame
            // by frame, so no error builds up while the finger moves.
            cameraStartRot = imm->eulerAngles();
            touchStartPosition = viewport;
            fingerId = t.fingerId;
            touch = true;
        }
        touchEndPosition = viewport;
        if (t.fingerId != fingerId) {
            // The first finger was lifted while another stays down.
            gunGoToPlace();
            return;
        }
        // cameraSpeed is the turn in degrees for a drag across the whole screen: at 80, a quarter
        // of the width gives 20 degrees of yaw. The vertical part is negated, so a growing y
        // lowers the pitch angle.
        _moveX = (touchEndPosition.x - touchStartPosition.x) * cameraSpeed;
        _moveY = -(touchEndPosition.y - touchStartPosition.y) * cameraSpeed;
        imm->SetRotation(eng::Quaternion::Euler(eng::Vector3(cameraStartRot.x + _moveY, cameraStartRot.y + _moveX, 0)));
        CameraLimits();
    }
    // The share of the gap closed per frame grows with the gap. With a frame of 0.02 s and
    // adjustSpeed 10, a gap of 20 degrees gives 0.02 x 10 x 4 = 0.8, while gaps up to 5 degrees
    // give 0.2. The cap of 1 stops a long frame from turning past the target.
    const float a = eng::Vector3::Angle(op->forward(), imm->forward());
    const float factor = std::min(eng::Time::deltaTime() * adjustSpeed * std::max(a / 5.0f, 1.0f), 1.0f);
    op->SetRotation(eng::Quaternion::Lerp(op->rotation(), imm->rotation(), factor));
}

// Engine angles run from 0 to 360, so they are folded to -180..180 before the clamp: 350 becomes
// -10, where an unfolded 350 would jump to the upper limit. The Y limits bound pitch and the X
// limits bound yaw. Each Minus limit must not exceed its Plus limit, as std::clamp requires, and
// _immOperator must be set, which LateUpdate checks before it calls this.
void CameraControll::CameraLimits() {
    eng::Transform* imm = _immOperator->transform();
    const eng::Vector3 e = imm->localEulerAngles();
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    float yaw = e.y > 180 ? e.y - 360 : e.y;
    pitch = std::clamp(pitch, _limitAngleYMinus, _limitAngleYPlus);
    yaw = std::clamp(yaw, _limitAngleXMinus, _limitAngleXPlus);
    imm->SetLocalEulerAngles(eng::Vector3(pitch, yaw, 0));
}

void CameraControll::ShowCover(bool on) {
    Show(_helper, on);
    Show(_optionButton, on);
    Show(_reloadButton, on);
    Show(_smallCross, on);
}

void CameraControll::gunGoToShot() {
    // The aim cannot start while one is ready, during a reload, after the level's end or before
    // _fovOut is true again.
    if (GameManager::gameState == GS::PreWin || _readyToAttack || _isReloadAmo || _levelEnd || !_fovOut) return;
    if (startAim) startAim->Play();
    if (endAim && endAim->isPlaying()) endAim->Stop();
    // While this state lasts, Update treats a lifted finger as a cancelled aim and sends the gun
    // back.
    _operState = StateOperType::runningToAim;
    if (_exitBtn) _exitBtn->SetInteractable(true);
    if (_hc) _hc->startToSniper();
    _startToShot = true;
    // The first aim is what really begins the level: it hides the lobby, opens the shot window and
    // sends the start event. Later aims skip all of this.
    if (!_isFirstPricel) {
        Invoke("UpdateHealthBar", eng::Time::deltaTime());
        _isFirstPricel = true;
        if (UIManager* ui = UIManager::Instance) ui->HideLobby();
        if (_mainUI && _mainUI->shotWindows) _mainUI->shotWindows->SetActive(true);
        if (GameManager::Instance) GameManager::Instance->SendLevelStartEvent();
    }
    ShowCover(false);
}

void CameraControll::gunGoToPlace() {
    if (GameManager::gameState == GS::PreWin) return;
    // A return already under way is not started twice, but a gun that is running to its aim can
    // still be called back.
    if (goToPlayStarted && _operState != StateOperType::runningToAim) return;
    if (endAim) endAim->Play();
    if (startAim && startAim->isPlaying()) startAim->Stop();
    cameraSpeed = 120;
    _operState = StateOperType::runningToCover;
    touch = false;
    goToPlayStarted = true;
    if (_hc) _hc->goToCover();
    if (_mainUI && _mainUI->scope)
        if (auto* anim = _mainUI->scope->GetComponent<eng::Animator>()) anim->SetBool("ToShot", false);
    if (GameManager::gameState == GS::InGame) Show(_smallCross, true);
    // These three put the cycle back to its start: shot refuses without _readyToAttack, and
    // gunGoToShot refuses until _fovOut is true again.
    _readyToAttack = false;
    _busy = false;
    _fovOut = false;
}

void CameraControll::shot() {
    if (!_readyToAttack || _levelEnd || goToPlayStarted) return;
    if (_exitBtn) _exitBtn->SetInteractable(false);
    if (GameManager::Instance) GameManager::Instance->FirstPlayerShoot();

    // A robot with no health left may still stand first in the list, so an occupied list does not
    // by itself rule out the kill camera.
    const bool lastRobotDown = GameManager::robot.empty() || !GameManager::robot.front() ||
                               !GameManager::robot.front()->GetComponent<Robot>() ||
                               GameManager::robot.front()->GetComponent<Robot>()->health <= 0;
    if (GameManager::tanks.size() == 1 && GameManager::soldiers.empty() && GameManager::airEnemies.empty() &&
        GameManager::jeeps.empty() && lastRobotDown && _camMain) {
        eng::RaycastHit hit;
        // Colliders on these two layers are passed over, so they cannot hide the tank from the
        // sweep.
        const int mask = eng::LayerMask::AllBut({"ForNotBULLET", "BrknParts"});
        EnemyTank* tank = nullptr;
        if (eng::Physics::SphereCast(transform()->position(), 0.2f, _camMain->transform()->forward(), hit, 200.0f,
                                     mask))
            if (eng::GameObject* obj = hit.hitObject()) tank = obj->GetComponent<EnemyTank>();
        // A wreck still in the line of fire is no kill: the camera would follow it while the last tank lives.
        if (tank && tank->isDead) tank = nullptr;
        bool kill = false;
        if (tank) {
            // A hit on the object named "Tank tower" counts as a kill for any tank but a boss,
            // even when CheckIfHit says no. The name must match the one in the tank's model.
            const bool tower = hit.collider && hit.gameObject() && hit.gameObject()->name() == "Tank tower";
            kill = tank->CheckIfHit() || (tower && !tank->boss);
        }
        bool go = kill;
        // A negative counter holds the kill camera back for some kills: from -2 the first kill
        // makes it -1 and is shown normally, the second makes it 0 and gets the camera. The reset
        // to 0 below lets later kills through at once.
        if (kill && MainValues::mv) go = ++MainValues::mv->slowMoBulletNumber >= 0;
        if (go) {
            if (UIManager* ui = UIManager::Instance) ui->SetRoloadButtonState(false);
            if (UIManager::Instance) UIManager::Instance->HideForSlowMo();
            // From here on HeroShootTypes finds a state other than InGame and spawns no ordinary
            // bullet, so the kill camera's shot takes its place. The round is still charged by
            // minusAmo below.
            GameManager::gameState = GS::SlowMo;
            isSlowMo = true;
            hitTank = tank->gameObject();
            if (!bulletCamera) {
                const char* path = kCamBullet;
                // ThreeShoots and Rocket sound here because HeroShootTypes, which plays them for
                // each projectile, ends at once in slow motion. The other kinds get their sound
                // further down.
                switch (WeaponKind()) {
                    case BT::Standart: break;
                    case BT::ThreeShoots: PlayOnce(ST::HeroFireGunThree, HeroObject()); break;
                    case BT::Fire: path = kCamFireBall; break;
                    case BT::Rocket:
                        PlayOnce(ST::HeroFireRocket, HeroObject());
                        path = kCamRocket;
                        break;
                    case BT::Laser: path = kCamLaser; break;
                }
                if (auto tpl = eng::Resources::LoadTemplate(path)) bulletCamera = eng::Instantiate(tpl, Container());
            }
            // HitTank is written straight after Instantiate because BulletCamera::Start works out
            // its flight time from it.
            if (bulletCamera)
                if (auto* bc = bulletCamera->GetComponentInChildren<BulletCamera>(true))
                    bc->HitTank = hitTank->transform()->position();
            if (MainValues::mv) MainValues::mv->slowMoBulletNumber = 0;
        }
    }

    // The round has to be taken before ReturnRotation asks IsEmptyAmo, or the last shot would not
    // lead to a reload.
    if (_hc) _hc->minusAmo();
    if (_busy) return;
    // No further shot can start until ShootDelayCor sets the gun ready again, or a return to cover
    // begins a new aim.
    _readyToAttack = false;
    _busy = true;
    StartCoroutine(ReturnRotation());

    switch (WeaponKind()) {
        case BT::Standart: PlayHeroSound(static_cast<int>(ST::HeroFireGun), true); break;
        case BT::Fire: PlayHeroSound(static_cast<int>(ST::HeroFireRocket), true); break;
        case BT::Laser: PlayHeroSound(static_cast<int>(ST::HeroFireLaser), true); break;
        case BT::ThreeShoots:
        case BT::Rocket: break;  // these sound per projectile
    }
    if (Hero* hero = Hero::Instance) {
        if (!hero->firePoint) hero->FindFirePoint();
        // A model without a muzzle fires without the flash.
        if (eng::GameObject* fp = hero->firePoint.get())
            if (auto tpl = eng::Resources::LoadTemplate(kMuzzle)) {
                eng::Transform* t = fp->transform();
                // The flash is a child of the muzzle, so it moves with the gun for its two
                // seconds.
                eng::GameObject* fx = eng::Instantiate(tpl, t->position(), t->rotation(), t);
                eng::Object::Destroy(fx, 2.0f);
            }
    }
    StartCoroutine(HeroShootTypes(_camMain ? _camMain->transform()->forward() : transform()->forward()));
}

void CameraControll::PlayHeroSound(int kind, bool vibrate) {
    PlayOnce(static_cast<ST>(kind), HeroObject());
    if (vibrate) Vibrate();
}

void CameraControll::ShootShake() {
    if (CamShake* s = CamShake::Instance)
        s->ShakeShoot(eng::Vector3::zero(), eng::Vector3::zero(), eng::Vector3::zero(), eng::Vector3(0, 0, 1),
                      eng::Vector3(0, 0, 15), eng::Vector3(0, 0, 0.5f));
}

// The offset is added along the world axes and does not turn with the camera. The model takes the
// camera's rotation, while its flight direction goes in separately through CameraDirection. Null
// when the template cannot be loaded.
eng::GameObject* CameraControll::InstantiateBullet(const char* path, eng::Vector3 offset, eng::Vector3 direction) {
    auto tpl = eng::Resources::LoadTemplate(path);
    if (!tpl) return nullptr;
    eng::Transform* cam = _camMain ? _camMain->transform() : transform();
    eng::GameObject* go = eng::Instantiate(tpl, cam->position() + offset, cam->rotation(), Container());
    if (auto* b = go->GetComponentInChildren<HeroBullet>(true)) b->CameraDirection = direction;
    return go;
}

// d0 is the aim at the moment of firing, and the rockets use it because the view may have moved on
// between them. The other kinds read the camera's direction as each bullet is made.
eng::Routine CameraControll::HeroShootTypes(eng::Vector3 d0) {
    if (GameManager::gameState != GS::InGame) co_return;
    ShootShake();
    auto forward = [this] { return _camMain ? _camMain->transform()->forward() : transform()->forward(); };
    const eng::Vector3 up(0, 1, 0), right(1, 0, 0);
    switch (WeaponKind()) {
        case BT::Standart: InstantiateBullet(kBulletStandart, eng::Vector3::zero(), forward()); break;
        case BT::Fire: InstantiateBullet(kBulletFire, eng::Vector3::zero(), forward()); break;
        case BT::Laser: InstantiateBullet(kBulletLaser, eng::Vector3::zero(), forward()); break;
        case BT::ThreeShoots:
            for (int i = 0; i < 3; ++i) {
                if (i > 0) {
                    co_await eng::WaitForSeconds(0.1);
                    // The shake at the top covers the first round, so a burst of three shakes the
                    // camera twice.
                    if (i == 1) ShootShake();
                }
                eng::Vector3 dir = forward();
                // The first round flies exactly where the camera points; the other two stray up to
                // half a degree to either side.
                if (i > 0) dir = eng::Quaternion::AngleAxis(eng::Random::Range(-0.5f, 0.5f), up) * dir;
                InstantiateBullet(kBulletStandart, eng::Vector3::zero(), dir);
                PlayHeroSound(static_cast<int>(ST::HeroFireGunThree), true);
            }
            break;
        case BT::Rocket: {
            static constexpr float kTurn[3] = {-1.0f, 0.0f, 2.0f};
            const eng::Vector3 offsets[3] = {{-0.5f, 0.1f, 0}, {0, 0.5f, 0}, {0.5f, 0.1f, 0}};
            for (int i = 0; i < 3; ++i) {
                if (i > 0) {
                    co_await eng::WaitForSeconds(0.2);
                    ShootShake();
                }
                const float p = eng::Random::Range(-3.0f, 3.0f);
                const float q = eng::Random::Range(-3.0f, 3.0f);
                const eng::Quaternion jitter = eng::Quaternion::AngleAxis(p, right) * eng::Quaternion::AngleAxis(q, up);
                // The fixed turn and the random yaw add up: the third rocket has 2 degrees plus -3
                // to 3, so it ends between -1 and 5 degrees off the aim. The random pitch is
                // applied after that.
                const eng::Vector3 dir = jitter * (eng::Quaternion::AngleAxis(kTurn[i], up) * d0);
                InstantiateBullet(kBulletRocket, offsets[i], dir);
                PlayHeroSound(static_cast<int>(ST::HeroFireRocket), true);
            }
            break;
        }
    }
}

eng::Routine CameraControll::ReturnRotation() {
    // The wait lets the rest of shot use the aimed camera before its rotation is reset below.
    co_await eng::WaitForEndOfFrame();
    eng::Transform* cam = _camMain ? _camMain->transform() : transform();
    if (GameManager::gameState == GS::InGame && WeaponKind() == BT::ThreeShoots) {
        const eng::Vector3 from = cam->localEulerAngles();
        eng::Ref<eng::Transform> camRef(cam);
        // An earlier recoil is ended first, so that two tweens never write the same angles.
        recoil_.Kill();
        recoil_ = eng::Tweens::Float(0, 1, 0.5f, [this, camRef, from](float v) {
                      if (camRef)
                          camRef->SetLocalEulerAngles(from + eng::Vector3(-1, 0, 0) * animCurveShoot.Evaluate(v));
                  })
                      .SetEase(eng::Ease::Linear)
                      .SetTarget(cam);
        // The tween is set for 0.5 s but is killed after about 0.1 s, so only the first fifth of
        // animCurveShoot is played.
        co_await eng::WaitForSeconds(0.1);
    }
    // The recoil must not keep writing once the camera is back at rest.
    recoil_.Kill();
    if (_immOperator) {
        eng::Transform* imm = _immOperator->transform();
        // The target operator takes over the camera's direction before the camera's own local
        // rotation is zeroed. In the other order the aim would be lost.
        imm->SetForward(cam->forward());
        const eng::Vector3 e = imm->localEulerAngles();
        imm->SetLocalEulerAngles(eng::Vector3(e.x, e.y, 0));
    }
    cam->SetLocalEulerAngles(eng::Vector3::zero());
    // With the anchor dropped, LateUpdate measures a finger that is still down from the new
    // angles; the old anchor would pull the view back.
    touch = false;
    if (_hc && _hc->IsEmptyAmo()) {
        // This flag keeps gunGoToShot from starting an aim until reloadEnd or levelResuraction
        // clears it.
        _isReloadAmo = true;
        PlayOnce(ST::HeroReload, HeroObject());
        if (GameManager::gameState == GS::InGame && _mainUI) _mainUI->enableReloadBar();
        gunGoToPlace();
        // Emptied in the slow motion of a kill: the bar starts once play resumes,
        // or the gun would stay empty for the rest of the level.
        if (GameManager::gameState == GS::SlowMo) {
            reloadBarWaits_ = true;
            co_await eng::WaitWhile([] { return GameManager::gameState == GS::SlowMo; });
            reloadBarWaits_ = false;
            // All conditions are tested again, because the reload or the level may have ended
            // during the wait.
            if (_isReloadAmo && GameManager::gameState == GS::InGame && _mainUI) _mainUI->enableReloadBar();
        }
        co_return;
    }
    co_await ShootDelayCor();
}

// Gives the player until one second after the call to go on firing. A finger down after 0.3 s
// makes the gun ready without leaving the aim: one that lands at 0.5 s counts in that frame, one
// held throughout counts just past 0.3 s. With no finger down by 1.0 s the gun goes to cover.
eng::Routine CameraControll::ShootDelayCor() {
    const double t0 = eng::Time::timeAsDouble();
    for (;;) {
        co_await eng::WaitForEndOfFrame();
        const double now = eng::Time::timeAsDouble();
        if (now >= t0 + 1.0) {
            gunGoToPlace();
            co_return;
        }
        if (eng::Input::touchCount() > 0 && Held(eng::Input::GetTouch(0)) && now > t0 + 0.3) {
            _readyToAttack = true;
            _busy = false;
            if (_exitBtn) _exitBtn->SetInteractable(true);
            co_return;
        }
    }
}

void CameraControll::reloadEnd() {
    _isReloadAmo = false;
    Show(_helper, true);
    // The ammunition is refilled only here, at the end, so a reload that is cut short leaves it as
    // it was.
    if (_hc) _hc->reloadAmo();
    if (_mainUI) _mainUI->disableBar();
}

// Aiming comes back, and a reload begun by the kill camera's shot, when no bar could
// start for it, starts its bar now: without one it would never end.
void CameraControll::ResumeAfterKillCamera() {
    // LateUpdate ignores drags while this is set, so the view would stay locked without the reset.
    isSlowMo = false;
    // A reload waiting for the slow motion to end starts its own bar.
    if (_isReloadAmo && !reloadBarWaits_ && GameManager::gameState == GS::InGame && _mainUI) _mainUI->enableReloadBar();
}

void CameraControll::UpdateHealthBar() {
    if (HeroController* hc = HeroController::Instance) hc->UpdateHealthBar();
}

void CameraControll::levelWin(int moneyLevel, int moneyHeadShot) {
    // Both gunGoToShot and shot refuse once this is set, so touches behind the result screen fire
    // nothing.
    _levelEnd = true;
    Show(_helper, false);
    Show(_smallCross, false);
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->winUI(moneyLevel, moneyHeadShot);
}

void CameraControll::levelLose() {
    _levelEnd = true;
    Show(_helper, false);
    Show(_smallCross, false);
    if (_mainUI) _mainUI->LoseUI();
}

// Puts the flags back so that gunGoToShot accepts a new aim after a loss. A reload that was
// running is dropped, as its flag would otherwise block the gun.
void CameraControll::levelResuraction() {
    _levelEnd = false;
    Show(_helper, true);
    Show(_smallCross, true);
    _fovOut = true;
    _readyToAttack = false;
    _isReloadAmo = false;
    if (_gc && _gc->LoseEscape()) {
        if (_immOperator) _immOperator->transform()->SetPosition(_startOperatorPos);
        // Cleared after use, so the operator's start position is restored once for each such loss.
        _gc->LoseEscape(false);
    }
}

void CameraControll::moveGun() {
    if (_startToShot && !isUI()) cameraSpeed = 80;
}

// Does nothing during play, so a call that arrives while InGame cannot hide the interface.
void CameraControll::HideAll() {
    if (GameManager::gameState != GS::InGame && UIManager::Instance) UIManager::Instance->HideAll();
}

// Folds an angle from zero upwards into the range above -180 and up to 180: 350 gives -10, and 725
// gives 5.
float CameraControll::WrapAngle(float angle) {
    angle = std::fmod(angle, 360.0f);
    return angle > 180 ? angle - 360 : angle;
}

}  // namespace tg
