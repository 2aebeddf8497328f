/*
 * Drives an enemy submarine from the alarm through surfacing, attack and sinking. LateStart sets
 * it moving along the middle circuit, RouteMovement steers and raises it, and a stop point there
 * hands over to the attack circuit through SwitchToAttack. Once it is high enough, FixedUpdate
 * also runs the gun and two missile hatch groups that fire in turn. HitByBullet damages three
 * sections separately, and at zero health BlowSubmarine starts a chain of explosions whose report
 * sets isSink, which silences the weapons and turns the movement into sinking.
 */
#include "enemies/vehicles_naval/Submarine.h"

#include <cmath>
#include <string>

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/ShipDamage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "battlefield/EnemyBullet.h"
#include "battlefield/SubmarineMissile.h"
#include "engine/core/Random.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "game/LevelContainer.h"

namespace tg {

namespace {

using eng::Vector3;
using S = Submarine::BoatStates;
using Sec = Submarine::Section;

// Looks for the words anywhere in the name and minds upper and lower case, so "Body_front_2"
// matches "Body_front".
bool HasAny(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

eng::Transform* LevelTransform() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

// Angle read in 0..360.
float Wrapped(float a) {
    // fmod keeps the sign, hence the correction: 370 gives 10, and -10 gives 350.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

void Swap(eng::GameObject* body) {
    if (!body) return;
    eng::Transform* t = body->transform();
    // The first child gives way to the second; a body with only one child just loses it.
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
    if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(true);
}

void ShowFor(eng::GameObject* expl, float seconds) {
    if (!expl) return;
    expl->SetActive(true);
    // The effect object itself is destroyed, not hidden, so each one can be shown a single time.
    eng::Object::Destroy(expl, seconds);
}

}  // namespace

TG_REGISTER_COMPONENT(Submarine, k) {
    k.Field("health", &Submarine::health);
    k.Field("startTimeOut", &Submarine::startTimeOut);
    k.Field("idleSpeed", &Submarine::idleSpeed);
    k.Field("midCircuit", &Submarine::midCircuit);
    k.Field("circuitAtack", &Submarine::circuitAtack);
    k.Field("atackBoatSpeed", &Submarine::atackBoatSpeed);
    k.Field("waitOnPointTime", &Submarine::waitOnPointTime);
    k.Field("waterLineOffset", &Submarine::waterLineOffset);
    k.Field("surfacingSpeed", &Submarine::surfacingSpeed);
    k.Field("boatRotationSpeed", &Submarine::boatRotationSpeed);
    k.Field("addPitch", &Submarine::addPitch);
    k.Field("boatSpeed", &Submarine::boatSpeed);
    k.Field("gunDamage", &Submarine::gunDamage);
    k.Field("bulletsNumber", &Submarine::bulletsNumber);
    k.Field("fireRate", &Submarine::fireRate);
    k.Field("fireDelay", &Submarine::fireDelay);
    k.Field("missileDelay", &Submarine::missileDelay);
    k.FieldFn("sinkParams", [](Submarine& s, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        using P = Submarine::SinkParams;
        // Keys that are absent keep their present values. The read stands to the right of &=, so
        // one bad value makes the result false but does not stop the others from being read.
        for (const auto& [key, member] : {std::pair{"sinkSpeed", &P::sinkSpeed}, std::pair{"sinkLimit", &P::sinkLimit},
                                          std::pair{"slowDownSpeed", &P::slowDownSpeed},
                                          std::pair{"rotationSpeedX", &P::rotationSpeedX},
                                          std::pair{"rotationLimitX", &P::rotationLimitX},
                                          std::pair{"rotationSpeedZ", &P::rotationSpeedZ},
                                          std::pair{"rotationLimitZ", &P::rotationLimitZ}})
            if (auto it = j.find(key); it != j.end()) ok &= eng::FieldCodec<float>::Read(*it, s.sinkParams.*member, ctx);
        return ok;
    });
    k.FieldFn("parts", [](Submarine& s, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        // One generic reader for materials, objects and lists: the codec is chosen by the type of
        // the member passed in.
        auto read = [&](const char* key, auto& into) {
            if (auto it = j.find(key); it != j.end())
                ok &= eng::FieldCodec<std::decay_t<decltype(into)>>::Read(*it, into, ctx);
        };
        Submarine::Parts& p = s.parts;
        read("crashJeepMaterial", p.crashJeepMaterial);
        read("gun", p.gun);
        read("hatch", p.hatch);
        read("missileContainer", p.missileContainer);
        read("midParts", p.midParts);
        read("gunShootPoint", p.gunShootPoint);
        read("bodyFront", p.bodyFront);
        read("bodyMid", p.bodyMid);
        read("bodyBack", p.bodyBack);
        read("explFront", p.explFront);
        read("explMid", p.explMid);
        read("explBack", p.explBack);
        read("lamp", p.lamp);
        read("boomPoints", p.boomPoints);
        return ok;
    });
    k.Method("LateStart", &Submarine::LateStart);
    k.Method("ContinueShoot", &Submarine::ContinueShoot);
    // UpdateHatchState invokes the two reload methods by these names, so the strings must stay the
    // same in both places.
    k.Method("StartReloadHatch1", &Submarine::StartReloadHatch1);
    k.Method("StartReloadHatch2", &Submarine::StartReloadHatch2);
}

void Submarine::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Submarine::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Submarine::Start() {
    eng::GameObject* go = gameObject();
    arrow.Create();
    engine.Create(go, addPitch, atackBoatSpeed);
    // The boat is entered in the tanks list, and the kill report in BlowSubmarine must name the
    // same list.
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    boatSpeed = 0;
    boatMaxSpeed = idleSpeed;
    crashMat = VehicleMechanics::MakeCrashMaterial(parts.crashJeepMaterial.get());
    route.EnsureTarget(*go);
    boatState = S::Idle;
    route.Reset();
    route.circuit = midCircuit;
    route.lastPosition = transform()->position();
    startTime = eng::Time::time();
    if (midCircuit) {
        eng::Transform* m = midCircuit->transform();
        // The last point of the middle circuit sets the height for surfacing and for releasing the
        // weapons.
        if (m->childCount() > 0) lastMidPoint = m->GetChild(m->childCount() - 1);
    }
    eng::Transform* me = transform();
    // Children are taken by position: the first is the container that goes down in Sinking, the
    // second the health bar.
    if (me->childCount() > 0) sinkContainer = me->GetChild(0);
    bar.Prepare(me->childCount() > 1 ? me->GetChild(1)->gameObject() : nullptr, health);
    startHealth = float(health);
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    // Without a hero controller this is not set here, and ShootMissle discards its missiles when
    // there is no target container.
    if (HeroController::Instance) targetForMissile = HeroController::Instance->targetForHelicopter;
}

float Submarine::SurfacingDepth() const {
    // Shrinks as the boat rises: a point at height 0 and a boat at -5 give 5. Without a middle
    // point it is 0, as if the boat were already up.
    return lastMidPoint ? lastMidPoint->position().y - transform()->position().y : 0.0f;
}

// Front and back count as gone by their hatch state, the middle by its cleared body reference. The
// hatch code changes a state only after checking the one it leaves, so Destroyed stays final.
bool Submarine::SectionStands(Section s) const {
    switch (s) {
        case Sec::Front: return hatchState1 != HatchState::Destroyed;
        case Sec::Middle: return static_cast<bool>(parts.bodyMid);
        case Sec::Back: return hatchState2 != HatchState::Destroyed;
    }
    return false;
}

// Holds back movement and weapons for startTimeOut seconds after Start and during a cease-fire.
// Hits are not held back: HitByBullet does not ask.
bool Submarine::Paused() const { return stopShoot || eng::Time::time() < startTime + startTimeOut; }

void Submarine::FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, timeOutAfterAlarm); }

void Submarine::LateStart() {
    isAlarm = true;
    boatMaxSpeed = atackBoatSpeed;
    // FixedUpdate moves nothing in Idle, so this state is what sets the boat going.
    boatState = S::IdleMovingToMidPoint;
    // A boat already halted would not enter RouteMovement again, so it goes to the attack route
    // directly, with its progress kept.
    if (isStoped) SwitchToAttack(false);
}

void Submarine::StopShoot() {
    stopShoot = true;
    engine.Stop();
}

void Submarine::ContinueShoot() {
    stopShoot = false;
    engine.Play();
}

void Submarine::Update() {
    if (Paused()) return;
    const float dt = eng::Time::deltaTime();
    bar.FaceCamera();
    if (!isSink && isAlarm && GameManager::gameState == GameManager::GameState::InGame)
        arrow.Track(transform()->position(), dt);
    route.Track(*transform(), dt);
}

void Submarine::FixedUpdate() {
    if (Paused()) return;
    const float t = eng::Time::fixedDeltaTime();
    engine.Step(t, boatSpeed);
    if (boatState == S::IdleMovingToMidPoint || boatState == S::ActionMovingToMidPoint ||
        boatState == S::ActionMoving || boatState == S::Wait) {
        RouteMovement(t);
        // Halted, it does nothing more this step: its weapons neither.
        if (isStoped) return;
    }
    // Called outside the movement block because a halted boat is in Stop and no longer enters it.
    EndOfWait();
    if (!isAlarm || isSink) return;
    const float d = SurfacingDepth();
    if (d < kGunDepth && isGunActive) RotateBaseGun(t);
    // Both groups must still be closed, and OpenHatches moves both on at once, so the covers are
    // started a single time.
    if (d < kHatchDepth && hatchState1 == HatchState::Closed && hatchState2 == HatchState::Closed) OpenHatches();
    UpdateHatchState();
}

void Submarine::UpdateNextPointInfo() {
    nextPointId = route.NextPointId();
    // While braking, the point and its type stay fixed; otherwise UpdateSpeed could start
    // measuring its distance to another point halfway through.
    if (boatState == S::Wait) return;
    nextPoint = route.Waypoint(nextPointId);
    nextPointType = nextPoint ? VehicleMechanics::WaypointCode(nextPoint->gameObject()->name()) : NextPointType::Unknown;
}

void Submarine::RouteMovement(float t) {
    if (!route.circuit) return;
    // A waiting or stop point stays in force once read, until EndOfWait or SwitchToAttack replaces
    // it. Other types are read anew every step.
    if (nextPointType != NextPointType::Wait && nextPointType != NextPointType::Stop) UpdateNextPointInfo();
    if (nextPointType == NextPointType::Wait || nextPointType == NextPointType::Stop) {
        if (!isStoped) {
            boatState = S::Wait;
            UpdateSpeed(t);
        }
    } else if (!isSink) {
        boatSpeed = eng::Mathf::Min(boatSpeed + boatAcceleration * t, boatMaxSpeed);
    }
    eng::Transform* me = transform();
    // At a stop point after the alarm the boat changes route while still rolling. The squared flat
    // distance is compared with the speed, so at speed 4 the change comes within 2 units.
    if (boatState == S::Wait && isAlarm && nextPointType == NextPointType::Stop && nextPoint &&
        VehicleMechanics::SqrFlatDistance(me->position(), nextPoint->position()) < boatSpeed)
        SwitchToAttack(true);
    // UpdateSpeed may have halted the boat in this very step; SwitchToAttack clears the flag, so a
    // boat that changes route moves on at once.
    if (isStoped) return;
    const Vector3 d =
        route.target ? (route.target->position() - (me->position() + Vector3(0, waterLineOffset, 0))).normalized() : Vector3::zero();
    eng::Quaternion rot = me->rotation();
    // The zero test keeps LookRotation from getting a direction without length, as when there is
    // no target.
    if (d.sqrMagnitude() > 0) rot = eng::Quaternion::Slerp(rot, eng::Quaternion::LookRotation(d), boatRotationSpeed * t);
    // Afloat, only the heading is kept, so the move along forward stays level and the height
    // changes solely through the surfacing step below. A sinking boat keeps its tilt.
    if (!isSink) rot = eng::Quaternion::Euler(0, rot.eulerAngles().y, 0);
    me->SetRotation(rot);
    me->SetPosition(me->position() + me->forward() * (boatSpeed * t));
    // A boat that is not sinking rises until its water line reaches the last middle point: with
    // that point at 0 and an offset of 1, it climbs until its own height is -1, passing it by at
    // most one step.
    if (isSink)
        Sinking(t);
    else if (lastMidPoint && lastMidPoint->position().y > me->position().y + waterLineOffset)
        me->SetPosition(me->position() + Vector3(0, surfacingSpeed * t, 0));
}

void Submarine::UpdateSpeed(float t) {
    if (isSink || !nextPoint) return;
    const Vector3 at = transform()->position() + Vector3(0, waterLineOffset, 0);
    // The added 0.6 of top speed keeps the boat rolling toward the point. At top speed 4 the
    // measure is 2.4 plus the squared distance, so braking begins when that square drops below
    // 1.6.
    const float m = 0.6f * boatMaxSpeed + (at - nextPoint->position()).sqrMagnitude();
    if (!ShipDamage::Brake(m, t, boatMaxSpeed, boatAcceleration, boatSpeed, lastDistance, slowDownDistance)) return;
    lastStopTime = eng::Time::time();
    isStoped = true;
    boatState = S::Stop;
}

void Submarine::EndOfWait() {
    // Only a waiting point is left by time; a halt at a stop point does not end here.
    if (boatState != S::Stop || nextPointType != NextPointType::Wait || isSink) return;
    if (eng::Time::time() <= lastStopTime + waitOnPointTime) return;
    boatState = isAlarm ? S::ActionMoving : S::IdleMoving;
    UpdateNextPointInfo();
    isStoped = false;
    // Prepares the next braking: 99 is the mark ShipDamage::Brake takes as a fresh start, and 999
    // lets the first measure below top speed set the speed. Old low values would make it slow down
    // by time at once.
    slowDownDistance = 999;
    lastDistance = 99;
}

void Submarine::SwitchToAttack(bool resetProgress) {
    UpdateTarget();
    isStoped = false;
    route.circuit = circuitAtack;
    if (resetProgress) route.progressDistance = 0;
    // Has to precede UpdateNextPointInfo, which leaves the point unchanged while the state is
    // Wait.
    boatState = S::ActionMoving;
    UpdateNextPointInfo();
    // Overrides the type just read, so a waiting or stop point is not locked in and RouteMovement
    // reads the point again on its next step.
    nextPointType = NextPointType::Move;
}

void Submarine::Sinking(float t) {
    // Takes a share of the remaining speed, so it fades rather than stops: a slowDownSpeed of 0.5
    // and a step of 0.02 s remove 1% each time. The clamp keeps a long step from reversing the
    // boat.
    boatSpeed += (0 - boatSpeed) * eng::Mathf::Clamp01(sinkParams.slowDownSpeed * t);
    if (!sinkContainer) return;
    // Only the container goes down, until it lies sinkLimit below the boat's own position.
    if (transform()->position().y - sinkContainer->position().y < sinkParams.sinkLimit)
        sinkContainer->SetPosition(sinkContainer->position() - Vector3(0, sinkParams.sinkSpeed * t, 0));
    const Vector3 e = sinkContainer->localEulerAngles();
    // Reaching the limit zeroes the speed for good. Angles are read from 0 to 360, so this suits
    // positive turns: one of -1 degree reads as 359 and would count as past a limit of 20.
    if (Wrapped(e.x) >= sinkParams.rotationLimitX) sinkParams.rotationSpeedX = 0;
    if (Wrapped(e.z) >= sinkParams.rotationLimitZ) sinkParams.rotationSpeedZ = 0;
    sinkContainer->SetLocalRotation(sinkContainer->localRotation() *
                                    eng::Quaternion::Euler(sinkParams.rotationSpeedX * t, 0, sinkParams.rotationSpeedZ * t));
}

void Submarine::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    // A boat at zero health takes no more hits while its explosions run, and hits at the same
    // clock reading count once.
    if (isSink || health <= 0 || hitTime == now) return;
    hitTime = now;
    if (eng::Collider* shape = hit.collider) {
        const std::string name = shape->gameObject()->name();
        // The fraction is cut off: damage 25 gives 7, and damage 3 gives 0.
        const int share = int(float(damage) * 0.3f);
        struct Row { Sec section; std::initializer_list<const char*> words; bool* flag; };
        const Row rows[] = {{Sec::Front, {"Body_front", "Hatch_front"}, &isFrontHit},
                            {Sec::Middle, {"Cabin", "Wing", "Gun_X", "Gun_Y"}, &isMiddleHit},
                            {Sec::Back, {"Body_back", "Hatch_back", "Bck_2", "Bck_3"}, &isBackHit}};
        for (const Row& r : rows) {
            if (!HasAny(name, r.words)) continue;
            // A section goes through three stages. With damage 20, the first hit costs 20 and
            // knocks off light parts, the second costs 20 and destroys the section, and each later
            // one costs 6.
            if (!*r.flag) {
                *r.flag = true;
                health -= damage;
                FirstHit(r.section, hit.point);
            } else if (SectionStands(r.section)) {
                health -= damage;
                DestroySection(r.section, hit.point, true);
            } else {
                health -= share;
            }
        }
        // This part belongs to no section, so it costs the reduced share from the first hit on. A
        // name that matches nothing costs no health.
        if (HasAny(name, {"BD_mid"})) health -= share;
    }
    if (health <= 0) BlowSubmarine();
    bar.OnDamage(health);
}

