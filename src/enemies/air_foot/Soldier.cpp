/*
 * Drives one enemy on foot or aboard a carrier through a state machine: idle walks, the alarm,
 * attack walks, bursts and death. Update reads the state and starts coroutines; CoroutineMove
 * carries out one leg of a route and Fire one burst, and each hands control back by setting the
 * state that Update acts on next. The alarm enters through FirstShoot, or through Desant for a
 * landing party, and both end in Alarm. Hits, carriers and the ground checks all meet in Die,
 * which turns the posed figure into a loose ragdoll; Dead is final, so coroutines must not
 * overwrite it.
 */
#include "enemies/air_foot/Soldier.h"

#include <algorithm>
#include <vector>

#include "battlefield/EnemyShot.h"
#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(Soldier, k) {
    k.Field("health", &Soldier::health);
    k.Field("soldierType", &Soldier::soldierType);
    k.Field("idleLogic", &Soldier::idleLogic);
    k.Field("walkSpeed", &Soldier::walkSpeed);
    k.Field("waitTime", &Soldier::waitTime);
    k.Field("walkRadius", &Soldier::walkRadius);
    k.Field("rotationSpeed", &Soldier::rotationSpeed);
    k.Field("waypointsContainer", &Soldier::waypointsContainer);
    k.Field("atackLogic", &Soldier::atackLogic);
    k.Field("bulletsNumber", &Soldier::bulletsNumber);
    k.Field("fireRate", &Soldier::fireRate);
    k.Field("fireDelay", &Soldier::fireDelay);
    k.Field("runSpeed", &Soldier::runSpeed);
    k.Field("delayOnPoints", &Soldier::delayOnPoints);
    k.Field("atackWaypointsContainer", &Soldier::atackWaypointsContainer);
    k.Field("inHouse", &Soldier::inHouse);
    k.Field("firePoint", &Soldier::firePoint);
    k.Field("lookPoint", &Soldier::lookPoint);
    k.Field("weapon", &Soldier::weapon);
    k.Field("housePart", &Soldier::housePart);
    k.Method("FirstShoot", &Soldier::FirstShoot);
    k.Method("StopShoot", &Soldier::StopShoot);
    k.Method("ContinueShoot", &Soldier::ContinueShoot);
    k.Method("Desant", &Soldier::Desant);
    k.Method("AnimFireTrigger", &Soldier::AnimFireTrigger);
    k.Method("KillSoldier", &Soldier::KillSoldier);
    k.Method("FallDown", &Soldier::FallDown);
}

namespace {

using eng::Vector3;
using States = Soldier::SoldierStates;
using Types = Soldier::SoldierTypes;
using Sound = AudioManager::SoundTypes;

// ResetAnimTrigger clears this whole set before a new trigger is raised, because a trigger the
// animator has not used yet stays set and could start an outdated animation later. A trigger added
// to the animator needs an entry here too.
constexpr const char* kTriggers[] = {"Aim", "Shoot", "Run", "Idle", "Move"};
constexpr const char* kMuzzleFlash = "Vfx/TankShoot";
constexpr float kFlashSeconds = 2;

// Route points carry their orders as capital letters in their object names: W waits, S stops, R
// turns back. The letter counts anywhere in the name, so a point called "Spot" is a stop point,
// while "point" has no order.
bool HasCode(const std::string& name, const char* code) { return name.find(code) != std::string::npos; }

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

eng::Transform* LevelParent() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

bool RayDown(const Vector3& from, eng::RaycastHit& hit) {
    return eng::Physics::Raycast(from, Vector3::down(), hit, eng::Mathf::Infinity, eng::Physics::DefaultRaycastLayers);
}

}  // namespace

// --- creation, alarm and the frame ---

void Soldier::Awake() {
    // The jeep must be known before SetKinematic runs, since that reads isOnJeep to decide whether
    // the head collider stays on.
    jeep = GetComponentInParent<Jeep>(true);
    isOnJeep = static_cast<bool>(jeep);
    SetKinematic(true);
}

