/*
 * Drives a walking laser-eyed enemy as a state machine stepped once per frame: it follows
 * waypoints, burns parts of a house while idle, and after an alarm walks an attack circuit and
 * fires at the hero. Both kinds of attack share one cycle of charge, beam and pause, timed by
 * fireStart and lastFire, and both steer a single laser end point that the beam drawing and the
 * head look-at read. Bullet hits strip armour and lower health from outside that cycle. When
 * health runs out DropArmor sets the Dead state and sheds the plates, and DestroyRobot later
 * breaks up the skeleton and removes the object.
 */
#include "enemies/air_foot/Robot.h"

#include <algorithm>

#include "battlefield/House.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/RobotTargetMovement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "game/SomeHelper.h"
#include "hero/ExplosionHelper.h"
#include "hero/HeroController.h"

namespace eng {

// Fills the effect references from a JSON object. A key that is absent leaves its field as it was,
// while one that is present but unreadable fails the whole read, with the fields before it already
// written.
template <> struct FieldCodec<tg::Robot::VFXParts> {
    static bool Read(const nlohmann::json& j, tg::Robot::VFXParts& v, FieldContext& ctx) {
        if (!j.is_object()) return false;
        // Pairs each key with the address of its field in v, so one loop serves them all. The
        // spelling of the keys, rigthEye included, has to match the stored data; correcting it
        // here alone would leave those fields empty without an error.
        const std::pair<const char*, Ref<GameObject>*> fields[] = {
            {"leftEye", &v.leftEye}, {"rigthEye", &v.rigthEye}, {"laserEndPoint", &v.laserEndPoint},
            {"leftEyeEnergyIn", &v.leftEyeEnergyIn}, {"rigthEyeEnergyIn", &v.rigthEyeEnergyIn},
            {"leftEyeEnergyOut", &v.leftEyeEnergyOut}, {"rigthEyeEnergyOut", &v.rigthEyeEnergyOut},
            {"laserEffect", &v.laserEffect}, {"lightning", &v.lightning}, {"energy", &v.energy},
            {"energyHit", &v.energyHit}, {"energyDeath", &v.energyDeath}, {"leftLegSmoke", &v.leftLegSmoke},
            {"rightLegSmoke", &v.rightLegSmoke}, {"healthBar", &v.healthBar},
        };
        for (const auto& [name, out] : fields)
            if (auto it = j.find(name); it != j.end() && !FieldCodec<Ref<GameObject>>::Read(*it, *out, ctx))
                return false;
        return true;
    }
};

}  // namespace eng

namespace tg {

// The strings are the names under which data and callers find the members, so a renamed member
// must keep its string. DestroyRobot, StartPrepearIdleHouse and the two foot methods are not
// called from the robot's own code, which makes these entries their way in.
TG_REGISTER_COMPONENT(Robot, k) {
    k.Field("soldierType", &Robot::soldierType);
    k.Field("health", &Robot::health);
    k.Field("idleLogic", &Robot::idleLogic);
    k.Field("walkSpeed", &Robot::walkSpeed);
    k.Field("waitTime", &Robot::waitTime);
    k.Field("rotationSpeed", &Robot::rotationSpeed);
    k.Field("waypointsContainer", &Robot::waypointsContainer);
    k.Field("house", &Robot::house);
    k.Field("fireTimeHouse", &Robot::fireTimeHouse);
    k.Field("fireDelayHouse", &Robot::fireDelayHouse);
    k.Field("attackPrepareHouse", &Robot::attackPrepareHouse);
    k.Field("atackLogic", &Robot::atackLogic);
    k.Field("fireTime", &Robot::fireTime);
    k.Field("fireDelay", &Robot::fireDelay);
    k.Field("runSpeed", &Robot::runSpeed);
    k.Field("attackPrepare", &Robot::attackPrepare);
    k.Field("atackWaypointsContainer", &Robot::atackWaypointsContainer);
    k.Field("targetLook", &Robot::targetLook);
    k.Field("skelet", &Robot::skelet);
    k.Field("body", &Robot::body);
    k.Field("armor", &Robot::armor);
    k.Field("vfxParts", &Robot::vfxParts);
    k.Method("FirstShoot", &Robot::FirstShoot);
    k.Method("StopShoot", &Robot::StopShoot);
    k.Method("ContinueShoot", &Robot::ContinueShoot);
    k.Method("StartPrepearIdleHouse", &Robot::StartPrepearIdleHouse);
    k.Method("LeftLegOnGround", &Robot::LeftLegOnGround);
    k.Method("RightLegOnGround", &Robot::RightLegOnGround);
    k.Method("DestroyRobot", &Robot::DestroyRobot);
}

namespace {

using eng::Vector3;
using States = Robot::RobotStates;
using Sound = AudioManager::SoundTypes;

constexpr const char* kArmorFx = "Vfx/Robot_armor_explo";
// Because it is compared with sqrMagnitude, 0.1 means a real distance of about 0.32 units.
constexpr float kNear = 0.1f;  // squared distance at which a glide or a look point has arrived

// Parent for whatever must outlive or stop following the robot; null when there is no level
// container.
eng::Transform* LevelParent() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

bool Has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// A unit direction turned toward another by at most `maxRadians`.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float maxRadians) {
    const float angle = Vector3::Angle(from, to) * eng::Mathf::Deg2Rad;
    if (angle <= maxRadians || angle <= 0) return to;
    // Slerp takes a fraction, so the allowed step is divided by the full angle: with 1 radian to
    // go and 0.25 allowed it covers a quarter. The test above has already returned for a zero
    // angle, which would otherwise divide by zero here.
    return Vector3::Slerp(from, to, maxRadians / angle).normalized();
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Play(const eng::Ref<eng::GameObject>& go) {
    if (go)
        if (auto* ps = go->GetComponent<eng::ParticleSystem>()) ps->Play();
}

void StopEmitting(const eng::Ref<eng::GameObject>& go) {
    if (go)
        if (auto* ps = go->GetComponent<eng::ParticleSystem>()) ps->Stop(true);
}

// Spawns an effect under the level, not under the robot, so it stays in place while the robot
// moves on. It removes itself after the given seconds, and a missing template simply means no
// effect.
void FxAt(const char* path, const Vector3& at, float seconds, float scale = 1) {
    auto fx = eng::Resources::LoadTemplate(path);
    if (!fx) return;
    eng::GameObject* go = eng::Instantiate(fx, at, eng::Quaternion::identity(), LevelParent());
    if (!go) return;
    if (scale != 1) go->transform()->SetLocalScale(go->transform()->localScale() * scale);
    eng::Object::Destroy(go, seconds);
}

void Shake(float power, float time) {
    if (!CamShake::Instance) return;
    CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), {power, power, 0}, {20, 20, 0},
                                   {time, time, 0});
}

}  // namespace