void Submarine::FirstHit(Section s, const Vector3& from) {
    // Covers 0 and 1 belong to the front and 2 and 3 to the back; short lists are allowed.
    // Breaking a cover off changes its parent, which is how OpenCover notices.
    auto off = [&](size_t i) {
        if (i < parts.hatch.size()) ShipDamage::BreakOff(this, parts.hatch[i].get(), 15, from, 1);
    };
    switch (s) {
        case Sec::Front:
            off(0), off(1);
            break;
        case Sec::Middle:
            for (const auto& p : parts.midParts) ShipDamage::BreakOff(this, p.get(), 15, from, 1);
            break;
        case Sec::Back:
            off(2), off(3);
            ShipDamage::BreakOff(this, parts.lamp.get(), 15, from, 1);
            break;
    }
}

// fromHit is false when the explosion chain destroys the section: the chain has already placed its
// own effect at that point.
void Submarine::DestroySection(Section s, const Vector3& from, bool fromHit) {
    auto off = [&](size_t i) {
        if (i < parts.missileContainer.size()) ShipDamage::BreakOff(this, parts.missileContainer[i].get(), 15, from, 1);
    };
    switch (s) {
        case Sec::Front:
            hatchState1 = HatchState::Destroyed;
            ExplosionShake();
            off(0), off(1);
            // The loaded missiles are destroyed and their slots cleared, so a launch still waiting
            // in ShootMissle finds nothing and ends.
            for (int i : {0, 1})
                if (missile[size_t(i)]) eng::Object::Destroy(missile[size_t(i)].get()), missile[size_t(i)] = nullptr;
            Swap(parts.bodyFront.get());
            if (fromHit) ShowFor(parts.explFront.get(), 4);
            break;
        case Sec::Middle:
            // Stops FixedUpdate from turning the gun whose parts are broken off just below.
            isGunActive = false;
            ExplosionShake();
            for (size_t i : {size_t(1), size_t(0)})
                if (i < parts.gun.size()) ShipDamage::BreakOff(this, parts.gun[i].get(), 15, from, 1);
            Swap(parts.bodyMid.get());
            if (fromHit) ShowFor(parts.explMid.get(), 4);
            // Cleared last, since Swap still needs it; from here on SectionStands reports the
            // middle as gone.
            parts.bodyMid = nullptr;
            break;
        case Sec::Back:
            hatchState2 = HatchState::Destroyed;
            ExplosionShake();
            off(2), off(3);
            for (int i : {2, 3})
                if (missile[size_t(i)]) eng::Object::Destroy(missile[size_t(i)].get()), missile[size_t(i)] = nullptr;
            Swap(parts.bodyBack.get());
            if (fromHit) ShowFor(parts.explBack.get(), 4);
            break;
    }
}