void Soldier::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Soldier::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Soldier::Start() {
    startPos = transform()->position();
    boat = GetComponentInParent<BoatMachineGun>(true);
    isOnBoat = static_cast<bool>(boat);
    boatDesant = GetComponentInParent<BoatDesant>(true);
    // A landing party stays in NotActive, where Update returns at once, until Desant wakes it.
    // These carrier flags have to be set before CheckGround below, which would otherwise put a
    // passenger on the ground or let him fall.
    if (boatDesant) {
        isDesant = true;
        soldierState = States::NotActive;
    }
    if (IsCounted()) EnemyUnitProtocol::Register(gameObject(), GameManager::soldiers);

    animator = GetComponent<eng::Animator>();
    if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    // lookPoint is a pivot that IdleLookCoroutine turns; the child, set off from it, is the spot
    // the idle head look follows.
    if (lookPoint && lookPoint->transform()->childCount() > 0) lookPointChild = lookPoint->transform()->GetChild(0);
    startPosition = transform()->position();

    if (idleLogic == SoldierIdleLogic::Idle && soldierType != Types::RifleHelicopter)
        StartCoroutine(IdleLookCoroutine());
    arrow.Create();
    CheckGround();
    if (soldierType == Types::RifleHelicopter && weapon) weapon->SetActive(false);
    if (IsHelicopterCrew()) {
        if (auto* capsule = GetComponent<eng::CapsuleCollider>()) capsule->SetEnabled(false);
        aircraft = GetComponentInParent<Aircraft>(true);
        // Helicopter crew also go on the aircraft's own list. The reference is kept as well, so
        // that Update can stop for them once the aircraft is dead.
        if (aircraft) aircraft->SoldiersOnBoard().emplace_back(gameObject());
    }
    if (inHouse) StartCheckGround();
}

// Takes effect once per alarm: firstShoot blocks repeats until StopShoot clears it. A landing
// party is refused while isDesant is set, as it has to come through Desant.
void Soldier::FirstShoot() {
    if (soldierType == Types::RifleHelicopter || isDesant || firstShoot) return;
    firstShoot = true;
    if (soldierState == States::Dead) return;
    Alarm();
}

// Raises firstShoot itself, because FirstShoot turned the alarm away during the ride and Fire
// drops back to idle without that flag.
void Soldier::Desant() {
    firstShoot = true;
    isDesant = false;
    if (soldierState == States::Dead) return;
    soldierState = States::Idle;
    Alarm();
}

// Switches from idle to attack. Leaving IdleMoving also ends a running idle walk, as its loop
// tests the state. ikWeight starts at zero so the head turns to the hero gradually.
void Soldier::Alarm() {
    startPos = transform()->position();
    soldierState = atackLogic == SoldierAtackLogic::ShootAtPoint ? States::RotateToHero : States::Action;
    ikActive = true;
    ikWeight = 0;
    // On a shared route he goes on from the point he had reached; on a different one the old index
    // means nothing, so he starts at the first point.
    if (waypointsContainer.get() != atackWaypointsContainer.get()) navPointId = 0;
    walkSpeed = runSpeed;
    ResetAnimTrigger();
    if (atackLogic == SoldierAtackLogic::ShootAtPoint) Trigger("Aim");
}

// Besides the state, idleLogic is set to Idle, so he stands instead of taking up his old walk.
// Clearing firstShoot lets ContinueShoot raise the alarm again.
void Soldier::StopShoot() {
    if (soldierState == States::Dead) return;
    soldierState = States::Idle;
    idleLogic = SoldierIdleLogic::Idle;
    ResetAnimTrigger();
    Trigger("Idle");
    firstShoot = false;
}

void Soldier::ContinueShoot() { FirstShoot(); }

void Soldier::AnimFireTrigger() { animFireTrigger = true; }

