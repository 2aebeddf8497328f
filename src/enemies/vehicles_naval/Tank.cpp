/*
 * Runs a tank from two sources, the alarm and the physics step. Start collects the parts, the hero
 * and the patrol points; the alarm calls FirstShoot, which notes the time and sends the agent off,
 * at once or later through LateStart. FixedUpdate then calls AimAndFire for turret and gun, and
 * Drive for wheels, engine sound and the choice of the next patrol point. Both are held back by a
 * delay counted from alarmStartTime. Hit ends it all: isDead stops the firing and the disabled
 * agent stops Drive.
 */
#include "enemies/vehicles_naval/Tank.h"

#include <algorithm>
#include <string>

#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/CamShake.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "sniper/SoundControll.h"

namespace tg {

TG_REGISTER_COMPONENT(Tank, k) {
    k.Field("health", &Tank::health);
    k.Field("fireRate", &Tank::fireRate);
    k.Field("navPointContainer", &Tank::navPointContainer);
    k.Field("isMovingOnAwake", &Tank::isMovingOnAwake);
    k.Field("stopOnLastPoint", &Tank::stopOnLastPoint);
    k.Field("timeOutAfterAlarm", &Tank::timeOutAfterAlarm);
    k.Field("shootEffect", &Tank::shootEffect);
    k.Field("crashTankMaterial", &Tank::crashTankMaterial);
    k.Field("boomVFX", &Tank::boomVFX);
    k.Method("LateStart", &Tank::LateStart);
    k.Method("ContinueShoot", &Tank::ContinueShoot);
}

namespace {

constexpr float kEngineVolume = 0.3f;

// Collects depth first, each parent before its children, and this order becomes the patrol order:
// A with child A1, then B, gives A, A1, B. An inactive object is skipped with all below it.
void ActiveDescendants(eng::Transform* t, std::vector<eng::Ref<eng::GameObject>>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        eng::Transform* c = t->GetChild(i);
        if (!c->gameObject()->activeInHierarchy()) continue;
        out.emplace_back(c->gameObject());
        ActiveDescendants(c, out);
    }
}

}  // namespace

void Tank::Awake() { alarmStartTime = eng::Time::time(); }

void Tank::OnEnable() {
    // Both callbacks capture this, so the subscription must not outlive the component; OnDisable
    // removes it under the same key.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Tank::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Tank::Start() {
    eng::GameObject* go = gameObject();
    tower = VehicleMechanics::FindLastNamed(go, "TankFree_Tower");
    canon = VehicleMechanics::FindLastNamed(go, "TankFree_Canon");
    wheels = VehicleMechanics::FindLastNamed(go, "WheelsContainer");
    firePoint = VehicleMechanics::FindLastNamed(go, "FirePoint");
    // Replaces whatever health the scene data set; 1000 applies only without a GameManager.
    health = GameManager::Instance ? GameManager::Instance->GetEnemyTankHealth() : 1000;
    if (HeroController::Instance) {
        heroPos = HeroController::Instance->gameObject();
        targetContainer = HeroController::Instance->targetPoints;
    }
    navMeshAgent = go->GetComponent<eng::NavigationAgent>();
    engineSound = go->GetComponent<eng::AudioSource>();
    if (GameController::gameController && GameController::gameController->hero)
        _hero = GameController::gameController->hero->GetComponent<HeroController>();
    if (!_hero) _hero = HeroController::Instance;
    EnemyUnitProtocol::Register(go, GameManager::tanks, false);
    crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get());
    if (crashMat) {
        // One texture for every part: the root's.
        const auto* root = go->GetComponent<eng::MeshRenderer>();
        const auto own = root ? root->sharedMaterial() : nullptr;
        crashMat->SetTexture("_MainTex", own ? own->mainTexture() : nullptr);
        crashMat->SetTexture("_CrashTex", crashTankMaterial->GetTexture("_CrashTex"));
    }
    // Cleared first so that a second run of Start would not list the points twice.
    navPoints.clear();
    if (navPointContainer) ActiveDescendants(navPointContainer->transform(), navPoints);
}

void Tank::FirstShoot() {
    // A repeated alarm must not move alarmStartTime, which would hold back firing and driving once
    // more.
    if (isAlarm) return;
    if (!navPoints.empty()) {
        if (timeOutAfterAlarm != 0)
            EnemyUnitProtocol::ScheduleLateStart(this, false, timeOutAfterAlarm);
        else
            SendToPoint();
    }
    // Alarmed also without patrol points: such a tank aims and fires where it stands.
    alarmStartTime = eng::Time::time();
    isAlarm = true;
}

void Tank::LateStart() { SendToPoint(); }