void Submarine::ExplosionShake() { VehicleMechanics::DistanceShake(VehicleMechanics::DistanceToHero(transform()->position())); }

void Submarine::BlowSubmarine() {
    // Lets the chain start once, so the kill is not reported twice.
    if (isChain) return;
    isChain = true;
    arrow.Hide();
    if (eng::Transform* level = LevelTransform()) transform()->SetParent(level, true);
    std::vector<eng::Ref<eng::GameObject>> points;
    // The chain runs over many frames, so the points are kept as Refs that can be tested when
    // their turn comes.
    for (eng::GameObject* p : ShipDamage::BoomPoints(parts.boomPoints.get())) points.emplace_back(p);
    // The report follows the third explosion from the end: 6 points give index 3, while 2 points
    // give index 1, the last.
    const int reportAfter = ShipDamage::ReportAfter(int(points.size()), 3);
    auto explode = [this](int i, eng::GameObject* point) {
        const Vector3 at = point->transform()->position();
        if (auto fx = eng::Resources::LoadTemplate("Vfx/Boom_effect_hit"))
            if (eng::GameObject* boom = eng::Instantiate(fx, at, eng::Quaternion::identity(), LevelTransform())) {
                boom->transform()->SetLocalScale(point->transform()->localScale());
                eng::Object::Destroy(boom, 2);
            }
        // Only the first three explosions take sections apart, with the index used as the
        // section's value. They finish what hits have left: an untouched section loses its light
        // parts and then falls, a damaged one falls, and a destroyed one is passed over.
        if (i > 2) return;
        const Sec s = static_cast<Sec>(i);
        const bool firstTaken = s == Sec::Front ? isFrontHit : s == Sec::Middle ? isMiddleHit : isBackHit;
        if (!firstTaken) FirstHit(s, at);
        if (SectionStands(s)) DestroySection(s, at, false);
    };
    StartCoroutine(ShipDamage::Chain(std::move(points), kChainStep, reportAfter, explode, [this] {
        // Until this moment isSink is false, so the boat still moves and fires during the earlier
        // explosions.
        isSink = true;
        EnemyUnitProtocol::KillReport(gameObject(), GameManager::tanks);
    }));
}