void Soldier::Update() {
    if (soldierState == States::Dead || soldierState == States::NotActive) return;
    if (IsHelicopterCrew() && aircraft && aircraft->IsDead()) return;
    const float now = eng::Time::time();

    UpdateArrow();
    CheckGround();
    // CheckGround can kill him through FallDown, so the state is tested again before anything may
    // start a burst or a walk.
    if (soldierState == States::Dead) return;

    const bool rpgHelicopter = soldierType == Types::RPGHelicopter;
    if (rpgHelicopter) {
        // lastFire holds the earliest time of the next burst, not the time of the last one. It is
        // set here at once because this branch does not look at the state; Fire sets it again when
        // the burst ends.
        if (firstShoot && HeroWithinCone() && lastFire < now) {
            UpdateTarget();
            StartCoroutine(Fire());
            lastFire = now + fireDelay;
        }
    } else {
        if (soldierState == States::RotateToHero) {
            TurnToHero();
            const Vector3 toHero = Flat(HeroPosition() - transform()->position()).normalized();
            if (eng::Vector3::Angle(toHero, transform()->forward()) <= kAimTolerance && lastFire < now) {
                // The stay at a wait point is counted from the moment he has turned to the hero,
                // so a slow turn does not use up delayOnPoints.
                if (atackLogic == SoldierAtackLogic::AtackWayPoints) timeAtPoint = now;
                UpdateTarget();
                StartCoroutine(Fire());
            }
        }
        if (soldierState == States::Fire) {
            TurnToHero();
            // On a jeep that shoots at points he holds fire while it drives and shoots when it is
            // in Wait or Stop. Any other jeep leaves him free to fire.
            const bool jeepAllows = !jeep || !jeep->ShootAtPoints() || jeep->JeepState() == Jeep::JeepStates::Wait ||
                                    jeep->JeepState() == Jeep::JeepStates::Stop;
            if (lastFire < now && (!isOnJeep || jeepAllows)) {
                UpdateTarget();
                StartCoroutine(Fire());
            }
        }
    }

    // The pause applies to attack walks too: with waitTime 2, a soldier who stopped at second 10
    // and is alarmed at 11 sets off after 12.
    const bool rested = now > lastStopWalkTime + waitTime;
    if (soldierState == States::Idle && idleLogic == SoldierIdleLogic::IdleStraying && rested) {
        const float half = walkRadius / 2;
        const Vector3 candidate = startPosition + Vector3(eng::Random::Range(-half, half), 0, eng::Random::Range(-half, half));
        // Candidates fall in a square around his start, and a close one is dropped and drawn again
        // next frame. With walkRadius 10 the offsets run from -5 to 5 and the point must be over 5
        // away, so from the centre just the corner areas qualify, the corners being about 7.07
        // away.
        if (Vector3::Distance(candidate, transform()->position()) > half)
            moveCoroutine = StartCoroutine(CoroutineMove(candidate));
    }
    if (soldierState == States::Idle && idleLogic == SoldierIdleLogic::IdleWayPoints && rested)
        StartWalk(waypointsContainer.get(), false);
    if (soldierState == States::Action && atackLogic == SoldierAtackLogic::AtackWayPoints && rested)
        StartWalk(atackWaypointsContainer.get(), true);
    if (soldierState == States::Firing && !rpgHelicopter) TurnToHero();
}

void Soldier::UpdateArrow() {
    if (GameManager::gameState != GameManager::GameState::InGame) return;
    // Depends on the order of the enum: the states up to IdleMoving are the ones that show no
    // arrow, so a new state must be placed on the right side of it.
    if (soldierState <= States::IdleMoving || !arrow.arrow) return;
    arrow.Track(transform()->position(), eng::Time::deltaTime());
}

// Without a hero this is his own position, which makes the direction zero. HeroWithinCone accepts
// that as in view and TurnToHero leaves the rotation alone.
Vector3 Soldier::HeroPosition() const {
    return Hero::Instance ? Hero::Instance->transform()->position() : transform()->position();
}

bool Soldier::HeroWithinCone() const {
    const Vector3 to = (HeroPosition() - transform()->position()).normalized();
    return to == Vector3::zero() || Vector3::Angle(transform()->forward(), to) <= kHelicopterCone;
}

// A linear (normalised) blend toward the hero's bearing; the walk turns spherically.
void Soldier::TurnToHero() {
    const Vector3 to = Flat(HeroPosition() - transform()->position()).normalized();
    if (to == Vector3::zero()) return;
    // A share of the remaining angle, so the turn slows as he comes round. At 50 frames per second
    // it is 0.04 per frame on foot and 0.08 on a jeep.
    const float factor = (isOnJeep ? 4.0f : 2.0f) * eng::Time::deltaTime();
    const eng::Quaternion now = transform()->rotation();
    const eng::Quaternion next = eng::Quaternion::Lerp(now, eng::Quaternion::LookRotation(to), factor);
    if (next != now) transform()->SetRotation(next);
}

