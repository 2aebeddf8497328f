/*
 * Flies the shot and its camera in fixed steps until a sweep meets an enemy tank, then circles the
 * wreck while a coroutine deals the blow. Start takes over the view and slows time, and GiveUp
 * undoes both. FixedUpdate moves from state one to state two on the hit, and ExplosionPause
 * reports back through blowDealt_. The deadline giveUpAt_ is in unscaled time, so slow motion does
 * not stretch it.
 */
#include "hero/BulletCamera.h"

#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(BulletCamera, k) {
    k.Field("HitTank", &BulletCamera::HitTank);
    k.Field("lookPoints", &BulletCamera::lookPoints);
    k.Field("bullet", &BulletCamera::bullet);
    k.Field("rocket", &BulletCamera::rocket);
    k.Field("laserStart", &BulletCamera::laserStart);
}

namespace {

using BT = HeroTanks::HeroBulletTypes;

constexpr float kPhysicsStep = 0.02f;

BT BulletType() { return Hero::Instance ? Hero::Instance->heroBulletType : BT::Standart; }

eng::Quaternion LookFrom(const eng::Vector3& from, const eng::Vector3& to) {
    return eng::Quaternion::LookRotation(to - from);
}

}  // namespace

// Null when lookPoints is unset or has no child i; the callers then leave out that camera move.
eng::Transform* BulletCamera::LookPoint(int i) const {
    if (!lookPoints || lookPoints->transform()->childCount() <= i) return nullptr;
    return lookPoints->transform()->GetChild(i);
}

void BulletCamera::Start() {
    eng::Camera* main = eng::Camera::main();
    mainCamera_ = main;
    if (transform()->childCount() > 0) cameraMain = transform()->GetChild(0)->gameObject();
    if (cameraMain && main)
        if (auto* own = cameraMain->GetComponent<eng::Camera>()) own->backgroundColor = main->backgroundColor;
    layerMask = eng::LayerMask::AllBut({"ForNotBULLET"});
    if (main) {
        if (cameraMain) cameraMain->transform()->SetRotation(main->transform()->rotation());
        transform()->SetPosition(main->transform()->position());
        direction = main->transform()->forward();
        main->SetEnabled(false);
    }
    eng::Time::SetTimeScale(kSlowMo);
    // The time scale must be set first, as it is read back here: 0.02 x 0.2 gives steps of 0.004,
    // which keeps 50 physics steps per real second. Each moves the shot 0.4 units at Speed 100.
    eng::Time::SetFixedDeltaTime(kPhysicsStep * eng::Time::timeScale());
    if (laserStart && LevelContainer::Instance) laserStart->transform()->SetParent(LevelContainer::Instance->transform());
    // A far tank takes longer to reach: the flight covers Speed x time scale units per real second.
    const float flight = eng::Vector3::Distance(transform()->position(), HitTank) / (Speed * kSlowMo);
    // For a tank 60 units away the flight is 60 / (100 x 0.2) = 3 seconds, so the deadline falls 6
    // real seconds from now.
    giveUpAt_ = eng::Time::unscaledTime() + flight + kGiveUpRealTime;
}

void BulletCamera::FixedUpdate() {
    if (done_) return;
    const float s = eng::Time::fixedDeltaTime();
    eng::Transform* t = transform();
    if (followState == FollowState::one) {
        if (!isHit) {
            const eng::Vector3 step = direction * Speed * s;
            t->SetPosition(t->position() + step);
            const eng::Quaternion along = eng::Quaternion::LookRotation(direction, eng::Vector3::up());
            if (bullet) bullet->transform()->SetRotation(along);
            if (rocket) rocket->transform()->SetRotation(along);
            eng::RaycastHit hit;
            // The shot has already moved, so the sweep looks one step ahead and joins up with the
            // next step's sweep. A hit that belongs to no EnemyTank does not stop the flight.
            if (eng::Physics::SphereCast(t->position(), kSweepRadius, direction, hit, step.magnitude(), layerMask)) {
                eng::GameObject* hitObject = hit.hitObject();
                if (hitObject && hitObject->GetComponentInParent<EnemyTank>()) {
                    isHit = true;
                    const BT type = BulletType();
                    const char* fx = type == BT::Standart || type == BT::Laser ? "Vfx/TankShoot" : "Vfx/HitFireBall";
                    if (auto tpl = eng::Resources::LoadTemplate(fx)) {
                        eng::GameObject* go = eng::Instantiate(tpl, t->position(), eng::Quaternion::LookRotation(-direction));
                        eng::Object::Destroy(go, 3);
                    }
                    followState = FollowState::two;
                    if (bullet) bullet->SetActive(false);
                    // ExplosionPause takes the hit by value because it runs on after this local is
                    // gone.
                    StartCoroutine(ExplosionPause(hit));
                }
            }
        }
        FollowCamera(s);
    }
    if (followState == FollowState::two) CircleWreck(s);

    // The shot has its end even when the tank moved off the line or survived.
    if (GameManager::gameState != GameManager::GameState::SlowMo) return;
    // Without this return, a deadline passing during ExplosionPause would destroy the object
    // before the damage is dealt.
    if (isHit && !blowDealt_) return;  // the blow is on its way
    // The sign tells which side the tank is on: flying along +z with the tank at z 50, a shot at
    // 50.4 gives -0.4 and has passed it.
    const bool flownPast = !isHit && eng::Vector3::Dot(HitTank - t->position(), direction) < 0;
    if (flownPast || eng::Time::unscaledTime() >= giveUpAt_) GiveUp();
}