// --- weapons ---

void Submarine::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

void Submarine::RotateBaseGun(float t) {
    if (!targetForShot) UpdateTarget();
    if (parts.gun.size() < 2 || !parts.gun[0] || !parts.gun[1]) return;
    eng::Transform* base = parts.gun[0]->transform();
    eng::Transform* barrel = parts.gun[1]->transform();
    if (Hero::Instance) {
        Vector3 flat = Hero::Instance->transform()->position() - base->position();
        // The base follows the hero's heading only; differences in height are left to the barrel.
        flat.y = 0;
        if (flat.sqrMagnitude() > 0) {
            // The quarter turn points the base's negative right axis at the hero, the same axis
            // the barrel's aim is tested on below.
            const eng::Quaternion want = eng::Quaternion::LookRotation(flat) * eng::Quaternion::Euler(0, 90, 0);
            base->SetRotation(eng::Quaternion::Slerp(base->rotation(), want, 4 * t));
        }
        base->SetLocalEulerAngles({0, base->localEulerAngles().y, 0});
    }
    const Vector3 d = targetForShot ? (targetForShot->position() - barrel->position()).normalized() : Vector3::zero();
    if (d.sqrMagnitude() > 0) barrel->SetRotation(eng::Quaternion::Slerp(barrel->rotation(), eng::Quaternion::LookRotation(d), 4 * t));
    // The turn toward the target is made freely and then reduced to the local z angle, so the
    // barrel only tilts within its base.
    barrel->SetLocalEulerAngles({0, 0, barrel->localEulerAngles().z});
    const Vector3 right = barrel->right();
    // A direction without length has no angle to measure and counts as on target; otherwise the
    // barrel must be within 7 degrees.
    const bool onTarget = right.magnitude() * d.magnitude() < 1e-15f || Vector3::Angle(right, d * -1.0f) < 7;
    // lastFire is the earliest time for the next burst, not the time of a shot. isFire is set
    // before the coroutine starts, so the following steps cannot begin a second burst.
    if (onTarget && !isFire && lastFire < eng::Time::time()) {
        UpdateTarget();
        isFire = true;
        StartCoroutine(Fire());
    }
}