// --- set-up and alarm ---

void Robot::OnEnable() {
    // The callbacks capture the bare this pointer, so the subscription has to end with OnDisable;
    // a callback kept beyond the robot's life would run on a dead object.
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Robot::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Robot::Start() {
    EnemyUnitProtocol::Register(gameObject(), GameManager::robot);
    animator = GetComponent<eng::Animator>();
    arrow.Create();
    if (vfxParts.leftEye)
        if (auto* left = vfxParts.leftEye->GetComponent<eng::LineRenderer>()) {
            // Both eyes are given one material, so a single write to _Emission brightens or dims
            // the two beams together.
            lineMat = left->material();
            if (vfxParts.rigthEye)
                if (auto* right = vfxParts.rigthEye->GetComponent<eng::LineRenderer>()) right->SetSharedMaterial(lineMat);
            if (lineMat) lineMat->SetFloat("_Emission", 0);
        }
    // Copies the position once. This fixed point is what the beam aims at when the hero is out of
    // cover.
    if (HeroController::Instance && HeroController::Instance->hitLaserPoint)
        hitPoint = HeroController::Instance->hitLaserPoint->position();
    tracker.EnsureTarget(*gameObject());
    tracker.lastPosition = transform()->position();
    // With any other idle logic the circuit is not set here, and Update skips tracking while it is
    // null.
    if (idleLogic == RobotIdleLogic::IdleWayPoints) tracker.circuit = waypointsContainer;
    if (vfxParts.healthBar) {
        eng::Transform* bar = vfxParts.healthBar->transform();
        // Children 1 and 2 are the trailing and the current health strips. If they are missing
        // both references stay null and UpdateHealthBar returns at once.
        if (bar->childCount() > 2) {
            _red = bar->GetChild(2);
            _orange = bar->GetChild(1);
        }
        vfxParts.healthBar->SetActive(true);
        if (bar->childCount() > 3) bar->GetChild(3)->gameObject()->SetActive(true);
        isHealthBarOn = true;
    }
    // From here on house means the second child of the assigned object, whose own children are the
    // parts to burn. A house with fewer than two children becomes null, which switches house
    // burning off.
    if (house) house = house->transform()->childCount() > 1 ? house->transform()->GetChild(1)->gameObject() : nullptr;
    // The end point is placed in world space, so it is taken off the robot and no longer moves or
    // turns with it.
    if (vfxParts.laserEndPoint) vfxParts.laserEndPoint->transform()->SetParent(LevelParent());
    if (AudioManager::Instance) {
        AudioManager* am = AudioManager::Instance.get();
        accumulateEnergySound = am->GetAudioSourceByType(Sound::RobotAccumulatesEnergy, gameObject(), false);
        if (targetLook) fireSound = am->GetAudioSourceByType(Sound::RobotLaserFire, targetLook->gameObject(), false);
        // The full volumes are remembered because BeamEnd fades the sources down to 0; later beams
        // start again from these values.
        if (fireSound) maxFireVolume = fireSound->volume();
        hitHeroSound = am->GetAudioSourceByType(Sound::RobotHitHero, gameObject(), false);
        if (hitHeroSound) maxHitHeroVolume = hitHeroSound->volume();
        explosionPrepear = am->GetAudioSourceByType(Sound::RobotExplosionPrepear, gameObject(), false);
    }
    // Kept as the divisor for the health bar, so it must be read before any damage.
    startHealth = health;
}

// Alarm entry. The firstShoot flag makes repeated alarms harmless until StopShoot clears it;
// without it every further alarm would cut off a charge or beam in progress.
void Robot::FirstShoot() {
    if (firstShoot) return;
    house = nullptr;
    firstShoot = true;
    if (IsDead()) return;
    // With stop cleared, the Action state sends the robot walking instead of charging where it
    // stands.
    stop = false;
    ResetAnimTrigger();
    // Drops the idle waypoint so that UpdateNextPointInfo chooses one from the attack circuit.
    nextPoint = nullptr;
    robotState = States::Action;
    EffectsOn(false, false);
    StopEffects();
    StopSounds();
    lastFire = eng::Time::time();
    // The comparison must come before the assignment below. Progress is reset only when the
    // circuit really changes, so a second alarm on the attack circuit goes on from the point
    // already reached.
    if (tracker.circuit.get() != atackWaypointsContainer.get()) tracker.Reset();
    tracker.circuit = atackWaypointsContainer;
    walkSpeed = runSpeed;
}

// Ends the attack and leaves the robot standing in Idle. After an alarm house is null, so it does
// nothing more there; if no alarm came first and a house is still set, HouseStep carries on
// burning it.
void Robot::StopShoot() {
    if (IsDead()) return;
    robotState = States::Idle;
    idleLogic = RobotIdleLogic::Idle;
    EffectsOn(false, false);
    StopEffects();
    StopSounds();
    lastFire = eng::Time::time();
    ResetAnimTrigger();
    Trigger("Stop");
    // Lets the next alarm through FirstShoot again.
    firstShoot = false;
}

void Robot::ContinueShoot() { FirstShoot(); }

void Robot::StartPrepearIdleHouse() {
    lastStopWalkTime = fireStart = eng::Time::time();
    robotState = States::IdleHousePrepear;
}

void Robot::LeftLegOnGround() {
    Play(vfxParts.leftLegSmoke);
    Shake(0.1f, 0.2f);
    if (AudioManager::Instance)
        if (auto* s = AudioManager::Instance->GetAudioSourceByType(Sound::RobotLeftStep, gameObject(), true)) s->Play();
}

void Robot::RightLegOnGround() {
    Play(vfxParts.rightLegSmoke);
    Shake(0.1f, 0.2f);
    if (AudioManager::Instance)
        if (auto* s = AudioManager::Instance->GetAudioSourceByType(Sound::RobotRightStep, gameObject(), true)) s->Play();
}

void Robot::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

// Clears a Move or Stop still pending in the animator, so that only the trigger set next can take
// effect. Call it before Trigger when switching between walking and standing.
void Robot::ResetAnimTrigger() {
    if (!animator) return;
    animator->ResetTrigger("Move");
    animator->ResetTrigger("Stop");
}

// Null without a hero. Callers either test the result or, as in FireAtHero, fall back on hitPoint.
eng::Transform* Robot::TargetForRobot() const {
    return HeroController::Instance ? HeroController::Instance->targetForRobot.get() : nullptr;
}

// Without an end-point object the robot's own position stands in and SetEndPoint does nothing, so
// the beam code needs no test of its own.
Vector3 Robot::EndPoint() const {
    return vfxParts.laserEndPoint ? vfxParts.laserEndPoint->transform()->position() : transform()->position();
}

void Robot::SetEndPoint(const Vector3& p) {
    if (vfxParts.laserEndPoint) vfxParts.laserEndPoint->transform()->SetPosition(p);
}

// Origin of the aiming rays. Two beams are drawn, but only the one from the left eye is tested
// against the scene.
Vector3 Robot::LeftEye() const {
    return vfxParts.leftEye ? vfxParts.leftEye->transform()->position() : transform()->position() + Vector3(0, 2, 0);
}

// --- the frame ---

void Robot::Update() {
    const float now = eng::Time::time();
    const float dt = eng::Time::deltaTime();
    UpdateNextPointInfo();
    LightningUpdate(now);
    // A dead robot still gets its armour lightning and the fading of the beam glow, but no
    // tracking and no state steps.
    if (IsDead()) {
        FallEmission(dt);
        return;
    }
    // Copying the camera's rotation keeps the bar facing the screen however the robot turns.
    if (isHealthBarOn && vfxParts.healthBar)
        if (eng::Camera* cam = eng::Camera::main()) vfxParts.healthBar->transform()->SetRotation(cam->transform()->rotation());
    UpdateArrow(dt);
    if (tracker.circuit) tracker.Track(*transform(), dt);

    if (robotState == States::Idle) {
        if (idleLogic == RobotIdleLogic::IdleWayPoints && !stop && now > lastFire + 0.2f) {
            ResetAnimTrigger();
            Trigger("Move");
            robotState = States::IdleMoving;
        } else if (idleLogic == RobotIdleLogic::Idle && house) {
            HouseStep(now, dt);
        }
    }
    // While stop is false the robot walks on to its next point. Once a stop point has set it, the
    // robot stays put and starts a new charge whenever fireDelay seconds have passed since the
    // last beam ended.
    if (robotState == States::Action) {
        if (!stop) {
            ResetAnimTrigger();
            Trigger("Move");
            robotState = States::ActionMoving;
        } else if (now > lastFire + fireDelay) {
            robotState = States::ActionPrepear;
            // Makes OnAnimatorIK look straight at the hero's target point instead of at
            // targetLook.
            atackIK = true;
            lastStopWalkTime = fireStart = now;
            chargeShown = false;
        }
    }
    // The glow fades in these states only; during a charge or a beam other code is in charge of
    // it.
    if (robotState == States::Idle || robotState == States::IdleMoving || robotState == States::Action ||
        robotState == States::ActionMoving)
        FallEmission(dt);
    // After burning a house part the head lets go of it gradually: at 0.5 per second a full weight
    // of 1 takes two seconds to reach 0. The look point is held on the part meanwhile, so the head
    // does not jump.
    if ((robotState == States::Idle || robotState == States::IdleMoving) &&
        idleLogic == RobotIdleLogic::IdleWayPoints && targetWeight > 0 && now > lastFire + 0.2f) {
        targetWeight = std::max(0.0f, targetWeight - 0.5f * dt);
        if (targetLook && housePartTarget) targetLook->SetPosition(housePartTarget->position());
    }
    // Turning goes on while waiting and charging too, but arrival is tested only in the two moving
    // states.
    if (robotState == States::IdleMoving || robotState == States::IdleWait || robotState == States::ActionMoving ||
        robotState == States::ActionPrepear) {
        Turn(dt);
        if (robotState == States::IdleMoving || robotState == States::ActionMoving) Arrive(now);
        if (robotState == States::ActionMoving) targetWeight = std::max(0.0f, targetWeight - 0.5f * dt);
    }
    if (robotState == States::IdleWait && now > lastStopWalkTime + waitTime) {
        // Frees UpdateNextPointInfo to choose again. waitPoint is kept, so the waypoint just
        // waited at is not picked a second time.
        nextPoint = nullptr;
        robotState = States::Idle;
        return;
    }
    if (robotState == States::ActionPrepear) Charge(now, dt);
    if (robotState == States::IdleHousePrepear) HousePrepare(now, dt);
    if (robotState == States::IdleHouseFire) HouseFire(now, dt);
    if (robotState == States::ActionFire) FireAtHero(now, dt);
}

// Looks for the next waypoint that asks for a halt, judged by its name: a capital W anywhere marks
// a pause, a capital S a final stop. Waypoints with neither leave nextPoint null, so the robot
// passes them and the search repeats next frame.
void Robot::UpdateNextPointInfo() {
    WaypointCircuit* c = tracker.circuit.get();
    if (!c || nextPoint || stop) return;
    const int id = tracker.NextPointId();
    eng::Transform* wp = id >= 0 ? tracker.Waypoint(id) : nullptr;
    if (!wp) return;
    nextPointId = id;
    const std::string& name = wp->gameObject()->name();
    if (Has(name, "W") && wp != waitPoint.get()) nextPoint = wp;
    if (Has(name, "S")) {
        nextPoint = wp;
        // Set as soon as the stop point is chosen, before the robot gets there. nextPoint still
        // leads Arrive to it, and afterwards the test at the top keeps any further point from
        // being chosen.
        stop = true;
    }
}

void Robot::UpdateArrow(float dt) {
    if (GameManager::gameState != GameManager::GameState::InGame) return;
    if (robotState == States::Idle || robotState == States::IdleMoving) return;
    arrow.Track(transform()->position() + Vector3(0, 5, 0), dt);
}

void Robot::Turn(float dt) {
    if (!tracker.target) return;
    eng::Transform* me = transform();
    Vector3 d = tracker.target->position() - me->position();
    // Height is ignored so the robot stays upright on slopes.
    d.y = 0;
    d = d.normalized();
    // Standing exactly on the target gives no direction to look in, so the rotation is left alone.
    if (d == Vector3::zero()) return;
    const eng::Quaternion look = eng::Quaternion::LookRotation(d);
    // Two turns add up. The first closes a share of the angle, the second a fixed step: with
    // rotationSpeed 2, dt 0.02 and 90 degrees to go, 4 percent is 3.6 degrees and 0.04 radians is
    // about 2.3 more. The first alone would only creep toward the target; the second finishes the
    // turn.
    me->SetRotation(eng::Quaternion::Slerp(me->rotation(), look, rotationSpeed * dt));
    const Vector3 f = TurnToward(me->forward(), d, rotationSpeed * dt);
    if (f != Vector3::zero()) me->SetRotation(eng::Quaternion::LookRotation(f));
}

// Ends a walk once the squared distance to nextPoint is below the limit. In the attack this leads
// straight to charging, in idle to burning a house part or to a pause.
void Robot::Arrive(float now) {
    if (!nextPoint || (transform()->position() - nextPoint->position()).sqrMagnitude() >= kArriveSqr) return;
    ResetAnimTrigger();
    Trigger("Stop");
    lastStopWalkTime = now;
    // Remembered so that this W waypoint is not chosen again while it is still the tracker's next
    // one.
    waitPoint = nextPoint;
    chargeShown = false;
    if (robotState == States::ActionMoving) {
        fireStart = now;
        robotState = States::ActionPrepear;
        return;
    }
    // Without a part to aim at the robot waits instead (an empty preparation would loop back at once).
    if (house && UpdateHouseTargetPart()) {
        fireStart = now;
        robotState = States::IdleHousePrepear;
    } else {
        robotState = States::IdleWait;
    }
}

// At 4 per second a full glow is gone in a quarter of a second.
void Robot::FallEmission(float dt) {
    if (lineMat) lineMat->SetFloat("_Emission", std::max(0.0f, lineMat->GetFloat("_Emission") - 4 * dt));
}

// --- house burning ---

bool Robot::UpdateHouseTargetPart() {
    // Makes a single random try per call and reports whether it succeeded. Refused are parts named
    // Base, inactive ones, those without a rigid body and those already under gravity, that is,
    // falling. A failed try leaves the earlier target untouched.
    if (!house || house->transform()->childCount() == 0) return false;
    eng::Transform* t = house->transform();
    eng::Transform* part = t->GetChild(eng::Random::Range(0, t->childCount()));
    auto* rb = part->gameObject()->GetComponent<eng::Rigidbody>();
    if (Has(part->gameObject()->name(), "Base") || !rb || !part->gameObject()->activeInHierarchy() || rb->useGravity())
        return false;
    housePartTarget = part;
    idleTarget = part->position();
    return true;
}

void Robot::HouseStep(float now, float dt) {
    // A new part is sought after a fifth of the delay and the charge begins after all of it: with
    // fireDelayHouse at 5 that is 1 and 5 seconds after the last beam. Failed tries repeat each
    // frame. In frames without a search the look point drifts toward idleTarget.
    if (!housePartTarget && now > lastFire + 0.2f * fireDelayHouse) UpdateHouseTargetPart();
    else if (targetLook)
        targetLook->SetPosition(Vector3::Lerp(targetLook->position(), idleTarget, eng::Mathf::Clamp01(dt)));
    if (now > lastFire + fireDelayHouse && housePartTarget) {
        lastStopWalkTime = fireStart = now;
        chargeShown = false;
        robotState = States::IdleHousePrepear;
    }
}

void Robot::HousePrepare(float now, float dt) {
    // The part can be gone by now, so the robot falls back to a timed wait, after which Update
    // returns it to Idle.
    if (!housePartTarget) {
        robotState = States::IdleWait;
        lastStopWalkTime = now;
        return;
    }
    // The head needs two seconds to turn fully to the target, from weight 0 to 1 at 0.5 per
    // second.
    targetWeight = std::min(1.0f, targetWeight + 0.5f * dt);
    if (targetLook) targetLook->SetPosition(Vector3::Lerp(targetLook->position(), idleTarget, eng::Mathf::Clamp01(dt)));
    SetEndPoint(housePartTarget->position());
    ShowCharge(now);
    if (now > fireStart + attackPrepareHouse) {
        BeamStart(now);
        robotState = States::IdleHouseFire;
        SetEndPoint(housePartTarget->position());
    }
}

void Robot::HouseFire(float now, float dt) {
    // BeamStart put the beam's starting time in lastFire, so this measures how long it has burned.
    // BeamEnd then overwrites it with the finishing time, from which the next pause is counted.
    if (now > lastFire + fireTimeHouse) {
        BeamEnd(now);
        // Cleared so that HouseStep has to look for a fresh part before the next charge.
        housePartTarget = nullptr;
        robotState = States::Idle;
        eng::RaycastHit hit;
        const Vector3 eye = LeftEye();
        const Vector3 dir = (EndPoint() - eye).normalized();
        // The damage to the house falls here, once, as the beam goes out: whatever breakable body
        // lies on the ray within 100 units takes the impact.
        if (dir != Vector3::zero() && eng::Physics::Raycast(eye, dir, hit, 100, eng::Physics::DefaultRaycastLayers))
            if (auto* rigid = ExplosionHelper::RigidOf(hit.collider)) ImpactHit(rigid, hit, hit.point);
        BeamVisuals(dt, false);
        return;
    }
    // When the look point has nearly reached its goal, a new one is drawn within 1 unit of the
    // part on each axis, which makes the beam wander over it.
    if (housePartTarget && targetLook && (targetLook->position() - idleTarget).sqrMagnitude() < kNear)
        idleTarget = housePartTarget->position() + Vector3(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f),
                                                           eng::Random::Range(-1.0f, 1.0f));
    if (targetLook) {
        targetLook->SetPosition(Vector3::Lerp(targetLook->position(), idleTarget, eng::Mathf::Clamp01(dt)));
        // Here the look point leads and the end point follows, which is why the house beam calls
        // BeamVisuals with followEnd false.
        SetEndPoint(targetLook->position());
    }
    const Vector3 eye = LeftEye();
    const Vector3 dir = (EndPoint() - eye).normalized();
    eng::RaycastHit hit;
    if (dir != Vector3::zero() && eng::Physics::Raycast(eye, dir, hit, 100, eng::Physics::DefaultRaycastLayers)) {
        // Pulls the end back to the first surface on the way, so the beam does not pass through
        // walls.
        SetEndPoint(hit.point);
        FaceNormal(hit.normal);
    }
    if (now > lastFire + kLaserDelay && now > lastLaserHit) {
        lastLaserHit = now + kLaserTick;
        Shake(0.1f, 0.1f);
    }
    BeamVisuals(dt, false);
}

