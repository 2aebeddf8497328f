/*
 * Drives a tank from idling through the alarm to its destruction. FixedUpdate is the hub: it
 * starts walks, redraws the shot target, aims, and fires for a boss, while coroutines carry out
 * whatever spans several frames, such as walking, looking around, bursts, refills and the hit
 * flash. tankState links them: MoveToPoint and IdleLook run only while it holds one of their
 * states, so FirstShoot ends both by setting Action. Aim must bring the gun onto the target before
 * Shoot will fire. Hit leads to Flash or Die, and isDead then blocks further aiming, firing and
 * damage.
 */
#include "enemies/vehicles_naval/EnemyTank.h"

#include <algorithm>
#include <utility>

#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyRocket.h"
#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace tg {

TG_REGISTER_COMPONENT(EnemyTank, k) {
    k.Field("idleLogic", &EnemyTank::idleLogic);
    k.Field("waitTime", &EnemyTank::waitTime);
    k.Field("waypointsContainer", &EnemyTank::waypointsContainer);
    k.Field("atackLogic", &EnemyTank::atackLogic);
    k.Field("waitOnPointTime", &EnemyTank::waitOnPointTime);
    k.Field("atackWaypointsContainer", &EnemyTank::atackWaypointsContainer);
    k.Field("noPhisicsFirstPoint", &EnemyTank::noPhisicsFirstPoint);
    k.Field("followNavPoint", &EnemyTank::followNavPoint);
    k.Field("crashTankMaterial", &EnemyTank::crashTankMaterial);
    k.Field("tankMaxSpeed", &EnemyTank::tankMaxSpeed);
    k.Field("tankSpeed", &EnemyTank::tankSpeed);
    k.Field("tankAcceleration", &EnemyTank::tankAcceleration);
    k.Field("tankTowerRotationSpeed", &EnemyTank::tankTowerRotationSpeed);
    k.Field("tankRotationSpeed", &EnemyTank::tankRotationSpeed);
    k.Field("maxTurnAngle", &EnemyTank::maxTurnAngle);
    k.Field("slowDownDistance", &EnemyTank::slowDownDistance);
    k.Field("enemyBulletType", &EnemyTank::enemyBulletType);
    k.Field("rocketsPosList", &EnemyTank::rocketsPosList);
    k.Field("boss", &EnemyTank::boss);
    k.Field("healthBoss", &EnemyTank::healthBoss);
    k.Field("firePowerBoss", &EnemyTank::firePowerBoss);
    k.Field("fireRateBoss", &EnemyTank::fireRateBoss);
    k.Field("showSkull", &EnemyTank::showSkull);
    // Start overwrites a value loaded here with the GameManager's figure, or with healthBoss for a
    // boss.
    k.Field("health", &EnemyTank::health);
    k.Method("ContinueShoot", &EnemyTank::ContinueShoot);
    k.Method("PlayShootSound", &EnemyTank::PlayShootSound);
}

namespace {

using Sound = AudioManager::SoundTypes;

bool InCover() { return EnemyUnitProtocol::HeroInCover(); }

// Drops the height, so headings and distances built from the result are measured on the ground
// plane.
eng::Vector3 Flat(eng::Vector3 v) {
    v.y = 0;
    return v;
}

// Rocket has no case of its own because Shoot sends that type to LaunchRocket instead of asking
// for a bullet template.
const char* BulletTemplate(EnemyTank::EnemyBulletTypes kind) {
    switch (kind) {
        case EnemyTank::EnemyBulletTypes::TwoShoots: return "prebaf/EnemyBulletEffects/BulletVFX3Shoots";
        case EnemyTank::EnemyBulletTypes::Fire: return "prebaf/EnemyBulletEffects/BulletVFXFire";
        case EnemyTank::EnemyBulletTypes::Laser: return "prebaf/EnemyBulletEffects/BulletVFXLaser";
        default: return "prebaf/EnemyBulletEffects/BulletVFXStandart";
    }
}

Sound BulletSound(EnemyTank::EnemyBulletTypes kind) {
    switch (kind) {
        case EnemyTank::EnemyBulletTypes::TwoShoots: return Sound::TankFireGunThree;
        case EnemyTank::EnemyBulletTypes::Laser: return Sound::TankFireLaser;
        case EnemyTank::EnemyBulletTypes::Fire:
        case EnemyTank::EnemyBulletTypes::Rocket: return Sound::FireRocket;
        default: return Sound::TankFireGun;
    }
}

// Appends the descendants depth first, a parent before its children, and leaves out t itself. With
// activeOnly an inactive object is skipped together with everything below it.
void AllDescendants(eng::Transform* t, bool activeOnly, std::vector<eng::Ref<eng::GameObject>>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        eng::Transform* c = t->GetChild(i);
        if (activeOnly && !c->gameObject()->activeInHierarchy()) continue;
        out.emplace_back(c->gameObject());
        AllDescendants(c, activeOnly, out);
    }
}