// Beyond 15 units the camera chases look point 0 and watches the shot; nearer, point 0 slides
// towards point 1 and the view settles one unit above the tank.
void BulletCamera::FollowCamera(float s) {
    if (!cameraMain) return;
    eng::Transform* cam = cameraMain->transform();
    eng::Transform* lp0 = LookPoint(0);
    eng::Transform* lp1 = LookPoint(1);
    eng::Quaternion target;
    if (eng::Vector3::Distance(transform()->position(), HitTank) > kNearTank) {
        if (lp0) cam->SetPosition(eng::Vector3::MoveTowards(cam->position(), lp0->position(), kCameraSpeed * s));
        target = LookFrom(cam->position(), transform()->position());
    } else {
        if (lp0 && lp1)
            lp0->SetPosition(eng::Vector3::Lerp(lp0->position(), lp1->position(), eng::Mathf::Clamp01(20 * s)));
        if (lp0) cam->SetPosition(eng::Vector3::MoveTowards(cam->position(), lp0->position(), kCameraSpeed * s));
        target = LookFrom(cam->position(), HitTank + eng::Vector3::up());
        // Only the transform turns; direction is a stored vector, so the flight stays straight.
        transform()->Rotate(eng::Vector3::up(), -0.25f);
    }
    cam->SetRotation(eng::Quaternion::Lerp(cam->rotation(), target, 10 * s));
}

void BulletCamera::CircleWreck(float s) {
    if (cameraMain) {
        eng::Transform* cam = cameraMain->transform();
        if (eng::Transform* lp1 = LookPoint(1))
            cam->SetPosition(eng::Vector3::MoveTowards(cam->position(), lp1->position(), kCameraSpeed * s));
        cam->SetRotation(
            eng::Quaternion::Lerp(cam->rotation(), LookFrom(cam->position(), HitTank + eng::Vector3::up()), 10 * s));
    }
    transform()->Rotate(eng::Vector3::up(), -0.5f);
}

eng::Routine BulletCamera::ExplosionPause(eng::RaycastHit hit) {
    co_await eng::WaitForSeconds(0.05f);
    eng::GameObject* hitObject = hit.hitObject();
    if (hitObject) {
        if (auto tpl = eng::Resources::LoadTemplate("Vfx/Boom_effect")) {
            eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform()->parent() : nullptr;
            eng::GameObject* boom =
                eng::Instantiate(tpl, hitObject->transform()->position(), eng::Quaternion::identity(), parent);
            boom->transform()->SetLocalScale(boom->transform()->localScale() * 1.3f);
            eng::Object::Destroy(boom, 7);
        }
    }
    co_await eng::WaitForSeconds(0.03f);
    hitObject = hit.hitObject();  // the tank may have gone meanwhile
    if (EnemyTank* tank = hitObject ? hitObject->GetComponentInParent<EnemyTank>() : nullptr) {
        // The damage is cut to a whole number before the factor: 120.7 becomes 120, then 600.
        // Without a hero the blow is 0.
        const int base = Hero::Instance ? static_cast<int>(Hero::Instance->heroTankMaxDamage) : 0;
        tank->Hit(base * 5, hit);
    }
    // Set even when the tank has vanished, or FixedUpdate would wait for the blow and never give
    // up.
    blowDealt_ = true;
    // A kill moves the level on to its win; a tank that lived gets the time it
    // needs to report before play comes back.
    giveUpAt_ = eng::Time::unscaledTime() + kGiveUpRealTime;
}

void BulletCamera::GiveUp() {
    done_ = true;
    // The state has to change before ResumeAfterKillCamera is called, since that starts a reload
    // bar only while InGame.
    GameManager::gameState = GameManager::GameState::InGame;
    eng::Time::SetTimeScale(1);
    eng::Time::SetFixedDeltaTime(kPhysicsStep);
    if (mainCamera_) {
        mainCamera_->SetEnabled(true);
        if (auto* cc = mainCamera_->GetComponent<CameraControll>()) cc->ResumeAfterKillCamera();
    }
    if (UIManager::Instance) UIManager::Instance->UpdateUIForGameState();
    eng::Object::Destroy(gameObject());
}

}  // namespace tg