void Robot::ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& /*hit*/, Vector3 impactPoint) {
    if (!rigid) return;
    ExplosionHelper::DemolitionImpact(rigid, impactPoint, impactPoint, transform()->forward(), 1, false);
}

// --- the laser ---

void Robot::EffectsOn(bool charge, bool fire) {
    SetShown(vfxParts.leftEyeEnergyIn, charge);
    SetShown(vfxParts.rigthEyeEnergyIn, charge);
    if (!fire) return;
    for (const auto* fx : {&vfxParts.leftEyeEnergyOut, &vfxParts.rigthEyeEnergyOut, &vfxParts.laserEffect}) {
        SetShown(*fx, true);
        Play(*fx);
    }
}

void Robot::StopEffects() {
    StopEmitting(vfxParts.leftEyeEnergyOut);
    StopEmitting(vfxParts.rigthEyeEnergyOut);
    StopEmitting(vfxParts.laserEffect);
}

void Robot::StopSounds() {
    for (auto* s : {fireSound.get(), hitHeroSound.get(), accumulateEnergySound.get()})
        if (s) s->Stop();
}

void Robot::FadeSound(eng::AudioSource* s, float to, float seconds) {
    if (!s) return;
    eng::Ref<eng::AudioSource> ref = s;
    // A fade-in starts from silence whatever the current volume, a fade-out from the volume the
    // source has now.
    const float from = to > 0 ? 0.0f : s->volume();
    // The source is held as a Ref and tested at every step, because it may be destroyed while the
    // fade is still running.
    eng::Tweens::Float(from, to, seconds, [ref](float v) {
        if (ref) ref->SetVolume(v);
    }).SetTarget(s);
}