eng::Routine Submarine::Fire() {
    for (int i = 0; i < bulletsNumber; ++i) {
        eng::Transform* sp = parts.gunShootPoint.get();
        // A blocked shot is dropped, not put off, because the wait below runs either way. With 3
        // bullets and a fireRate of 0.3, the burst lasts 0.9 s whatever was fired.
        if (sp && EnemyUnitProtocol::CheckIfCanShoot(sp->position(), targetForShot.get())) {
            if (EnemyUnitProtocol::HeroInCover() && isTankTarget) UpdateTarget();
            InstantiateBullet();
            if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot")) {
                // The -90 undoes the quarter turn given to the base in RotateBaseGun, so the flash
                // faces along the shot.
                const eng::Quaternion rot = (!parts.gun.empty() && parts.gun[0] ? parts.gun[0]->transform()->rotation()
                                                                                 : sp->rotation()) *
                                            eng::Quaternion::Euler(0, -90, 0);
                if (eng::GameObject* flash = eng::Instantiate(fx, sp->position(), rot, LevelTransform())) eng::Object::Destroy(flash, 2);
            }
        }
        co_await eng::WaitForSeconds(fireRate);
    }
    isFire = false;
    lastFire = eng::Time::time() + fireDelay;
}

void Submarine::InstantiateBullet() {
    VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::TankFireGunThree));
    auto tpl = eng::Resources::LoadTemplate("prebaf/EnemyBulletEffects/BulletVFX3Shoots");
    // The sound has already played by now, even if there is no target or shoot point and no bullet
    // follows.
    if (!tpl || !targetForShot || !parts.gunShootPoint) return;
    eng::GameObject* shot = eng::Instantiate(tpl, parts.gunShootPoint->position(), transform()->rotation(), LevelTransform());
    if (!shot) return;
    shot->transform()->SetLocalScale(shot->transform()->localScale() * 0.7f);
    VehicleMechanics::ArmBullet(shot->GetComponentInChildren<EnemyBullet>(true), targetForShot.get(), gameObject(), gunDamage);
}