void Soldier::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

bool Soldier::CheckIfCanShoot() const {
    return firePoint && EnemyUnitProtocol::CheckIfCanShoot(firePoint->transform()->position(), targetForShot.get());
}

void Soldier::ResetAnimTrigger() {
    if (!animator) return;
    for (const char* t : kTriggers) animator->ResetTrigger(t);
}

void Soldier::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

void Soldier::PlaySound(int kind) {
    if (!AudioManager::Instance) return;
    if (eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(static_cast<Sound>(kind), gameObject(), true))
        s->Play();
}

// --- the waypoint walk ---

void Soldier::AdvanceIndex(const std::string& name, int count, int& index, bool& goingBackward) {
    // With four points and an R on the last, index 3 goes to 2, 1 and 0, then to -1, which flips
    // him forward and sends him to 1. Without an R he wraps from 3 to 0 and walks a loop.
    int step = goingBackward ? -1 : 1;
    if (HasCode(name, "R")) {
        goingBackward = true;
        step = -1;
    }
    index += step;
    if (index < 0) {
        goingBackward = false;
        index = 1;
    }
    // Must follow the test for a negative index: on a route with one point that test yields 1,
    // which is out of range until this line makes it 0.
    if (index >= count) index = 0;
}

std::string Soldier::PointName(const eng::Transform* container) const {
    if (!container || container->childCount() == 0) return {};
    // The index is capped at the last child, so a route that has lost points still gives a valid
    // name.
    return container->GetChild(std::min(navPointId, container->childCount() - 1))->gameObject()->name();
}

void Soldier::StartWalk(eng::GameObject* container, bool stopCurrent) {
    if (!container || container->transform()->childCount() == 0) return;
    eng::Transform* ct = container->transform();
    navPointId = std::clamp(navPointId, 0, ct->childCount() - 1);
    // An old walk still waiting for its next frame would find ActionMoving set by the new one and
    // carry on to its own goal, so two walks would pull at him. It has to be stopped before the
    // new one starts.
    if (stopCurrent) StopCoroutine(moveCoroutine);
    moveCoroutine = StartCoroutine(CoroutineMove(ct->GetChild(navPointId)->position()));
}