// Half a second into a charge its effects come on and its sound fades in, once.
void Robot::ShowCharge(float now) {
    if (now < fireStart + 0.5f || chargeShown) return;
    chargeShown = true;
    EffectsOn(true, false);
    if (accumulateEnergySound) {
        accumulateEnergySound->Play();
        FadeSound(accumulateEnergySound.get(), 1, 0.5f);
    }
}

// Shared start of both kinds of beam. The volume is restored first because the previous BeamEnd
// faded it to 0, and lastFire becomes the time from which the beam's length and first damage are
// counted.
void Robot::BeamStart(float now) {
    EffectsOn(false, true);
    if (accumulateEnergySound) accumulateEnergySound->Stop();
    if (fireSound) {
        fireSound->SetVolume(maxFireVolume);
        fireSound->Play();
    }
    lastFire = now;
}

void Robot::BeamEnd(float now) {
    ResetAnimTrigger();
    // Lets UpdateNextPointInfo choose where to go next, unless stop holds the robot in place.
    nextPoint = nullptr;
    StopEffects();
    if (AudioManager::Instance && targetLook)
        if (auto* s = AudioManager::Instance->GetAudioSourceByType(Sound::RobotStopFire, targetLook->gameObject(), true))
            s->Play();
    if (isHitHeroSoundOn) FadeSound(hitHeroSound.get(), 0, 0.5f);
    FadeSound(fireSound.get(), 0, 0.5f);
    // From now on lastFire means the end of the beam, the moment from which the pauses in Update
    // and HouseStep run.
    lastFire = now;
}