void Submarine::OpenHatches() {
    hatchState1 = hatchState2 = HatchState::Opening;
    for (size_t i = 0; i < parts.hatch.size() && i < 4; ++i) {
        // The two groups open about different axes, and the random delay keeps the covers from
        // moving in step.
        const eng::Quaternion to = i < 2 ? eng::Quaternion::Euler(90, 0, 0) : eng::Quaternion::Euler(0, 0, -90);
        StartCoroutine(OpenCover(parts.hatch[i], to, eng::Random::Range(0.0f, 0.5f), i < 2 ? 1 : 2));
    }
}

// The cover's turn over 2 s; a cover broken off on the way still lets its group
// open, or the group would stay Opening and keep both groups' missiles back.
eng::Routine Submarine::OpenCover(eng::Ref<eng::GameObject> cover, eng::Quaternion to, float delay, int group) {
    co_await eng::WaitForSeconds(delay);
    const eng::Transform* home = cover ? cover->transform()->parent() : nullptr;
    const eng::Quaternion from = cover ? cover->transform()->localRotation() : eng::Quaternion::identity();
    for (float tt = 0; tt < 2;) {
        if (!cover || cover->transform()->parent() != home) break;
        co_await eng::NextFrame();
        tt += eng::Time::deltaTime();
        // Tested again after the frame's wait, as a hit may have broken the cover off in between
        // and debris must not be turned.
        if (cover && cover->transform()->parent() == home)
            cover->transform()->SetLocalRotation(eng::Quaternion::Slerp(from, to, tt / 2));
    }
    HatchState& state = group == 1 ? hatchState1 : hatchState2;
    // The first cover to finish opens its group: with delays of 0.1 and 0.4 s that is after about
    // 2.1 s. A group destroyed meanwhile is left as it is.
    if (state == HatchState::Opening) state = HatchState::Open;
}