// Walks one leg and then sets the state from which Update starts the next. The loop lives only in
// the two moving states, so the alarm, StopShoot or death ends it by changing the state. The point
// is passed by value because the coroutine outlives the call.
eng::Routine Soldier::CoroutineMove(Vector3 point) {
    ResetAnimTrigger();
    if (soldierState == States::Idle) {
        soldierState = States::IdleMoving;
        Trigger("Move");
    } else if (soldierState == States::Action) {
        soldierState = States::ActionMoving;
        Trigger("Run");
    }
    float speed = walkSpeed;
    while (soldierState == States::IdleMoving || soldierState == States::ActionMoving) {
        // While the options screen is open the walk holds its place but stays alive, and goes on
        // from there afterwards.
        if (UIManager::Instance && UIManager::Instance->IsOptionsOn()) {
            co_await eng::WaitForEndOfFrame();
            continue;
        }
        eng::Transform* me = transform();
        const Vector3 to = point - me->position();
        // The distance includes height, and CheckGround keeps putting him back on the ground, so
        // route points must lie near ground level to count as reached.
        if (to.sqrMagnitude() > kArrivedSqr) {
            const Vector3 dir = to.normalized();
            me->SetRotation(eng::Quaternion::Slerp(me->rotation(), eng::Quaternion::LookRotation(dir),
                                                   rotationSpeed * eng::Time::deltaTime()));
            // He turns on the spot until he roughly faces the point and then steps along his own
            // forward axis, which gives a curved path rather than a sideways slide.
            if (Vector3::Angle(dir, me->forward()) < kWalkTurnLimit) {
                // The step is the physics step's length once per rendered frame, so the
                // walk is faster at higher frame rates; kept as the game has always walked.
                const float step = eng::Time::fixedDeltaTime();
                speed = std::min(speed + 0.1f * step, walkSpeed);
                me->SetPosition(me->position() + me->forward() * (speed * step));
            }
            co_await eng::WaitForEndOfFrame();
            continue;
        }

        const float now = eng::Time::time();
        if (soldierState == States::ActionMoving) {
            eng::Transform* ct = atackWaypointsContainer ? atackWaypointsContainer->transform() : nullptr;
            const std::string name = PointName(ct);
            // Both orders bring him to a halt facing the hero. RotateToHero also keeps the code
            // below from setting Action, so he stays until Fire releases him.
            if (HasCode(name, "W") || HasCode(name, "S")) {
                ResetAnimTrigger();
                Trigger("Aim");
                timeAtPoint = now;
                soldierState = States::RotateToHero;
            }
            if (!HasCode(name, "W") && HasCode(name, "S")) {
                // His last point: he fires from here for good.
                atackLogic = SoldierAtackLogic::ShootAtPoint;
                // CheckGround measures a standing shooter's height against startPos. Kept from the
                // alarm, it would make him fall as soon as his route had led more than 1 unit up
                // or down.
                startPos = me->position();
                co_return;
            }
            // The index moves on before the shooting at a wait point begins, so when Fire returns
            // him to Action he heads for the next point and not for the one he stands on.
            if (ct && ct->childCount() > 0) AdvanceIndex(name, ct->childCount(), navPointId, isGoingBackward);
            if (soldierState == States::ActionMoving) soldierState = States::Action;
            co_return;
        }
        // Idle walks.
        if (idleLogic == SoldierIdleLogic::IdleWayPoints) {
            eng::Transform* ct = waypointsContainer ? waypointsContainer->transform() : nullptr;
            const std::string name = PointName(ct);
            // S is tested first here, so a name with both letters ends the idle walk; on the
            // attack route the same name counts as a wait.
            if (HasCode(name, "S")) {
                ResetAnimTrigger();
                Trigger("Idle");
                idleLogic = SoldierIdleLogic::Idle;
            } else if (HasCode(name, "W")) {
                ResetAnimTrigger();
                Trigger("Idle");
                // Starts the pause that Update checks. A point without an order leaves the old
                // time, so he walks on without resting.
                lastStopWalkTime = now;
            }
            if (ct && ct->childCount() > 0) AdvanceIndex(name, ct->childCount(), navPointId, isGoingBackward);
        } else {
            ResetAnimTrigger();
            Trigger("Idle");
            lastStopWalkTime = now;
        }
        soldierState = States::Idle;
        co_return;
    }
}

// --- bursts ---

eng::Routine Soldier::Fire() {
    // A burst that was running when StopShoot came can still leave the state at Fire. Update then
    // starts another one, and this test brings him back to idle.
    if (!firstShoot) {
        idleLogic = SoldierIdleLogic::Idle;
        soldierState = States::Idle;
        ResetAnimTrigger();
        Trigger("Idle");
        co_return;
    }
    ResetAnimTrigger();
    // Firing matches none of the states in which Update starts a burst on the ground, so bursts do
    // not overlap.
    soldierState = States::Firing;
    const bool rocket = soldierType == Types::RPG || soldierType == Types::RPGHelicopter;
    for (int shot = 0; shot < bulletsNumber; ++shot) {
        // Checked anew for each shot. A refused shot still counts and still takes its fireRate
        // pause: with three bullets and the view blocked for the second, two are fired in the same
        // time. A soldier in a house skips the line of fire test.
        const bool allowed = (inHouse || CheckIfCanShoot()) &&
                             (soldierType != Types::RPGHelicopter || HeroWithinCone());
        if (allowed) {
            Trigger("Shoot");
            // Cleared before the wait so that a call left over from the previous shot cannot
            // release this one. The wait has no time limit, so the shoot animation has to lead to
            // AnimFireTrigger.
            animFireTrigger = false;
            while (!animFireTrigger) co_await eng::NextFrame();
            // The hero may have taken cover while the animation ran, so a shot meant for the tank
            // gets a fresh aim point.
            if (EnemyUnitProtocol::HeroInCover() && isTankTarget) UpdateTarget();
            PlaySound(static_cast<int>(rocket ? Sound::FireRocket : Sound::EnemyRifleFire));
            InstantiateBullet(rocket ? kRocketShot : kRifleShot);
            if (firePoint) {
                eng::Transform* fp = firePoint->transform();
                if (auto fx = eng::Resources::LoadTemplate(kMuzzleFlash))
                    eng::Object::Destroy(eng::Instantiate(fx, fp->position(), transform()->rotation(), fp), kFlashSeconds);
            }
        }
        co_await eng::WaitForSeconds(fireRate);
        // Death during the pause ends the burst here; going on would replace Dead with Fire.
        if (soldierState == States::Dead) co_return;
    }
    lastFire = eng::Time::time() + fireDelay;
    if (soldierState == States::Dead) co_return;
    soldierState = States::Fire;
    // The stay is checked between bursts, so none is cut short. With timeAtPoint 10 and
    // delayOnPoints 4, a burst ending at 13 leaves him in Fire for another, and one ending at 14.5
    // sends him on along the route.
    if (atackLogic == SoldierAtackLogic::AtackWayPoints && eng::Time::time() > timeAtPoint + delayOnPoints)
        soldierState = States::Action;
}