void Robot::Charge(float now, float dt) {
    eng::Transform* aim = TargetForRobot();
    if (targetWeight < 1) {
        targetWeight = std::min(1.0f, targetWeight + 0.5f * dt);
        // The look point follows the end point only until the head has fully turned; during the
        // beam BeamVisuals takes over.
        if (targetLook) targetLook->SetPosition(EndPoint());
    }
    if (aim) SetEndPoint(aim->position());
    ShowCharge(now);
    if (now > fireStart + attackPrepare) {
        BeamStart(now);
        robotState = States::ActionFire;
        // A hero in the open is aimed at through the fixed hitPoint; in cover the end stays on the
        // moving target set above.
        if (!EnemyUnitProtocol::HeroInCover()) SetEndPoint(hitPoint);
        if (aim)
            if (auto* mover = aim->gameObject()->GetComponent<RobotTargetMovement>()) mover->isMoving = true;
    }
}

void Robot::FireAtHero(float now, float dt) {
    const bool cover = EnemyUnitProtocol::HeroInCover();
    // A change of cover starts a glide to the new aim instead of a jump. lastCoverState is updated
    // only when the glide arrives, so the flag stays up until then, and a change back in mid-glide
    // simply steers the end the other way.
    if (cover != lastCoverState) changingTarget = true;
    if (now > lastFire + fireTime) {
        BeamEnd(now);
        robotState = States::Action;
        BeamVisuals(dt, true);
        return;
    }
    // The flag makes each fade start once per change; without it a new tween would begin every
    // frame.
    if (cover && isHitHeroSoundOn) {
        FadeSound(hitHeroSound.get(), 0, 0.5f);
        isHitHeroSoundOn = false;
    } else if (!cover && !isHitHeroSoundOn) {
        isHitHeroSoundOn = true;
        if (hitHeroSound) {
            hitHeroSound->SetVolume(0);
            hitHeroSound->Play();
            FadeSound(hitHeroSound.get(), maxHitHeroVolume, 0.5f);
        }
    }
    eng::Transform* aim = TargetForRobot();
    const Vector3 aimAt = aim ? aim->position() : hitPoint;
    if (cover && changingTarget) {
        if ((EndPoint() - aimAt).sqrMagnitude() > kNear) {
            SetEndPoint(Vector3::MoveTowards(EndPoint(), aimAt, kGlideSpeed * dt));
        } else {
            changingTarget = false;
            lastCoverState = cover;
        }
    } else if (cover) {
        // Once settled on a hero in cover, the beam is cast from the eye toward the target and
        // stopped at the first thing in its path, passing through the ForNotBULLET layer.
        SetEndPoint(aimAt);
        const Vector3 eye = LeftEye();
        const Vector3 dir = (aimAt - eye).normalized();
        const int mask = eng::LayerMask::AllBut({"ForNotBULLET"});
        eng::RaycastHit hit;
        if (dir != Vector3::zero() && eng::Physics::Raycast(eye, dir, hit, 100, mask)) {
            SetEndPoint(hit.point);
            FaceNormal(hit.normal);
        } else {
            // With nothing in the way the beam runs 5 units past the target instead of ending in
            // mid-air on it.
            SetEndPoint(aimAt + dir * 5);
        }
        if (now > lastFire + kLaserDelay && now > lastLaserHit) {
            lastLaserHit = now + kLaserTick;
            Shake(0.1f, 0.1f);
        }
    } else {
        // The first damage comes kLaserDelay after the beam starts, and further damage no faster
        // than once per kLaserTick. It depends on the hero being out of cover, not on where the
        // beam's end is.
        if (now > lastFire + kLaserDelay && now > lastLaserHit) {
            lastLaserHit = now + kLaserTick;
            if (HeroController::Instance) HeroController::Instance->setDamage(kLaserDamage, eng::Ref<eng::Transform>(transform()), true);
            if (GameManager::Instance) GameManager::Instance->Vibrate(true);
            Shake(0.3f, 0.1f);
        }
        if (changingTarget) {
            if ((EndPoint() - hitPoint).sqrMagnitude() > kNear) {
                SetEndPoint(Vector3::MoveTowards(EndPoint(), hitPoint, kGlideSpeed * dt));
            } else {
                changingTarget = false;
                lastCoverState = cover;
            }
        } else {
            SetEndPoint(hitPoint);
        }
    }
    BeamVisuals(dt, true);
}