void Tank::StopShoot() { stopShoot = true; }

void Tank::ContinueShoot() { stopShoot = false; }

void Tank::SendToPoint() {
    // The empty list has to be turned away before the clamp, whose upper bound would otherwise be
    // -1, below its lower one.
    if (!navMeshAgent || navPoints.empty()) return;
    navPointId = std::clamp(navPointId, 0, int(navPoints.size()) - 1);
    if (eng::GameObject* p = navPoints[size_t(navPointId)].get())
        navMeshAgent->SetDestination(p->transform()->position());
}

// A cease-fire skips aiming and driving alike, and leaves isAlarm and alarmStartTime as they are,
// so ContinueShoot resumes without a new alarm.
void Tank::FixedUpdate() {
    if (stopShoot) return;
    const float dt = eng::Time::fixedDeltaTime();
    const float now = eng::Time::time();
    if (isAlarm && !isDead && now > alarmStartTime + timeOutAfterAlarm) AimAndFire(dt, now);
    // Before the alarm the delay counts from Awake, afterwards from the alarm. With a delay of 5,
    // Awake at 0 and the alarm at 20, Drive is skipped from 0 to 5 and again from 20 to 25; in
    // between it runs for a tank that moves on awake.
    if (timeOutAfterAlarm != 0 && now < alarmStartTime + timeOutAfterAlarm) return;
    Drive();
}

// Works in stages, each a condition for the next: the turret turns level, the gun follows once the
// turret is within tolerance, and the shot needs the gun on target, the timer run out and a clear
// line.
void Tank::AimAndFire(float dt, float now) {
    if (!tower || !canon || !heroPos) return;
    eng::Transform* t = tower->transform();
    eng::Transform* c = canon->transform();
    const eng::Vector3 aim = heroPos->transform()->position();
    eng::Vector3 flat = aim - t->position();
    flat.y = 0;
    const eng::Vector3 h = flat.normalized();
    // The factor is a share of the remaining turn, not a fixed speed: at a step of 0.02 s it is
    // 0.04, so the turret moves fast at first and eases in.
    t->SetRotation(eng::Quaternion::Lerp(t->rotation(), eng::Quaternion::LookRotation(h), 2 * dt));
    if (eng::Vector3::Angle(h, t->forward()) >= kAimToleranceDeg) return;
    const eng::Vector3 d = (aim - c->position()).normalized();
    c->SetRotation(eng::Quaternion::Lerp(c->rotation(), eng::Quaternion::LookRotation(d), 2 * dt));
    if (eng::Vector3::Angle(d, c->forward()) >= kAimToleranceDeg || !(now > lastFire + fireRate)) return;
    eng::Transform* box = targetContainer ? targetContainer->transform() : nullptr;
    if (!box || box->childCount() == 0 || !firePoint) return;
    eng::Transform* point = box->GetChild(eng::Random::Range(0, box->childCount()));
    const eng::Vector3 from = firePoint->transform()->position();
    // A blocked line returns before lastFire is set, so the next physics step tries again, with a
    // newly drawn aim point.
    if (!LineOfFireClear(from, point->position())) return;

    if (shootEffect) shootEffect->Play();
    if (auto* bullet = EnemyShot::Spawn<EnemyBullet>("prebaf/VFX/Bullet", from, transform()->rotation(),
                                                     transform()->parent()))
        bullet->setVector(point->gameObject());
    // The random part is added to fireRate: with fireRate 1 the next shot comes between 1 and 3
    // seconds from now.
    lastFire = now + eng::Random::Range(0.0f, 2.0f);
    // Started with the shot itself and not by the bullet's impact, so the hero takes the hit even
    // if no bullet could be spawned.
    StartCoroutine(DamageHeroLater());
}

// The aim points lie inside the hero's hull, so the ray stops at the point and
// the hull itself does not count as cover.
bool Tank::LineOfFireClear(const eng::Vector3& from, const eng::Vector3& to) const {
    const eng::Vector3 gap = to - from;
    const float length = gap.magnitude();
    // Keeps the division below from dividing by zero; a point at the muzzle cannot be covered.
    if (length <= 0.00001f) return true;
    // The ray is only as long as the gap: with the point 10 away, a wall at 12 is not reported.
    // All hits are examined because the hero's hull may come before or after real cover.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, gap / length, length)) {
        const eng::GameObject* struck = hit.hitObject();
        if (!struck || struck->CompareTag("Hero tank")) continue;
        if (hit.gameObject() && hit.gameObject()->CompareTag("Hero tank")) continue;
        return false;
    }
    return true;
}