void Submarine::AddRocketToHatch(int slot) {
    if (size_t(slot) >= parts.missileContainer.size() || !parts.missileContainer[size_t(slot)]) return;
    eng::Transform* c = parts.missileContainer[size_t(slot)]->transform();
    auto tpl = eng::Resources::LoadTemplate("prebaf/EnemyBulletEffects/SubmarineMissile");
    if (!tpl) return;
    eng::GameObject* m = eng::Instantiate(tpl, c->position(), c->rotation(), c);
    if (!m) return;
    if (slot < 2) m->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    // Starts 0.35 below its container so that RaiseMissiles can lift it into place.
    m->transform()->SetPosition(m->transform()->position() - Vector3(0, 0.35f, 0));
    m->transform()->SetRotation(m->transform()->rotation() * eng::Quaternion::Euler(-90, 0, 0));
    // Remembered only once it exists; a missing container or template leaves the slot unfilled,
    // which the raising and launching code accepts.
    missile[size_t(slot)] = m;
}

void Submarine::RaiseMissiles(int first, float threshold, HatchState& state) {
    // Each fixed step lifts by 0.01 in world units, so the 0.35 of the start takes 35 steps, or
    // 0.7 s at 0.02 s a step.
    for (int i : {first, first + 1})
        if (eng::GameObject* m = missile[size_t(i)].get()) m->transform()->SetPosition(m->transform()->position() + Vector3(0, 0.01f, 0));
    // Nothing to raise (its containers are gone): ready at once.
    eng::GameObject* lead = missile[size_t(first)].get();
    // The first missile of the pair decides for both. Its height is read in the container's local
    // units, which is why the two groups pass such different thresholds.
    if (!lead || lead->transform()->localPosition().y >= threshold) state = HatchState::ReadyToFire;
}