void Soldier::InstantiateBullet(const char* path) {
    if (!firePoint || !targetForShot) return;
    const Vector3 from = firePoint->transform()->position();
    auto* bullet = EnemyShot::Spawn<SoldierBullet>(path, from, transform()->rotation(), LevelParent());
    if (!bullet) return;
    // The direction is fixed at launch from the muzzle to the aim point. Rockets are also given
    // the target itself.
    bullet->shootDirection = (targetForShot->position() - from).normalized();
    bullet->enemySoldier = gameObject();
    if (soldierType == Types::RPG || soldierType == Types::RPGHelicopter) {
        bullet->soldierType = soldierType;
        bullet->target = targetForShot;
    }
    bullet->isShootInTank = !EnemyUnitProtocol::HeroInCover();
}

// --- head look ---

void Soldier::OnAnimatorIK(int /*layer*/) {
    if (!animator) return;
    if (ikActive) {
        const float goal = soldierState == States::ActionMoving ? 0.0f : 0.9f;
        // Closes a share of the gap per call: from 0 with a step of 0.02 seconds the weight
        // becomes 0.018. The clamp keeps a long frame from shooting past the goal, and the goal of
        // 0 while running lets the head turn back to the front.
        ikWeight += eng::Mathf::Clamp01(eng::Time::deltaTime()) * (goal - ikWeight);
        animator->SetLookAtWeight(ikWeight, 0.9f);
        animator->SetLookAtPosition(HeroPosition());
    } else if (idleLogic == SoldierIdleLogic::Idle && soldierState == States::Idle && lookPointChild) {
        animator->SetLookAtWeight(0.8f);
        animator->SetLookAtPosition(lookPointChild->position());
    }
}

// Swings the look pivot slowly toward a random angle up to 70 degrees to either side and draws a
// new one after 2 to 5 seconds. It ends for good once he leaves Idle, even for a short walk.
eng::Routine Soldier::IdleLookCoroutine() {
    float angle = eng::Random::Range(-70.0f, 70.0f);
    float change = eng::Time::time() + eng::Random::Range(2.0f, 5.0f);
    while (soldierState == States::Idle) {
        if (lookPoint) {
            eng::Transform* t = lookPoint->transform();
            t->SetLocalRotation(eng::Quaternion::Slerp(t->localRotation(), eng::Quaternion::Euler(0, angle, 0),
                                                       eng::Time::deltaTime()));
        }
        if (eng::Time::time() > change) {
            angle = eng::Random::Range(-70.0f, 70.0f);
            change = eng::Time::time() + eng::Random::Range(2.0f, 5.0f);
        }
        co_await eng::NextFrame();
    }
}

// --- ground and fall rules ---