// Runs after AimAndFire has returned, so the hero reference is tested after the wait and not
// before it.
eng::Routine Tank::DamageHeroLater() {
    co_await eng::WaitForSeconds(kDamageDelay);
    if (_hero) _hero->setDamage(1, eng::Ref<eng::Transform>(transform()), true);
    if (CamShake::Instance)
        CamShake::Instance->ShakeShoot(eng::Vector3(0.03f, 0.03f, 0.03f), eng::Vector3(20, 20, 20),
                                       eng::Vector3(0.5f, 0.5f, 0.5f), eng::Vector3(1, 1, 1), eng::Vector3(10, 10, 10),
                                       eng::Vector3(0.5f, 0.5f, 0.5f));
}

// Splits on the agent's velocity: while it moves, only wheels and sound are served; a new patrol
// point is considered only at a standstill.
void Tank::Drive() {
    if (!navMeshAgent || !navMeshAgent->isActiveAndEnabled()) return;
    const eng::Vector3 v = navMeshAgent->velocity();
    if (v != eng::Vector3::zero()) {
        if (engineSound && !engineSound->isPlaying()) {
            engineSound->SetVolume(kEngineVolume);
            if (engineSound->clip) engineSound->SetTime(eng::Random::Range(0.0f, engineSound->clip->length));
            engineSound->Play();
        }
        const float speed = v.magnitude();
        if (wheels) {
            eng::Transform* w = wheels->transform();
            // The turn is applied per physics step without a time factor, so a different fixed
            // step would change how fast the wheels spin.
            for (int i = 0; i < w->childCount(); ++i) w->GetChild(i)->Rotate(eng::Vector3(speed, 0, 0));
        }
        // Volume follows speed up to the cap: speed 0.1 gives 0.1, speed 2 gives 0.3.
        if (engineSound) engineSound->SetVolume(std::min(speed, kEngineVolume));
        return;
    }
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
    if (navPoints.size() < 2 || !(isAlarm || isMovingOnAwake)) return;
    // Standing still is not enough to have arrived; a tank halted farther away keeps its current
    // point.
    if (eng::Vector3::Distance(navMeshAgent->destination(), transform()->position()) >= kArrivedWithin) return;
    ++navPointId;
    // With three points the index runs 0, 1, 2; the next step gives 3, which becomes 2 again for a
    // tank that stops at the end, or 0 for one that circles.
    if (navPointId >= int(navPoints.size())) navPointId = stopOnLastPoint ? int(navPoints.size()) - 1 : 0;
    SendToPoint();
}

void Tank::Hit() {
    if (isDead) return;
    // The fraction of the damage is cut off, and without a Hero the hit costs nothing.
    health -= Hero::Instance ? static_cast<int>(Hero::Instance->heroTankMaxDamage) : 0;
    if (health > 0) return;
    eng::GameObject* go = gameObject();
    const auto burn = [this](eng::GameObject* part) {
        auto* r = part ? part->GetComponent<eng::MeshRenderer>() : nullptr;
        if (r && crashMat) r->SetSharedMaterial(crashMat);
    };
    burn(go);
    burn(tower.get());
    burn(canon.get());
    if (wheels) {
        eng::Transform* w = wheels->transform();
        for (int i = 0; i < w->childCount(); ++i) burn(w->GetChild(i)->gameObject());
    }
    if (navMeshAgent) {
        navMeshAgent->Stop();
        navMeshAgent->SetEnabled(false);
    }
    isDead = true;
    if (boomVFX) {
        // Detached so that the effect stands on its own, apart from the hull that is taken to
        // pieces below.
        boomVFX->transform()->SetParent(nullptr);
        if (auto* ps = boomVFX->GetComponent<eng::ParticleSystem>()) ps->Play();
    }
    EnemyUnitProtocol::KillReport(go, GameManager::tanks);
    // Inactive parts are included. Each part gets a collider and a body only where it lacks one,
    // then loses its parent so that it falls separately.
    for (eng::MeshRenderer* r : go->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::GameObject* part = r->gameObject();
        if (!part->GetComponent<eng::BoxCollider>()) part->AddComponent<eng::BoxCollider>();
        if (!part->GetComponent<eng::Rigidbody>()) part->AddComponent<eng::Rigidbody>();
        part->transform()->SetParent(nullptr);
    }
    // The integer Range leaves out its upper bound, as the child pick in AimAndFire relies on, so
    // the clip number is 1, 2 or 3.
    if (SoundControll* desk = SoundControll::sound.get())
        desk->playSound("sound/Explosions/explosion-" + std::to_string(eng::Random::Range(1, 4)), 1, 0, nullptr);
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
}

}  // namespace tg