void Submarine::UpdateHatchState() {
    const float now = eng::Time::time();
    // Entering Reload at once keeps the missiles from being created again on the next step.
    if (hatchState1 == HatchState::Open) {
        hatchState1 = HatchState::Reload;
        AddRocketToHatch(0), AddRocketToHatch(1);
    }
    if (hatchState2 == HatchState::Open) {
        hatchState2 = HatchState::Reload;
        AddRocketToHatch(2), AddRocketToHatch(3);
    }
    if (hatchState1 == HatchState::Reload) RaiseMissiles(0, 0.002f, hatchState1);
    if (hatchState2 == HatchState::Reload) RaiseMissiles(2, 0.66f, hatchState2);
    // The groups take turns and share lastMissileShoot. With a missileDelay of 5 and group 1
    // firing at 10 s, group 2 may fire from 15 s, when group 1 also starts reloading, and group 1
    // again from 20 s.
    if (hatchState1 == HatchState::ReadyToFire && shootHatchId == 1 && now >= lastMissileShoot + missileDelay) {
        hatchState1 = HatchState::Fired;
        StartCoroutine(ShootMissle(0, 0));
        // The second missile leaves up to 1 s later, so missileDelay should be longer than that,
        // or the reload would fill the slot while its missile is still waiting.
        StartCoroutine(ShootMissle(1, eng::Random::Range(0.2f, 1.0f)));
        lastMissileShoot = now;
        shootHatchId = 2;
        Invoke("StartReloadHatch1", missileDelay);
    }
    if (hatchState2 == HatchState::ReadyToFire && shootHatchId == 2 && now >= lastMissileShoot + missileDelay) {
        hatchState2 = HatchState::Fired;
        StartCoroutine(ShootMissle(2, 0));
        StartCoroutine(ShootMissle(3, eng::Random::Range(0.2f, 1.0f)));
        lastMissileShoot = now;
        shootHatchId = 1;
        Invoke("StartReloadHatch2", missileDelay);
    }
    // A destroyed group passes its turn on, otherwise the other one would wait for it forever.
    if (hatchState1 == HatchState::Destroyed && shootHatchId == 1) shootHatchId = 2;
    if (hatchState2 == HatchState::Destroyed && shootHatchId == 2) shootHatchId = 1;
}

eng::Routine Submarine::ShootMissle(int slot, float wait) {
    if (wait > 0) co_await eng::WaitForSeconds(wait);
    eng::GameObject* m = missile[size_t(slot)].get();
    // The slot may have been cleared during the wait, when the section was destroyed.
    if (!m) co_return;
    // Freed before launch, so that neither a reload nor the loss of the section touches a missile
    // in flight.
    missile[size_t(slot)] = nullptr;
    const eng::Transform* container = targetForMissile.get();
    auto* sm = m->GetComponentInChildren<SubmarineMissile>(true);
    // Nothing to aim at: the missile is not launched.
    if (!sm || !container || container->childCount() == 0) {
        eng::Object::Destroy(m);
        co_return;
    }
    sm->Enemy(gameObject());
    sm->Target(container->GetChild(eng::Random::Range(0, container->childCount()))->gameObject());
    sm->Fire();
    VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::FireRocket));
}

void Submarine::StartReloadHatch1() {
    // Only a group that has fired goes back to Open, so one destroyed during the delay stays
    // destroyed. Open leads straight to new missiles; the covers do not move again.
    if (hatchState1 == HatchState::Fired) hatchState1 = HatchState::Open;
}

void Submarine::StartReloadHatch2() {
    if (hatchState2 == HatchState::Fired) hatchState2 = HatchState::Open;
}

}  // namespace tg