constexpr const char* kMissile = "prebaf/EnemyBulletEffects/Missile";

}  // namespace

void EnemyTank::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void EnemyTank::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void EnemyTank::Start() {
    eng::GameObject* go = gameObject();
    tower = VehicleMechanics::FindLastNamed(go, "Tank tower");
    cannon = VehicleMechanics::FindLastNamed(go, "Cannon");
    // The pods are filled one frame later, and LaunchRocket starts the later refills.
    if (enemyBulletType == EnemyBulletTypes::Rocket) StartCoroutine(FillPods(0));
    firePoint = VehicleMechanics::FindLastNamed(go, "FirePoint");
    eng::GameObject* healthBar = VehicleMechanics::FindLastNamed(go, "Health bar Gradual");

    rb = go->GetComponent<eng::Rigidbody>();
    health = GameManager::Instance ? GameManager::Instance->GetEnemyTankHealth() : 1000;
    damage = GameManager::Instance ? GameManager::Instance->GetEnemyTankDamagePower() : 1;
    if (boss) {
        // Boss values replace the GameManager's. Health has to be final before bar.Prepare, which
        // takes it as the bar's starting figure.
        health = static_cast<int>(healthBoss);
        damage = static_cast<int>(firePowerBoss);
    }
    bar.Prepare(healthBar, health);
    bar.keepShown = boss;
    if (boss && healthBar) {
        healthBar->SetActive(true);
        bar.isHealthBarOn = true;
        // GetChild(3) needs at least four children, hence the count test.
        if (healthBar->transform()->childCount() > 3) healthBar->transform()->GetChild(3)->gameObject()->SetActive(true);
    }

    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);

    if (AudioManager::Instance) {
        if (eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(Sound::TankEngine, go, false)) {
            engineSound = s;
            // Tanks started together should not drone in step.
            if (s->clip) s->SetTime(eng::Random::Range(0.0f, s->clip->length));
            s->Play();
            // The volume the source starts with becomes the ceiling that Update fades up to.
            engineMaxVolume = s->volume();
        }
    }

    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get());
    if (atackWaypointsContainer) {
        navPointsAtack.clear();
        AllDescendants(atackWaypointsContainer->transform(), true, navPointsAtack);
    }
    if (waypointsContainer) {
        navPointsIdle.clear();
        AllDescendants(waypointsContainer->transform(), true, navPointsIdle);
    }
    // Needs the containers filled by TakeHeroAimPoints above, so that a target exists before the
    // first physics step.
    PickShotTarget();
    StartCoroutine(IdleLook());
    // Such a tank is moved by its transform in MoveToPoint, so its body is made kinematic. It also
    // sets off at full speed instead of accelerating from tankSpeed.
    if (noPhisicsFirstPoint) {
        if (rb) rb->SetKinematic(true);
        tankSpeed = tankMaxSpeed;
    }
    if (boss && showSkull) {
        if (auto tpl = eng::Resources::LoadTemplate("UI/RedSqr")) eng::Instantiate(tpl, transform());
    }
    arrow.Create();
    tankState = TankStates::Idle;
    if (followNavPoint) {
        if (waypointsContainer) route.circuit = waypointsContainer->GetComponent<WaypointCircuit>();
        route.EnsureTarget(*go);
        route.progressDistance = 0;
        route.lastPosition = transform()->position();
    }
}