// Turns the impact effect to the surface. LookRotation points its forward axis along the normal,
// and the extra 90 degrees about x bring its up axis there instead. A zero normal gives no
// direction and is ignored.
void Robot::FaceNormal(const Vector3& normal) {
    if (!vfxParts.laserEffect || normal == Vector3::zero()) return;
    eng::Transform* t = vfxParts.laserEffect->transform();
    t->SetRotation(eng::Quaternion::LookRotation(normal, Vector3::up()));
    t->Rotate(Vector3(90, 0, 0));
}

void Robot::BeamVisuals(float dt, bool followEnd) {
    if (followEnd && targetLook) targetLook->SetPosition(EndPoint());
    if (lineMat) lineMat->SetFloat("_Emission", eng::Mathf::Clamp01(lineMat->GetFloat("_Emission") + 4 * dt));
    // The counter grows by 4 per second, so about every quarter of a second the target width flips
    // between 0.5 and 0.57 and the beam pulses.
    if (laserSizeChangeTime >= 1) {
        laserSizeChangeTime = 0;
        laserWidth = laserWidth == 0.57f ? 0.5f : 0.57f;
    }
    auto* left = vfxParts.leftEye ? vfxParts.leftEye->GetComponent<eng::LineRenderer>() : nullptr;
    auto* right = vfxParts.rigthEye ? vfxParts.rigthEye->GetComponent<eng::LineRenderer>() : nullptr;
    if (left) {
        // Both lines share one width, eased toward the target: from 0.5 toward 0.57 with dt 0.02
        // the step is a fifth of the gap, giving 0.514. The clamp keeps a long frame from
        // overshooting.
        const float from = right ? right->startWidth : left->startWidth;
        left->startWidth = eng::Mathf::Lerp(from, laserWidth, eng::Mathf::Clamp01(10 * dt));
        left->endWidth = left->startWidth;
        if (right) right->startWidth = right->endWidth = left->startWidth;
    }
    laserSizeChangeTime += 4 * dt;
    const Vector3 end = EndPoint();
    for (auto* lr : {left, right}) {
        if (!lr) continue;
        // A line needs two points before the start and end can be written.
        if (lr->positionCount() < 2) lr->SetPositionCount(2);
        lr->SetPosition(0, lr->transform()->position());
        lr->SetPosition(1, end);
    }
}

void Robot::OnAnimatorIK(int /*layer*/) {
    if (!animator || IsDead()) return;
    // targetWeight is raised and lowered gradually by the state code, so the head eases into and
    // out of a look instead of snapping.
    animator->SetLookAtWeight(targetWeight, 0.5f, 1);
    eng::Transform* aim = TargetForRobot();
    if (atackIK && aim) animator->SetLookAtPosition(aim->position());
    else if (targetLook) animator->SetLookAtPosition(targetLook->position());
}

// --- damage, armour and death ---

Robot::Zone Robot::ZoneOf(const std::string& name) {
    if (Has(name, "Kis") || Has(name, "Han") || Has(name, "Leg")) return Zone::Limb;
    if (Has(name, "HumanHead")) return Zone::Head;
    if (Has(name, "Body_Armor")) return Zone::Body;
    return Zone::None;
}

// Fractions are cut off, not rounded: a limb hit of 10 costs 3 health and one of 3 or less costs
// nothing. The head takes full damage for three hits and the body for four; after that 25 becomes
// 7. hitsBefore is the count without the current hit.
int Robot::ZoneDamage(Zone zone, int damage, int hitsBefore) {
    switch (zone) {
        case Zone::Limb: return static_cast<int>(static_cast<float>(damage) * 0.33f);
        case Zone::Head: return hitsBefore < 3 ? damage : static_cast<int>(static_cast<float>(damage) * 0.3f);
        case Zone::Body: return hitsBefore < 4 ? damage : static_cast<int>(static_cast<float>(damage) * 0.3f);
        case Zone::None: break;
    }
    return 0;
}

void Robot::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    // Time stands still within a frame, so equal values mean a second hit in the same frame, and
    // only the first one counts.
    if (hitTime == now) return;
    hitTime = now;
    if (IsDead()) return;
    eng::GameObject* zoneObject = hit.collider ? hit.collider->gameObject() : nullptr;
    const std::string name = zoneObject ? zoneObject->name() : std::string();
    // The zones are tested one after another: a name matching several is treated by each.
    if (Has(name, "Kis") || Has(name, "Han") || Has(name, "Leg")) {
        health -= ZoneDamage(Zone::Limb, damage, 0);
        auto* mr = zoneObject->GetComponent<eng::MeshRenderer>();
        // CutPart disables this renderer, so a limb breaks visibly once, while later hits on it
        // still cost health.
        if (mr && mr->enabled()) {
            CutPart(zoneObject, hit.point, &hit.normal);
            ArmorFx(hit.point);
        }
    }
    if (Has(name, "HumanHead")) {
        health -= ZoneDamage(Zone::Head, damage, headHit);
        ++headHit;
        eng::Transform* head = zoneObject->transform();
        // Gives null for a group the model lacks, which the armour helpers accept. Child 0 is
        // deliberately left out of the loops below.
        auto group = [head](int i) { return head->childCount() > i ? head->GetChild(i) : nullptr; };
        if (headHit == 1)
            for (int i = 1; i <= 3; ++i) ActivateArmorParts(group(i));
        // Armour comes off in stages: the first hit loosens it, the second drops one, two and one
        // plates from the three groups, and the third drops all that remain.
        if (headHit == 2) {
            DropRandomPart(group(1), 1);
            DropRandomPart(group(2), 2);
            DropRandomPart(group(3), 1);
        }
        if (headHit == 3)
            for (int i = 1; i <= 3; ++i)
                if (eng::Transform* g = group(i)) DropRandomPart(g, g->childCount());
        if (headHit == 2 || headHit == 3) {
            ArmorFx(hit.point);
            if (auto* sphere = zoneObject->GetComponent<eng::SphereCollider>()) sphere->SetRadius(0.14f);
        }
    }
    if (Has(name, "Body_Armor")) {
        if (vfxParts.energyHit) {
            if (!vfxParts.energyHit->activeSelf()) vfxParts.energyHit->SetActive(true);
            Play(vfxParts.energyHit);
        }
        health -= ZoneDamage(Zone::Body, damage, bodyHit);
        ++bodyHit;
        // The first two entries of body hold the chest plates; a shorter list yields null and
        // nothing is dropped.
        auto plates = [this](size_t i) { return i < body.size() ? body[i].get() : nullptr; };
        if (bodyHit == 1) {
            ActivateArmorParts(plates(0));
            ActivateArmorParts(plates(1));
        } else if (bodyHit == 2) {
            DropRandomPart(plates(0), 2);
            DropRandomPart(plates(1), 2);
            ArmorFx(hit.point);
        } else if (bodyHit == 3) {
            for (size_t i = 0; i < 2; ++i)
                if (eng::Transform* g = plates(i)) DropRandomPart(g, g->childCount());
            ArmorFx(hit.point);
            SetShown(vfxParts.energy, true);
        }
    }
    UpdateHealthBar();
    // Runs once, since later hits return at the IsDead test above.
    if (health <= 0) {
        Trigger("Dying");
        DropArmor();
    }
}