void Soldier::CheckGround() {
    // Carried soldiers get their height from the carrier, so neither the snap to the ground nor
    // the fall tests may touch them.
    if (soldierState == States::Dead || isOnJeep || isOnBoat || IsHelicopterCrew()) return;
    if (isDesant && soldierState == States::NotActive) return;
    eng::Transform* me = transform();
    const Vector3 pos = me->position();
    eng::RaycastHit hit;
    if (inHouse) {
        if (startCheckGround != 0 && RayDown(pos, hit)) {
            current = hit.distance;
            // He falls when the drop below him has more than doubled: recorded at 3 units, he
            // stands up to 6. A recorded 0 switches the test off.
            if (current > 2 * startCheckGround) {
                FallDown();
                return;
            }
        }
        if (housePart) {
            if (!housePartRb) housePartRb = housePart->GetComponent<eng::Rigidbody>();
            // The house part he stands on counts as gone when it has no rigidbody or its gravity
            // has been turned on.
            if (!housePartRb || housePartRb->useGravity()) FallDown();
        }
        return;
    }
    // The ray starts half a unit above his feet, so ground that rises slightly in front of him is
    // still found. With nothing below he is left where he is.
    if (!RayDown(pos + Vector3(0, 0.5f, 0), hit)) return;
    // Small steps are followed, larger drops are falls: ground 0.8 below pulls him down to it, 1.2
    // below kills him.
    if (Vector3::Distance(hit.point, pos) > 1) {
        FallDown();
        return;
    }
    const Vector3 ground(pos.x, hit.point.y, pos.z);
    const Vector3 placed = isDesant ? Vector3::Slerp(pos, ground, 7 * eng::Time::deltaTime()) : ground;
    // Left alone when he already stands there: a moved transform makes the next queries resync.
    if (placed != pos) me->SetPosition(placed);
    // Catches slow sinking that the test above lets through. Ground that gives way by 0.3 a frame
    // passes it each time, but after four frames he is 1.2 below startPos and falls.
    if (atackLogic == SoldierAtackLogic::ShootAtPoint && std::abs(me->position().y - startPos.y) > 1) FallDown();
}

void Soldier::StartCheckGround() {
    eng::RaycastHit hit;
    startCheckGround = RayDown(transform()->position(), hit) ? hit.distance : 0;
}

void Soldier::FallOnContact(const eng::Collision& c) {
    if (!inHouse || soldierState == States::Dead) return;
    // Our physics also reports pairs with kinematic bodies (the roof part he stands
    // on, his own posed ragdoll): only something loose knocks him down.
    if (!c.rigidbody || c.rigidbody->isKinematic()) return;
    if (c.gameObject && c.gameObject->name().find("Window") != std::string::npos) return;
    FallDown();
}

void Soldier::OnCollisionStay(const eng::Collision& c) { FallOnContact(c); }
void Soldier::OnCollisionExit(const eng::Collision& c) { FallOnContact(c); }

// Switches the child bodies between posed and loose. His root object is left out throughout, as
// its collider is handled separately. On a jeep the head sphere stays enabled even when posed.
void Soldier::SetKinematic(bool kinematic) {
    eng::GameObject* own = gameObject();
    for (eng::Rigidbody* rb : own->GetComponentsInChildren<eng::Rigidbody>(true))
        if (rb->gameObject() != own) rb->SetKinematic(kinematic);
    for (eng::SphereCollider* s : own->GetComponentsInChildren<eng::SphereCollider>(true)) {
        if (s->gameObject() == own) continue;
        const bool head = isOnJeep && s->gameObject()->name().find("Head") != std::string::npos;
        s->SetEnabled(!kinematic || head);
    }
    for (eng::BoxCollider* b : own->GetComponentsInChildren<eng::BoxCollider>(true))
        if (b->gameObject() != own) b->SetEnabled(!kinematic);
    // Child capsules are switched on for the ragdoll but not switched off for the pose, unlike the
    // spheres and boxes.
    if (!kinematic)
        for (eng::CapsuleCollider* c : own->GetComponentsInChildren<eng::CapsuleCollider>(true))
            if (c->gameObject() != own) c->SetEnabled(true);
}

// --- deaths ---