// Fades the engine volume by one unit per second, using tankSpeed itself as the level to reach.
// With a ceiling of 0.8, a tank driving at 1.7 rises to 0.8 and stays there; once it rests it
// takes 0.7 seconds to sink to 0.1.
void EnemyTank::Update() {
    const float dt = eng::Time::deltaTime();
    if (followNavPoint && route.circuit) route.Track(*transform(), dt);
    if (!engineSound) return;
    const bool resting = tankState == TankStates::Idle || tankState == TankStates::Action;
    float v = engineSound->volume();
    if (v > tankSpeed || resting)
        v -= dt;
    else if (v < tankSpeed && tankSpeed > 0.1f)
        v += dt;
    // The inner max keeps the upper bound from dropping below 0.1, because std::clamp is undefined
    // when its bounds are reversed.
    engineSound->SetVolume(std::clamp(v, 0.1f, std::max(0.1f, engineMaxVolume)));
}

// A cease-fire or death ends the step here, so no new walk, aim or boss shot begins. A walk
// already under way is not ended by stopShoot, as MoveToPoint looks only at tankState.
void EnemyTank::FixedUpdate() {
    if (stopShoot || isDead) return;
    const float dt = eng::Time::fixedDeltaTime();
    if (firstShoot && GameManager::gameState == GameManager::GameState::InGame)
        arrow.Track(transform()->position(), dt);
    if (bar.isHealthBarOn) bar.FaceCamera();

    const float now = eng::Time::time();
    // lastStopWalkTime starts at -10, so with a wait of 2 the first leg may begin at once. Later
    // it changes only on arrival at a point coded W, so other points are passed without a pause.
    if (tankState == TankStates::Idle && idleLogic == TankIdleLogic::IdleWayPoints && now > lastStopWalkTime + waitTime)
        StartWalk(waypointsContainer.get());
    if (tankState == TankStates::Action && atackLogic == TankAtackLogic::AtackWayPoints &&
        now > lastStopWalkTime + waitOnPointTime)
        StartWalk(atackWaypointsContainer.get());

    // Shoot requires the cover state and isTankTarget to differ. When they are equal the hero has
    // entered or left cover since the last draw, and the target is drawn again.
    if (InCover() == isTankTarget) PickShotTarget();
    // Slow motion skips Aim, so isReadyToFire keeps its last value for that time.
    if (firstShoot && GameManager::gameState != GameManager::GameState::SlowMo) Aim(dt);
    // lastFire moves only when something is launched, so a refused attempt is repeated on the next
    // physics step instead of costing a whole interval.
    if (boss && now > lastFire + fireRateBoss) Shoot();
}

void EnemyTank::PickShotTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

float EnemyTank::TowerAngleToTarget() const {
    // 180 stands for not aimed: it exceeds the tolerance, so callers need no separate test for a
    // missing tower or target.
    if (!tower || !targetForShot) return 180;
    const eng::Vector3 h = Flat(targetForShot->position() - tower->transform()->position()).normalized();
    const eng::Vector3 fwd = Flat(tower->transform()->forward()).normalized();
    return eng::Vector3::Angle(h, fwd);
}