void Robot::ArmorFx(const Vector3& at) { FxAt(kArmorFx, at, 2); }

// The options are filled in before FractureObject, which is handed only the part and has to find
// them on it. The object itself stays; just its renderer is switched off, and that also marks the
// part as broken for HitByBullet and DropArmor.
void Robot::CutPart(eng::GameObject* part, const Vector3& at, const Vector3* direction) {
    auto* f = part->AddComponent<eng::FractureOptions>();
    f->isHit = true;
    f->hitPoint = at;
    f->explosionForce = 100;
    if (direction) f->direction = *direction;
    f->doNotHideObj = true;
    f->dust = false;
    f->centralExplosion = true;
    f->crossSectionUV = eng::Vector4(0.95f, 0.95f, 0.956f, 0.956f);
    if (auto* mr = part->GetComponent<eng::MeshRenderer>()) mr->SetEnabled(false);
    eng::Fracture::Get().FractureObject(part);
}

// Loosens a group of plates with a random size of 80 to 120 percent and a tilt of up to 10 degrees
// per axis, and enters each plate as a spot the lightning can jump to.
void Robot::ActivateArmorParts(eng::Transform* parts) {
    if (!parts) return;
    for (eng::Transform* c : parts->children()) {
        partLightning.emplace_back(c);
        c->SetLocalScale(c->localScale() * eng::Random::Range(0.8f, 1.2f));
        const Vector3 e = c->localEulerAngles();
        c->SetLocalEulerAngles(e + Vector3(eng::Random::Range(-10.0f, 10.0f), eng::Random::Range(-10.0f, 10.0f),
                                           eng::Random::Range(-10.0f, 10.0f)));
    }
}

// PartHit moves the chosen plate to another parent, so the child count shrinks with each step and
// must be read anew. Asking for more plates than there are just empties the group.
void Robot::DropRandomPart(eng::Transform* main, int count) {
    for (int i = 0; i < count && main && main->childCount() > 0; ++i)
        PartHit(main->GetChild(eng::Random::Range(0, main->childCount())));
}

void Robot::PartHit(eng::Transform* part) {
    // Detached first, so the loose piece falls by itself instead of moving with the robot. The
    // collider and rigid body are added only where missing, and the time of the drop goes into the
    // level's list of parts.
    part->SetParent(LevelParent());
    eng::GameObject* go = part->gameObject();
    if (!go->GetComponent<eng::BoxCollider>()) go->AddComponent<eng::BoxCollider>();
    eng::Rigidbody::GetOrAdd(go)->SetMass(20);
    LevelContainer::partsList.push_back(BrokenPart{go, eng::Time::time()});
}

void Robot::LightningUpdate(float now) {
    // Ten times a second at most, the lightning jumps to a random loosened plate. A plate that no
    // longer exists is removed when it happens to be picked, and once the list is empty the effect
    // is hidden.
    if (!partLightning.empty() && now >= lightingChange) {
        SetShown(vfxParts.lightning, true);
        const int i = eng::Random::Range(0, static_cast<int>(partLightning.size()));
        if (eng::Transform* t = partLightning[static_cast<size_t>(i)].get()) {
            if (vfxParts.lightning) vfxParts.lightning->transform()->SetPosition(t->position());
        } else {
            partLightning.erase(partLightning.begin() + i);
        }
        lightingChange = now + 0.1f;
    }
    if (partLightning.empty() && vfxParts.lightning && vfxParts.lightning->activeSelf()) SetShown(vfxParts.lightning, false);
}

void Robot::UpdateHealthBar() {
    if (!vfxParts.healthBar || !_red || !_orange) return;
    // The orange strip takes the red one's old length before the red one shrinks. With health 150
    // of 200, red goes to 0.75 at once and orange starts from 1, showing what was just lost.
    _orange->SetLocalScale(_red->localScale());
    const float fill = startHealth > 0 ? eng::Mathf::Clamp01(static_cast<float>(health) / static_cast<float>(startHealth)) : 0;
    _red->SetLocalScale(Vector3(fill, 1, 1));
    vfxParts.healthBar->SetActive(true);
    isHealthBarOn = true;
    // An older trail still running would move the same strip and could hide the bar too early.
    healthSequence.Kill();
    eng::Ref<eng::Transform> orange = _orange, red = _red;
    eng::Ref<Robot> self = this;
    eng::Tween trail = eng::Tweens::Float(0, 1, 2, nullptr).OnUpdate([orange, red] {
        if (!orange) return;
        const float ox = orange->localScale().x;
        const float rx = red ? red->localScale().x : ox;
        // Each update closes 5 percent of the gap: from 1 toward 0.75 the first step gives 0.9875.
        orange->SetLocalScale(Vector3(eng::Mathf::Clamp01(ox + 0.05f * (rx - ox)), 1, 1));
    });
    healthSequence = eng::Tweens::Sequence();
    healthSequence.Append(trail).AppendCallback([self] {
        // The bar is hidden only after the trail has played out, and only if the robot has died.
        if (!self || self->health > 0) return;
        if (self->vfxParts.healthBar) self->vfxParts.healthBar->SetActive(false);
        self->isHealthBarOn = false;
    });
}