void Soldier::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    // Several hits at the same game time count as one, so a shot that touches more than one
    // collider does its damage once.
    if (hitTime == now || isOnJeep || isOnBoat || isDesant) return;
    hitTime = now;
    if (soldierState == States::Dead || IsHelicopterCrew()) return;
    health -= damage;
    if (health <= 0) Die(&hit.point, true);
}

void Soldier::KillSoldier() {
    // Carriers call this for living crew; a second call must not report a second kill.
    if (soldierState == States::Dead) return;
    const Vector3 at = transform()->position();
    Die(&at, true);
}

void Soldier::FallDown() {
    // Boat crew do not die by falling. This death gives no push, and for helicopter crew it also
    // leaves out the check for remaining enemies.
    if (soldierState == States::Dead || isOnBoat) return;
    Die(nullptr, !IsHelicopterCrew());
}

// Callers must test for Dead first, as a second run would count the kill twice. The state is set
// before anything else, so calls that come back here during the steps below are turned away by
// those tests.
void Soldier::Die(const Vector3* pushFrom, bool winTest) {
    const float now = eng::Time::time();
    timeOfDeath = now;
    soldierState = States::Dead;
    eng::Transform* level = LevelParent();
    // He is moved out of his carrier or house first, so the body stays in the level when that is
    // moved or destroyed.
    transform()->SetParent(level);
    arrow.Hide();
    if (IsCounted()) {
        auto& list = GameManager::soldiers;
        if (auto it = std::find(list.begin(), list.end(), eng::Ref<eng::GameObject>(gameObject())); it != list.end())
            list.erase(it);
        if (Hero::Instance) Hero::Instance->killedEnemys += 1;
    }
    if (auto* capsule = GetComponent<eng::CapsuleCollider>()) capsule->SetEnabled(false);
    // The animator has to stop before the bones are released, or it would keep writing its pose
    // over the ragdoll's movement.
    if (animator) animator->SetEnabled(false);
    SetKinematic(false);
    if (weapon) {
        weapon->transform()->SetParent(level);
        weapon->SetLayer(eng::LayerMask::NameToLayer("Explosion interaction"));
    }
    if (pushFrom && !isOnBoat) StartCoroutine(ExplosionEffect(*pushFrom));
    // He is off the soldiers list by now, so a look through it for remaining enemies does not find
    // him.
    if (winTest && GameManager::Instance) GameManager::Instance->CheckLeftEnemys();
    AddToBrokenParts();
}

void Soldier::AddToBrokenParts() {
    eng::Transform* t = transform();
    // The body is expected two levels down, as the first child of the first child. A figure built
    // otherwise is not recorded.
    if (t->childCount() == 0 || t->GetChild(0)->childCount() == 0) return;
    LevelContainer::partsList.push_back(BrokenPart{t->GetChild(0)->GetChild(0)->gameObject(), eng::Time::time()});
}

// The point is taken by value because Die passes on the address of a caller's local, which is gone
// by the time the wait ends.
eng::Routine Soldier::ExplosionEffect(Vector3 pushPoint) {
    co_await eng::WaitForFixedUpdate();
    // Measured from one unit above his feet. When KillSoldier passes his own position the
    // direction is therefore about straight up, and both parts of the push lift him.
    const Vector3 d = (transform()->position() + Vector3::up() - pushPoint).normalized();
    const Vector3 push = d * kPushAway + Vector3::up() * kPushUp;
    const int layer = eng::LayerMask::NameToLayer("Explosion interaction");
    eng::GameObject* own = gameObject();
    for (eng::Rigidbody* rb : own->GetComponentsInChildren<eng::Rigidbody>(true)) {
        if (rb->gameObject() == own) continue;
        rb->AddForce(push, eng::ForceMode::Impulse);
        rb->gameObject()->SetLayer(layer);
    }
    // Die has already taken the weapon out of his hierarchy, so the loop above does not reach it
    // and it needs its own push.
    if (weapon)
        if (auto* rb = weapon->GetComponent<eng::Rigidbody>())
            rb->AddExplosionForce(kWeaponPush, pushPoint, 2, 1, eng::ForceMode::Impulse);
}

}  // namespace tg