// Aims in two stages: the tower yaws first, and the cannon pitches only once the tower is within
// tolerance. Readiness is cleared at the start, so it holds only if this step ends on target.
void EnemyTank::Aim(float dt) {
    isReadyToFire = false;
    if (!tower || !cannon || !targetForShot) return;
    eng::Transform* t = tower->transform();
    eng::Transform* c = cannon->transform();
    const eng::Vector3 h = Flat(targetForShot->position() - t->position()).normalized();
    const eng::Vector3 d = (targetForShot->position() - c->position()).normalized();
    // The factor is a share of the remaining angle, not degrees. At 40 and a step of 0.02 it is
    // 0.8, so a tower 60 degrees off a still target is left with 12, then 2.4, then 0.48, which is
    // inside the tolerance of 2.
    const float f = tankTowerRotationSpeed * dt;
    t->SetRotation(eng::Quaternion::Slerp(t->rotation(), eng::Quaternion::LookRotation(h), f));
    eng::Vector3 e = t->localEulerAngles();
    // Clearing the local pitch keeps the tower turning in its ring when the hull stands on a
    // slope.
    t->SetLocalEulerAngles(eng::Vector3(0, e.y, e.z));
    if (TowerAngleToTarget() < kAimToleranceDeg) {
        c->SetRotation(eng::Quaternion::Slerp(c->rotation(), eng::Quaternion::LookRotation(d), f));
        // Only pitch is kept; the cannon's sideways aim comes from the tower.
        c->SetLocalEulerAngles(eng::Vector3(c->localEulerAngles().x, 0, 0));
        if (eng::Vector3::Angle(d, c->forward()) < kAimToleranceDeg) isReadyToFire = true;
    }
}

// Reacts to the first alarm only. Repeated calls would otherwise send the tank back to the first
// point of its attack route.
void EnemyTank::FirstShoot() {
    if (firstShoot) return;
    firstShoot = true;
    // When idle and attack share one container, the tank goes on from its current point and route
    // progress instead of starting again at 0.
    const bool differ = atackWaypointsContainer.get() != waypointsContainer.get();
    if (followNavPoint && atackLogic == TankAtackLogic::AtackWayPoints && atackWaypointsContainer) {
        route.circuit = atackWaypointsContainer->GetComponent<WaypointCircuit>();
        if (differ) route.progressDistance = 0;
    }
    if (isDead) return;
    // Ends IdleLook and any idle walk at their next loop test. Until that walk has cleared
    // walking_, StartWalk refuses the attack walk, so two MoveToPoint routines do not steer at
    // once.
    tankState = TankStates::Action;
    if (differ) navPointId = 0;
    if (enemyBulletType == EnemyBulletTypes::Rocket && cannon && cannon->transform()->childCount() > 0)
        eng::Tweens::LocalRotate(cannon->transform()->GetChild(0), eng::Vector3(-30, 0, 0), 1);
}

void EnemyTank::StopShoot() {
    stopShoot = true;
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
}

void EnemyTank::ContinueShoot() { stopShoot = false; }

// Begins one leg toward point navPointId and does nothing while another leg runs. An empty
// container must be turned away first, because the clamp below would get an upper bound of -1.
void EnemyTank::StartWalk(eng::GameObject* container) {
    if (!container || walking_) return;
    eng::Transform* ct = container->transform();
    if (ct->childCount() == 0) return;
    // Brings an index left from a longer route into range: 4 with three points becomes 2.
    navPointId = std::clamp(navPointId, 0, ct->childCount() - 1);
    // The moving state has to be set before the coroutine starts, since MoveToPoint's loop runs in
    // no other state.
    tankState = tankState == TankStates::Action ? TankStates::ActionMoving : TankStates::IdleMoving;
    walking_ = true;
    StartCoroutine(MoveToPoint(eng::Ref<eng::GameObject>(container), ct->GetChild(navPointId)->position()));
}