void Robot::DropArmor() {
    // The state is set first, so from here on the robot no longer walks, aims or fires.
    robotState = States::Dead;
    transform()->SetParent(LevelParent());
    EffectsOn(false, false);
    StopEffects();
    StopEmitting(vfxParts.energy);
    StopSounds();
    if (explosionPrepear) explosionPrepear->Play();
    if (vfxParts.energyDeath) {
        vfxParts.energyDeath->SetActive(true);
        eng::Ref<eng::GameObject> death = vfxParts.energyDeath;
        // For two seconds the glow grows from size 1 to 2, while the tween below raises its first
        // child's emission from 5 to 40 within one second.
        eng::Tweens::Float(1, 2, 2, [death](float v) {
            if (death)
                if (auto* ps = death->GetComponent<eng::ParticleSystem>()) ps->main.startSize = v;
        }).SetTarget(death.get());
        eng::Tweens::Float(5, 40, 1, [death](float v) {
            if (death && death->transform()->childCount() > 0)
                if (auto* ps = death->transform()->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>())
                    ps->emission.rateOverTime = v;
        }).SetTarget(death.get());
        Play(vfxParts.energyDeath);
    }
    for (auto& plate : armor) {
        if (!plate) continue;
        auto* mr = plate->gameObject()->GetComponent<eng::MeshRenderer>();
        // A disabled renderer means a bullet has already broken this plate, and it must not break
        // twice.
        if (!mr || !mr->enabled()) continue;
        CutPart(plate->gameObject(), plate->position(), nullptr);
        ArmorFx(plate->position());
    }
    // Sheds whatever the earlier hits left: the two chest groups, then groups 1 to 3 of the third
    // entry. Child 0 of that entry is spared because DestroyRobot throws it as a separate piece.
    for (size_t i = 0; i < 2 && i < body.size(); ++i)
        if (eng::Transform* g = body[i].get()) DropRandomPart(g, g->childCount());
    if (body.size() > 2 && body[2])
        for (int i = 1; i <= 3; ++i)
            if (body[2]->childCount() > i) {
                eng::Transform* g = body[2]->GetChild(i);
                DropRandomPart(g, g->childCount());
            }
}

void Robot::DestroyRobot() {
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::robot);
    if (explosionPrepear) explosionPrepear->Stop();
    if (arrow.canvasGroupArrow) arrow.canvasGroupArrow->SetAlpha(0);
    if (AudioManager::Instance)
        if (auto* s = AudioManager::Instance->GetAudioSourceByType(Sound::TankExplosion, gameObject(), true)) s->Play();
    if (animator) animator->SetEnabled(false);
    eng::Transform* me = transform();
    if (me->childCount() > 1)
        if (auto* skin = me->GetChild(1)->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) skin->SetEnabled(false);
    if (me->childCount() > 0) me->GetChild(0)->gameObject()->SetActive(false);
    eng::Transform* level = LevelParent();
    // The bones must leave the robot, or they would vanish with it when it is destroyed below.
    // Each becomes a loose body of its own and is listed with the level's parts.
    for (auto& bone : skelet) {
        if (!bone) continue;
        bone->SetParent(level);
        bone->gameObject()->SetActive(true);
        eng::Rigidbody::GetOrAdd(bone->gameObject())->SetMass(20);
        LevelContainer::partsList.push_back(BrokenPart{bone->gameObject(), eng::Time::time()});
    }
    eng::Ref<eng::Transform> skull;
    if (body.size() > 2 && body[2] && body[2]->childCount() > 0) {
        skull = body[2]->GetChild(0);
        skull->SetParent(level);
        eng::GameObject* go = skull->gameObject();
        if (!go->GetComponent<eng::SphereCollider>()) go->AddComponent<eng::SphereCollider>();
        eng::Rigidbody::GetOrAdd(go)->SetMass(20);
        LevelContainer::partsList.push_back(BrokenPart{go, eng::Time::time()});
        // The children are gathered first and destroyed afterwards, so the skull flies off bare.
        std::vector<eng::Transform*> kids = skull->children();
        for (eng::Transform* k : kids) eng::Object::Destroy(k->gameObject());
    }
    const Vector3 at = vfxParts.energyHit ? vfxParts.energyHit->transform()->position() : me->position();
    FxAt("Vfx/Build_exp", at, 2, 1.4f);
    FxAt("Vfx/Boom_effect_air", at, 7, 1.2f);
    Shake(0.5f, 0.5f);
    StartCoroutine(LateAddForce(skull));
    if (vfxParts.energyHit) {
        if (auto* ps = vfxParts.energyHit->GetComponent<eng::ParticleSystem>()) {
            // Reuses the first burst if the effect has one, otherwise a default one, and raises
            // its count to 30 for the final blast.
            eng::ParticleSystem::Burst b = ps->emission.burstCount() > 0 ? ps->emission.GetBurst(0) : eng::ParticleSystem::Burst{};
            b.count = 30;
            ps->emission.SetBurst(0, b);
        }
        // Detached so that it lives by its own one-second timer and not by the robot's.
        vfxParts.energyHit->transform()->SetParent(level);
        vfxParts.energyHit->SetActive(true);
        Play(vfxParts.energyHit);
        eng::Object::Destroy(vfxParts.energyHit.get(), 1);
    }
    // The delay keeps the robot alive long enough for LateAddForce, which runs on it and reads its
    // skelet list after the wait.
    eng::Object::Destroy(gameObject(), 3);
}

// Takes the reference by value because a coroutine outlives the call: the caller's local variable
// is gone by the time the wait ends.
eng::Routine Robot::LateAddForce(eng::Ref<eng::Transform> cherep) {
    const Vector3 at = vfxParts.energyHit ? vfxParts.energyHit->transform()->position() : transform()->position();
    // The blast centre is read before this wait and the push comes after it, so the rigid bodies
    // added in the same frame are in place for the physics step. A missing bone or skull is
    // skipped.
    co_await eng::WaitForFixedUpdate();
    auto push = [at](eng::Transform* t) {
        if (!t) return;
        if (auto* rb = t->gameObject()->GetComponent<eng::Rigidbody>())
            rb->AddExplosionForce(300, at, 3, 0.2f, eng::ForceMode::Impulse);
    };
    for (auto& bone : skelet) push(bone.get());
    push(cherep.get());
}

}  // namespace tg