// Walks one leg, one step per frame, to a position copied when the leg began. On arrival it
// chooses the next index from the letter codes in the point's name and returns to a resting state,
// from which FixedUpdate starts the next leg.
eng::Routine EnemyTank::MoveToPoint(eng::Ref<eng::GameObject> container, eng::Vector3 point) {
    while (tankState == TankStates::IdleMoving || tankState == TankStates::ActionMoving) {
        const float dt = eng::Time::deltaTime();
        eng::Transform* me = transform();
        const eng::Vector3 flat = Flat(point - me->position());
        // This is the squared distance. Arrival is therefore within 1 unit, but a slowDownDistance
        // of 10 takes effect at about 3.2 units.
        const float a = flat.sqrMagnitude();
        const bool idleWalk = tankState == TankStates::IdleMoving;
        if (a > 1) {
            eng::Vector3 steer = flat.normalized();
            // Route followers steer at the moving route target, while arrival is still judged by
            // the distance to point.
            if (followNavPoint && route.target) {
                steer = Flat(route.target->position() - me->position()).normalized();
                me->SetRotation(eng::Quaternion::Slerp(me->rotation(), eng::Quaternion::LookRotation(steer),
                                                       tankRotationSpeed * dt));
            } else {
                const eng::Vector3 f = eng::Vector3::RotateTowards(me->forward(), steer, tankRotationSpeed * dt, 0);
                me->SetRotation(eng::Quaternion::LookRotation(f));
            }
            if (a < slowDownDistance && container) {
                eng::Transform* ct = container->transform();
                const std::string& name = ct->GetChild(std::min(navPointId, ct->childCount() - 1))->gameObject()->name();
                // A W or S in the name marks a point where the tank will halt, so it slows down on
                // the approach.
                const bool code = VehicleMechanics::HasCode(name, 'W') || VehicleMechanics::HasCode(name, 'S');
                if (followNavPoint) {
                    tankSpeed = code ? tankSpeed - tankAcceleration * dt
                                     : std::min(tankMaxSpeed, tankSpeed + tankAcceleration * dt);
                } else {
                    bool sharp = false;
                    if (idleWalk && !navPointsIdle.empty()) {
                        // The route is looked at as a ring: after the last of four points, index
                        // 3, the next is 0.
                        const size_t next = size_t(navPointId + 1) < navPointsIdle.size() ? size_t(navPointId + 1) : 0;
                        if (navPointsIdle[next]) {
                            const eng::Vector3 ahead = Flat(navPointsIdle[next]->transform()->position() - me->position());
                            sharp = eng::Vector3::Angle(ahead, me->forward()) > maxTurnAngle;
                        }
                    }
                    // Speed falls in line with the squared distance. With the defaults, 10 gives
                    // 1.7, 5 gives 1.1 and 1 gives 0.62. The min keeps a tank that is already
                    // slower from being sped up by this formula.
                    if (sharp || code)
                        tankSpeed = std::min(tankSpeed, tankMinSpeed + a * (tankMaxSpeed - tankMinSpeed) / slowDownDistance);
                    else
                        tankSpeed = std::min(tankMaxSpeed, tankSpeed + tankAcceleration * dt);
                }
                // Lifts a tank that starts from rest or has braked too far back to the minimum, so
                // it cannot stall short of the point.
                if (tankSpeed < 0.2f) tankSpeed = tankMinSpeed;
            } else {
                tankSpeed = std::min(tankMaxSpeed, tankSpeed + tankAcceleration * dt);
            }
            // In slow motion, or with the nose too far off the heading, the tank turns on the spot
            // without advancing.
            if (GameManager::gameState != GameManager::GameState::SlowMo &&
                eng::Vector3::Angle(steer, me->forward()) < maxTurnAngle) {
                const eng::Vector3 to = me->position() + me->forward() * (tankSpeed * dt);
                if (noPhisicsFirstPoint || !rb)
                    me->SetPosition(to);
                else
                    rb->MovePosition(to);
            }
            co_await eng::WaitForEndOfFrame();
            continue;
        }
        // Arrived at the point navPointId.
        if (container) {
            eng::Transform* ct = container->transform();
            const std::string name = ct->GetChild(std::min(navPointId, ct->childCount() - 1))->gameObject()->name();
            // R turns the walk around. With points 0 to 3 and R on 3 the order is 3, 2, 1, 0, 1,
            // and without R it is 3, 0, 1. The upper check comes last so that a route with one
            // point, where -1 becomes 1, ends at 0 again.
            const auto step = [&] {
                if (VehicleMechanics::HasCode(name, 'R')) isGoingBackward = true;
                navPointId += isGoingBackward ? -1 : 1;
                if (navPointId < 0) {
                    navPointId = 1;
                    isGoingBackward = false;
                }
                if (navPointId >= ct->childCount()) navPointId = 0;
            };
            // S ends the route in both modes. An attacking tank switches to ShootAtPoint, while an
            // idling one stays in IdleMoving; either way FixedUpdate's conditions for another leg
            // no longer hold.
            if (!idleWalk) {
                if (VehicleMechanics::HasCode(name, 'S')) {
                    atackLogic = TankAtackLogic::ShootAtPoint;
                } else {
                    if (VehicleMechanics::HasCode(name, 'W')) lastStopWalkTime = eng::Time::time();
                    step();
                }
                tankState = TankStates::Action;
            } else if (!VehicleMechanics::HasCode(name, 'S')) {
                if (VehicleMechanics::HasCode(name, 'W')) lastStopWalkTime = eng::Time::time();
                step();
                tankState = TankStates::Idle;
            }
        }
        break;
    }
    // Reached on arrival and also when the alarm breaks the loop, so StartWalk is free again in
    // both cases.
    walking_ = false;
}

// Swings the tower toward a random yaw within 30 degrees of the hull's front and picks a new one
// every 3 to 5 seconds. It ends for good at the alarm, which leaves the tower to Aim.
eng::Routine EnemyTank::IdleLook() {
    float look = eng::Random::Range(-30.0f, 30.0f);
    float change = eng::Time::time() + eng::Random::Range(3.0f, 5.0f);
    while (tankState == TankStates::Idle || tankState == TankStates::IdleMoving) {
        if (eng::Time::time() > change) {
            look = eng::Random::Range(-30.0f, 30.0f);
            change = eng::Time::time() + eng::Random::Range(3.0f, 5.0f);
        }
        if (tower && !isDead) {
            eng::Transform* t = tower->transform();
            t->SetLocalRotation(
                eng::Quaternion::Slerp(t->localRotation(), eng::Quaternion::Euler(0, look, 0), eng::Time::deltaTime()));
        }
        co_await eng::NextFrame();
    }
}

// Returns false without touching the target if the tank is not alarmed, aimed or alive. Past that
// gate the target is redrawn whether or not a shot went out.
bool EnemyTank::Shoot() {
    if (!firstShoot || !isReadyToFire || isDead) return false;
    bool fired = false;
    // The tower angle is measured again because the target may have been redrawn since Aim set
    // isReadyToFire.
    if (TowerAngleToTarget() < kAimToleranceDeg && InCover() != isTankTarget && firePoint &&
        VehicleMechanics::CoverMatchedFire(firePoint->transform()->position(), targetForShot.get())) {
        switch (enemyBulletType) {
            case EnemyBulletTypes::TwoShoots:
                StartCoroutine(Burst());
                fired = true;
                break;
            case EnemyBulletTypes::Rocket:
                // An attempt on empty pods still spends the scheduler's turn.
                LaunchRocket();
                fired = true;
                break;
            default:
                InstantiateBullet(BulletTemplate(enemyBulletType));
                fired = true;
                break;
        }
    }
    // Later rounds of a burst read targetForShot as they leave, so they go to the target drawn
    // here.
    PickShotTarget();
    return fired;
}

// Fires three rounds, at 0, 0.2 and 0.4 seconds. Each one moves lastFire, so a boss's interval
// counts from the latest round.
eng::Routine EnemyTank::Burst() {
    const char* path = BulletTemplate(EnemyBulletTypes::TwoShoots);
    InstantiateBullet(path);
    for (int i = 0; i < 2; ++i) {
        co_await eng::WaitForSeconds(kBurstGap);
        if (isDead) co_return;  // a wreck fires no more rounds
        InstantiateBullet(path);
    }
}

void EnemyTank::PlaySound(int kind) { VehicleMechanics::PlaySound(gameObject(), kind); }

void EnemyTank::PlayShootSound() { PlaySound(static_cast<int>(Sound::TankFireGun)); }

void EnemyTank::InstantiateBullet(const char* path) {
    if (!firePoint) return;
    eng::Transform* fp = firePoint->transform();
    if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot")) {
        const eng::Quaternion rot = cannon ? cannon->transform()->rotation() : fp->rotation();
        if (eng::GameObject* m = eng::Instantiate(fx, fp->position(), rot, fp)) eng::Object::Destroy(m, 2);
    }
    PlaySound(static_cast<int>(BulletSound(enemyBulletType)));
    // The bullet is placed under the tank's parent, not the tank, so it does not travel with the
    // hull.
    auto* bullet = EnemyShot::Spawn<EnemyBullet>(eng::Resources::LoadTemplate(path), fp->position(),
                                                 transform()->rotation(), transform()->parent());
    // Set before the null test, so a failed spawn also uses up the boss's interval.
    lastFire = eng::Time::time();
    if (!bullet) return;
    if (targetForShot) bullet->setVector(targetForShot->gameObject());
    bullet->enemyTank = gameObject();
    bullet->bulletTypes = enemyBulletType;
    bullet->damageValue = boss ? static_cast<int>(firePowerBoss) : damage;
    // Fixed at launch; the hero taking cover later does not change this bullet's flag.
    bullet->isShootInTank = !InCover();
}

void EnemyTank::LaunchRocket() {
    // Rockets destroyed on their mounts leave empty entries behind.
    std::erase_if(rockets, [](const eng::Ref<eng::GameObject>& r) { return !r; });
    if (!rockets.empty()) {
        eng::GameObject* r = rockets.front().get();
        // Taken off the list before firing, so the same rocket cannot be launched twice. Rockets
        // leave in the order of rocketsPosList.
        rockets.erase(rockets.begin());
        if (auto* rocket = r->GetComponentInChildren<EnemyRocket>(true)) {
            rocket->enemyTank = gameObject();
            rocket->target = targetForShot ? targetForShot->gameObject() : nullptr;
            rocket->Fire();
        }
        lastFire = eng::Time::time();
        PlaySound(static_cast<int>(Sound::FireRocket));
    }
    // Refilling starts only when the last rocket is gone, and refilling_ stops repeated attempts
    // on empty pods from queuing more refills.
    if (rockets.empty() && !refilling_) StartCoroutine(FillPods(kPodRefillDelay));
}

eng::Routine EnemyTank::FillPods(float delay) {
    refilling_ = true;
    if (delay > 0)
        co_await eng::WaitForSeconds(delay);
    else
        co_await eng::NextFrame();
    // Cleared before the early exits, so that after a failed load the next launch attempt can ask
    // for a refill again.
    refilling_ = false;
    // Checked after the wait, because the tank may have died in the meantime.
    if (isDead || !rockets.empty()) co_return;
    auto tpl = eng::Resources::LoadTemplate(kMissile);
    if (!tpl) co_return;
    for (const auto& pos : rocketsPosList) {
        if (!pos) continue;
        eng::Transform* p = pos->transform();
        if (eng::GameObject* r = eng::Instantiate(tpl, p->position(), p->rotation(), p->parent())) rockets.emplace_back(r);
    }
}

// Predicts the next direct hit without changing health. A base damage of 100 counts as 160 for
// ThreeShoots and Rocket, so a tank with 150 health gives true for those and false for other
// types. Without a hero it is false.
bool EnemyTank::CheckIfHit() {
    if (!Hero::Instance) return false;
    int d = static_cast<int>(Hero::Instance->heroTankMaxDamage);
    const auto kind = Hero::Instance->heroBulletType;
    if (kind == HeroTanks::HeroBulletTypes::ThreeShoots || kind == HeroTanks::HeroBulletTypes::Rocket)
        d = static_cast<int>(static_cast<float>(d) * 1.6f);
    return health - d <= 0;
}

void EnemyTank::Hit(int hittValue, const eng::RaycastHit& hit) {
    if (isDead) return;
    // A splash carries no collider, so the collider is tested before the object is asked for.
    const eng::GameObject* shape = hit.collider ? hit.gameObject() : nullptr;
    // A hit on the turret destroys an ordinary tank whatever its health; a boss loses only the
    // hit's value.
    if (shape && shape->name() == "Tank tower" && !boss) health = 0;
    if (hittValue != 0) health -= hittValue;
    bar.OnDamage(health);
    VehicleMechanics::DistanceShake(VehicleMechanics::DistanceToHero(transform()->position()));
    if (health <= 0)
        Die();
    else
        StartCoroutine(Flash());
    // Die has set isDead by now. Later hits return at the top, so the removal is scheduled once.
    if (isDead) eng::Object::Destroy(gameObject(), kWreckLifetime);
}

eng::Routine EnemyTank::Flash() {
    // A second flash during the first would record the flash layer as each object's own and leave
    // the tank lit.
    if (isLightEffectOn || isDead) co_return;
    isLightEffectOn = true;
    std::vector<std::pair<eng::Ref<eng::GameObject>, int>> lit;
    std::vector<eng::Ref<eng::GameObject>> all{eng::Ref<eng::GameObject>(gameObject())};
    AllDescendants(transform(), true, all);
    const int flashLayer = eng::LayerMask::NameToLayer("LightHitEffect");
    for (auto& g : all) {
        lit.emplace_back(g, g->layer());
        g->SetLayer(flashLayer);
    }
    co_await eng::WaitForSeconds(kFlashTime);
    // Die has moved the parts to the debris layer, and restoring the old layers would undo that.
    if (isDead) co_return;
    // Each object goes back to its own layer, not to a common one.
    for (auto& [g, layer] : lit)
        if (g) g->SetLayer(layer);
    isLightEffectOn = false;
}

// Turns the model into debris within a single call. The renderers are gathered first, with shadows
// and bullets dropped, because the later steps change the hierarchy they are found in.
void EnemyTank::Die() {
    eng::GameObject* go = gameObject();
    bar.Hide();
    std::vector<eng::MeshRenderer*> parts;
    for (eng::MeshRenderer* r : go->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::GameObject* p = r->gameObject();
        if (p->name().find("Shadow") != std::string::npos || p->name().find("Bullet") != std::string::npos) {
            p->SetActive(false);
            eng::Object::Destroy(p);
            continue;
        }
        VehicleMechanics::ApplyCrashMaterial(p, crashMat, crashTankMaterial.get());
        parts.push_back(r);
    }
    isDead = true;
    arrow.Hide();
    VehicleMechanics::BoomEffect(transform()->position(), transform()->parent(), true);
    for (eng::CapsuleCollider* c : go->GetComponentsInChildren<eng::CapsuleCollider>(true)) eng::Object::Destroy(c);

    // The kill camera's last tank breaks into heavier pieces.
    const float mass =
        GameManager::tanks.size() <= 1 && GameManager::gameState == GameManager::GameState::SlowMo ? 1030.0f : 330.0f;
    const int brokenLayer = eng::LayerMask::NameToLayer("BrknParts");
    const auto toDebris = [&](eng::GameObject* part, bool addBox) {
        VehicleMechanics::MakeDebris(part, mass, 0.5f, addBox);
        part->SetTag("BrknParts");
        if (GameManager::Instance)
            GameManager::Instance->SetLayer(part, brokenLayer, true);
        else
            part->SetLayerRecursively(brokenLayer);
    };
    if (tower) toDebris(tower.get(), false);
    for (eng::MeshRenderer* r : parts) {
        eng::GameObject* p = r->gameObject();
        // The root stays out of the debris, and so does a part that is no longer under this tank
        // when its turn comes.
        if (p != go && p->transform()->IsChildOf(transform())) toDebris(p, true);
    }

    PlaySound(static_cast<int>(Sound::TankExplosion));
    if (engineSound && engineSound->isPlaying()) engineSound->Stop();
    EnemyUnitProtocol::KillReport(go, GameManager::tanks);
}

}  // namespace tg
