/*
 * Drives a walking mech that follows a route, jumps between waypoints, fires guns and rockets,
 * raises a shield after a hit and loses parts before it dies. mechState ties this together: Update
 * turns Idle and Action into the walking states, FixedUpdate steps the braking kit and may start a
 * jump, and JumpCor hands back Idle or Action on landing. An alarm leads through FirstShoot to
 * LateStart, which changes the circuit and allows aiming. Bursts, salvos and jumps are coroutines,
 * each announced by a flag before it starts so the per-frame code does not start it twice.
 * HitByBullet chooses between damage, part loss and death.
 */
#include "enemies/air_foot/Mech.h"

#include <algorithm>
#include <limits>

#include "battlefield/EnemyBullet.h"
#include "battlefield/EnemyShot.h"
#include "battlefield/SubmarineMissile.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/CrashMaterials.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace eng {

// {"gun": path, "shootPoint": path}
template <> struct FieldCodec<tg::Mech::Gun> {
    static bool Read(const nlohmann::json& j, tg::Mech::Gun& g, FieldContext& ctx) {
        if (!j.is_object()) return false;
        // A missing name leaves the member as it was and still succeeds. Only a record that is not
        // an object, or a present value its codec rejects, returns false.
        if (auto it = j.find("gun"); it != j.end() && !FieldCodec<Ref<GameObject>>::Read(*it, g.gun, ctx)) return false;
        if (auto it = j.find("shootPoint");
            it != j.end() && !FieldCodec<Ref<GameObject>>::Read(*it, g.shootPoint, ctx))
            return false;
        return true;
    }
};

// The parts record by field name; absent names stay empty.
template <> struct FieldCodec<tg::Mech::Parts> {
    static bool Read(const nlohmann::json& j, tg::Mech::Parts& p, FieldContext& ctx) {
        if (!j.is_object()) return false;
        // Returns true for an absent name, so the && chain at the end goes through all the names
        // unless one of them holds a bad value. Members read before that one keep their new
        // values.
        auto obj = [&](const char* name, Ref<GameObject>& out) {
            auto it = j.find(name);
            return it == j.end() || FieldCodec<Ref<GameObject>>::Read(*it, out, ctx);
        };
        if (auto it = j.find("crashMaterial");
            it != j.end() && !FieldCodec<std::shared_ptr<Material>>::Read(*it, p.crashMaterial, ctx))
            return false;
        if (auto it = j.find("jetPackFire");
            it != j.end() && !FieldCodec<std::vector<Ref<GameObject>>>::Read(*it, p.jetPackFire, ctx))
            return false;
        return obj("bodyTop", p.bodyTop) && obj("LeftArm", p.LeftArm) && obj("RightArm", p.RightArm) &&
               obj("LeftRocketLauncher", p.LeftRocketLauncher) && obj("RightRocketLauncher", p.RightRocketLauncher) &&
               obj("soldier", p.soldier) && obj("shield", p.shield) && obj("smokeCircle", p.smokeCircle) &&
               obj("legsSkinnedMeshRenderer", p.legsSkinnedMeshRenderer);
    }
};

}  // namespace eng

namespace tg {

TG_REGISTER_COMPONENT(Mech, k) {
    k.Field("health", &Mech::health);
    k.Field("mechType", &Mech::mechType);
    k.Field("idleLogic", &Mech::idleLogic);
    k.Field("idleSpeed", &Mech::idleSpeed);
    k.Field("mechRotationSpeed", &Mech::mechRotationSpeed);
    k.Field("waitOnPointTime", &Mech::waitOnPointTime);
    k.Field("circuitIdle", &Mech::circuitIdle);
    k.Field("circuitAtack", &Mech::circuitAtack);
    k.Field("jumpTomeOut", &Mech::jumpTomeOut);
    k.Field("parts", &Mech::parts);
    k.Field("legs", &Mech::legs);
    k.Field("gunDamage", &Mech::gunDamage);
    k.Field("bulletsNumber", &Mech::bulletsNumber);
    k.Field("fireRate", &Mech::fireRate);
    k.Field("fireDelay", &Mech::fireDelay);
    k.Field("rocketDamage", &Mech::rocketDamage);
    k.Field("rocketsNumber", &Mech::rocketsNumber);
    k.Field("rocketsfireRate", &Mech::rocketsfireRate);
    k.Field("rocketsDelay", &Mech::rocketsDelay);
    k.Field("guns", &Mech::guns);
    k.Field("rocketLauncher", &Mech::rocketLauncher);
    k.Field("shieldMatOffset", &Mech::shieldMatOffset);
    k.Field("shield", &Mech::shield);
    k.Method("FirstShoot", &Mech::FirstShoot);
    // Called by this string after the alarm delay; it has to match EnemyUnitProtocol::kLateStart.
    k.Method("LateStart", &Mech::LateStart);
    k.Method("StopShoot", &Mech::StopShoot);
    k.Method("ContinueShoot", &Mech::ContinueShoot);
    k.Method("LeftLegOnGround", &Mech::LeftLegOnGround);
    k.Method("RightLegOnGround", &Mech::RightLegOnGround);
}

namespace {

using eng::Vector3;
using States = Mech::MechStates;
using Sound = AudioManager::SoundTypes;
using Code = WaypointCircuit::Code;

// Added to a world position without the mech's rotation, so the smoke is shifted along the same
// world axis whichever way the mech faces.
constexpr Vector3 kSmokeOffset{0, 0.46f, -0.84f};

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

eng::Transform* LevelParent() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

// Falls back from the parts container to the level, and to null when there is no level container
// either.
eng::Transform* PartsParent() {
    if (LevelContainer::Instance && LevelContainer::Instance->partsContainer)
        return LevelContainer::Instance->partsContainer->transform();
    return LevelParent();
}

bool Has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

void PlayParticles(eng::GameObject* go) {
    if (!go) return;
    if (auto* ps = go->GetComponent<eng::ParticleSystem>()) ps->Play();
}

// Slerp of `t` toward looking along `dir`, then only the turn about the vertical kept.
void TurnYaw(eng::Transform* t, const Vector3& dir, float factor) {
    // A zero direction keeps the current rotation as the goal, since there is nothing to look
    // along. Otherwise a transform at yaw 0 with a goal of 90 and a factor of 0.5 ends at 45, with
    // pitch and roll set to 0.
    eng::Quaternion look = dir == Vector3::zero() ? t->rotation() : eng::Quaternion::LookRotation(dir, Vector3::up());
    eng::Quaternion q = eng::Quaternion::Slerp(t->rotation(), look, eng::Mathf::Clamp01(factor));
    t->SetRotation(eng::Quaternion::Euler(0, q.eulerAngles().y, 0));
}

}  // namespace

// --- set-up and alarm ---

void Mech::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Mech::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void Mech::Start() {
    arrow.Create();
    animator = GetComponent<eng::Animator>();
    tracker.EnsureTarget(*gameObject());
    // Entered only when not already in the list, so a mech that is listed beforehand does not
    // appear twice.
    EnemyUnitProtocol::Register(gameObject(), GameManager::tanks, true);
    braking.canJump = true;
    // Every braking point takes 30 speed per second off once the mech stops closing in.
    braking.deceleration = 30;
    braking.jumpDeceleration = 30;
    // The mech starts from rest, and idleSpeed is handed to the braking kit as the upper limit.
    braking.aircraftSpeed = 0;
    braking.aircraftMaxSpeed = idleSpeed;
    moveDirection = transform()->forward();
    SetUpWeapons();
    // Has to come before the UpdateTarget call at the end of this method, which picks the first
    // aim point from these containers.
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    if (HeroController::Instance) targetForMissile = HeroController::Instance->targetForHelicopter;
    // Taken out of the mech, so the smoke stays at the take-off point while the mech flies away
    // from it. JumpCor places it in world space for each jump.
    if (parts.smokeCircle) parts.smokeCircle->transform()->SetParent(LevelParent());
    tracker.circuit = circuitIdle;
    tracker.lastPosition = transform()->position();
    UpdateTarget();
}

void Mech::SetUpWeapons() {
    eng::Transform* me = transform();
    // The health bar is the third child; with fewer children the bar is prepared with null.
    healthBar.Prepare(me->childCount() > 2 ? me->GetChild(2)->gameObject() : nullptr, health);
    // Kept as the base for the shares in PartLoss, because `health` itself goes down.
    startHealth = health;
    if (!parts.shield) return;
    if (auto* r = parts.shield->GetComponent<eng::Renderer>()) {
        // A copy of its own: on the shared one, mechs would scroll and fade each other's shields.
        shieldMaterial = r->material();
        // Remembered because each shield fade overwrites the colour, and the end of ShieldCor puts
        // this one back.
        if (shieldMaterial) shieldColor = shieldMaterial->GetColor("_Color");
    }
}

void Mech::FirstShoot() {
    // A mech that waits to jump has its own delay; the other idle logics use the common alarm
    // delay.
    const float delay = idleLogic == MechIdleLogic::IdleJump ? jumpTomeOut : timeOutAfterAlarm;
    EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, delay);
}

void Mech::LateStart() {
    if (IsDead()) return;
    isAlarm = true;
    tracker.circuit = circuitAtack;
    // The first salvo waits a full rocketsDelay from here. With a delay of 5 and an attack that
    // starts at 20 s, no rocket leaves before 25 s.
    lastRocketFire = eng::Time::time() + rocketsDelay;
    if (idleLogic == MechIdleLogic::IdleJump && !jumping) {
        // Tells JumpCor to land on waypoint 0 of the attack circuit, set just above, instead of on
        // the point after the last braking point. A mech that is already in a jump gets no new one
        // here.
        firstJump = true;
        StartJump();
    }
}

// Stops more than the guns: Update and FixedUpdate both return while the flag is set, so walking,
// route tracking and aiming freeze with it.
void Mech::StopShoot() {
    stopShoot = true;
    SetMoveSpeed(0);
}

void Mech::ContinueShoot() { stopShoot = false; }

void Mech::LeftLegOnGround() { PlaySound(static_cast<int>(Sound::MechLeftStep)); }
void Mech::RightLegOnGround() { PlaySound(static_cast<int>(Sound::MechRightStep)); }

void Mech::PlaySound(int kind) {
    if (!AudioManager::Instance) return;
    if (eng::AudioSource* s = AudioManager::Instance->GetAudioSourceByType(static_cast<Sound>(kind), gameObject(), true))
        s->Play();
}

// A trigger stays set until a transition uses it up. Clearing both before setting a new one keeps
// an old Idle or Walk from firing later and overriding it.
void Mech::ResetAnimTrigger() {
    if (!animator) return;
    animator->ResetTrigger("Idle");
    animator->ResetTrigger("Walk");
}

void Mech::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

void Mech::SetMoveSpeed(float v) {
    if (animator) animator->SetFloat("MoveSpeed", v);
}

void Mech::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

// As the braking kit's lookup, but the index is kept unwrapped: a jump from the
// circuit's closing end (index = waypoint count) lands on waypoint 0.
void Mech::UpdateNextPointInfo() {
    WaypointCircuit* c = tracker.circuit.get();
    if (!c) return;
    const int raw = c->GetNextPoint(tracker.LookAheadDistance());
    // With 5 waypoints an index of 5 is stored as 5 while the name is read from waypoint 0.
    // LandingIndex later makes 6 of it, which is out of range and becomes 0; a wrapped index of 0
    // would have become 1.
    braking.nextPointId = raw;
    // While the mech waits at a point only the index is refreshed. The point and its type stay, so
    // the code that stopped the mech is still there to be read.
    if (mechState == States::Wait) return;
    const int count = static_cast<int>(c->Waypoints().size());
    braking.nextPoint = tracker.Waypoint(raw >= count ? 0 : raw);
    // The waypoint's object name carries the code for what to do there; without a waypoint the
    // mech simply moves on.
    braking.nextPointType =
        braking.nextPoint ? WaypointCircuit::ReadCode(braking.nextPoint->gameObject()->name(), true) : Code::Move;
}

// --- the frame ---

void Mech::Update() {
    if (stopShoot || IsDead()) return;
    const float dt = eng::Time::deltaTime();
    // A mech with another idle logic stays in Idle, and FixedUpdate does not walk it in that
    // state.
    if (mechState == States::Idle && idleLogic == MechIdleLogic::IdleMove) {
        mechState = States::IdleMoving;
        Trigger("Walk");
    }
    // Action lasts until the next frame at most: JumpCor sets it after landing under alarm, and
    // here it becomes walking along with its animation.
    if (mechState == States::Action) {
        Trigger("Walk");
        mechState = States::ActionMoving;
    }
    healthBar.FaceCamera();
    if (isAlarm && GameManager::gameState == GameManager::GameState::InGame) arrow.Track(transform()->position(), dt);
    if (tracker.circuit) tracker.Track(*transform(), dt);
    // Aiming is left out during a jump because JumpCor turns the body itself on each physics step.
    if (isAlarm && mechState != States::InShield && mechState != States::Jump) RotateBodyToHero(dt);
    if (isShieldOn && shieldMaterial)
        shieldMaterial->SetMainTextureOffset(shieldMaterial->mainTextureOffset() + shieldMatOffset * dt);
}

void Mech::FixedUpdate() {
    if (stopShoot || IsDead()) return;
    const float dt = eng::Time::fixedDeltaTime();
    const float now = eng::Time::time();
    if (mechState == States::IdleMoving || mechState == States::ActionMoving || mechState == States::Wait) {
        // Read before Step, which can change isStoped. The comparison finds the one step on which
        // the mech comes to rest; without it every later step would trigger Idle and ask for a
        // jump again.
        const bool wasStopped = braking.isStoped;
        // While the mech is braking, its point must not change under it, so the lookup pauses
        // until the braking is over.
        if (!braking.IsBrakingPoint()) UpdateNextPointInfo();
        const auto result = braking.Step(tracker, transform()->position(), dt, now, mechState == States::Wait);
        // The first result other than Moving puts the mech in Wait, and a full stop then raises
        // that to Stop. A Jump point starts its jump from this same stop.
        if (result != WaypointBraking::Result::Moving) {
            if (!wasStopped) mechState = States::Wait;
            if (result == WaypointBraking::Result::Stopped && !wasStopped) {
                ResetAnimTrigger();
                Trigger("Idle");
                mechState = States::Stop;
                if (braking.nextPointType == Code::Jump) StartJump();
            }
        }
        if (!braking.isStoped) Steer(dt, false);
    }
    // Leaving is up to the braking kit, which gets the time and waitOnPointTime. On success the
    // alarm decides which walking state follows.
    if (mechState == States::Stop && braking.TryLeave(tracker, now, waitOnPointTime)) {
        mechState = isAlarm ? States::ActionMoving : States::IdleMoving;
        ResetAnimTrigger();
        Trigger("Walk");
    }
}

// Legs turn toward the route target (away from it walking backward); the aiming body keeps its world rotation.
void Mech::Steer(float dt, bool yawOnly) {
    eng::Transform* me = transform();
    const Vector3 d = tracker.target ? (tracker.target->position() - me->position()).normalized() : Vector3::zero();
    const float f = eng::Mathf::Clamp01(mechRotationSpeed * 10 * dt);
    // Direction eases toward the route instead of snapping. With mechRotationSpeed 2 and a step of
    // 0.02 s the factor is 0.4, so 40 percent of the difference goes per step, while the legs
    // below turn by a factor of 0.2. Height is held at 0, so walking never climbs or sinks.
    moveDirection = Vector3(moveDirection.x + (d.x - moveDirection.x) * f, 0, moveDirection.z + (d.z - moveDirection.z) * f);
    eng::Transform* body = parts.bodyTop ? parts.bodyTop->transform() : nullptr;
    const eng::Quaternion bodyRotation = body ? body->rotation() : eng::Quaternion::identity();
    const Vector3 look = isMovingBackward ? -d : d;
    TurnYaw(me, look, mechRotationSpeed * 5 * dt);
    // JumpCor passes yawOnly because it writes the position from its own arc; moving here as well
    // would push the mech off that arc.
    if (!yawOnly) me->SetPosition(me->position() + moveDirection * (braking.aircraftSpeed * dt));
    if (isAlarm && body) body->SetRotation(bodyRotation);
}

void Mech::RotateBodyToHero(float dt) {
    // The rule runs first and so compares the legs with the body as it stood before this frame's
    // turn toward the hero.
    WalkBackwardRule();
    AimAndFire(dt);
}

void Mech::WalkBackwardRule() {
    if (!parts.bodyTop) return;
    const float a = Vector3::Angle(parts.bodyTop->transform()->forward(), transform()->forward());
    // isChanging locks the walking direction after a switch. It opens again once the legs have
    // come round to within kBackAngle of the body, which keeps the mech from flipping between
    // forward and backward at the limit.
    if (a < kBackAngle && isChanging) isChanging = false;
    const Vector3 toTarget =
        tracker.target ? Flat((tracker.target->position() - transform()->position()).normalized()) : moveDirection;
    // When the body has to look too far back over the legs, the legs turn round instead: the route
    // is walked in reverse, Steer faces them away from the target, and the angle to the body
    // shrinks. The animation plays at -1 to match.
    if (a > kBodyAngle && !isMovingBackward) {
        if (!isChanging) {
            moveDirection = toTarget;
            SetMoveSpeed(-1);
            isChanging = true;
            isMovingBackward = true;
        }
        return;
    }
    // The same switch the other way: a mech walking backward whose body again points too far from
    // its legs goes back to walking forward.
    if (a > kBodyAngle && isMovingBackward && !isChanging) {
        moveDirection = toTarget;
        SetMoveSpeed(1);
        isMovingBackward = false;
        isChanging = true;
    }
}

void Mech::AimAndFire(float dt) {
    const float now = eng::Time::time();
    if (parts.bodyTop && targetForShot) {
        eng::Transform* body = parts.bodyTop->transform();
        const Vector3 dir = (targetForShot->position() - body->position()).normalized();
        if (dir != Vector3::zero())
            body->SetRotation(eng::Quaternion::Slerp(body->rotation(), eng::Quaternion::LookRotation(dir), 3 * dt));
        // Aiming has two stages: the body turns first, and only within 5 degrees of the target do
        // the guns begin to follow.
        if (dir == Vector3::zero() || Vector3::Angle(dir, body->forward()) < 5) {
            bool aligned = false;
            for (size_t i = 0; i < guns.size() && i < 2; ++i) {
                // Gun 0 belongs to the left arm and gun 1 to the right. A gun whose arm is lost no
                // longer counts, so it cannot report itself aligned.
                const bool armThere = i == 0 ? static_cast<bool>(parts.LeftArm) : static_cast<bool>(parts.RightArm);
                if (!armThere || !guns[i].gun || !guns[i].shootPoint) continue;
                eng::Transform* g = guns[i].gun->transform();
                const Vector3 gd =
                    (targetForShot->position() - guns[i].shootPoint->transform()->position()).normalized();
                if (gd != Vector3::zero()) {
                    g->SetRotation(eng::Quaternion::Slerp(g->rotation(), eng::Quaternion::LookRotation(gd), 4 * dt));
                    // Only the pitch is kept, so the gun tilts up and down while its sideways aim
                    // comes from the body. The 5 degree test below sees the gun after this cut.
                    g->SetLocalRotation(eng::Quaternion::Euler(g->localEulerAngles().x, 0, 0));
                }
                if (gd == Vector3::zero() || Vector3::Angle(gd, g->forward()) < 5) aligned = true;
            }
            // One aligned gun is enough to start a burst. lastGunFire is the time from which the
            // next burst may start, and isGunFire is set before the coroutine so the next frame
            // cannot start a second one.
            if (aligned && !isGunFire && lastGunFire < now) {
                isGunFire = true;
                StartCoroutine(Fire());
            }
        }
    }
    // Rockets need no aligned body or gun, only the right mech type, the elapsed delay and no
    // salvo under way.
    if (mechType == MechType::GunsAndRockets && lastRocketFire < now && !isRocketFire) {
        isRocketFire = true;
        StartCoroutine(ShootMissle(rocketsNumber, false));
    }
}

// --- jumps ---

int Mech::LandingIndex(int nextPointId, int count, bool alarmJump) {
    // An alarm jump enters the circuit at its start. Otherwise the landing is one past the braking
    // point: with 5 waypoints, index 3 gives 4 and index 4 gives 0. An empty circuit also yields
    // 0, so the caller has to check the count before using it.
    if (alarmJump) return 0;
    const int k = nextPointId + 1;
    return k >= 0 && k < count ? k : 0;
}

float Mech::FlightTime(const Vector3& from, const Vector3& to) {
    // Height does not count, so a jump straight up or down takes no time and is not flown.
    return kFlightPerUnit * Flat(to - from).magnitude();
}

Vector3 Mech::LaunchVelocity(const Vector3& from, const Vector3& to, const Vector3& gravity) {
    const float t = FlightTime(from, to);
    if (t <= 0) return Vector3::zero();
    // The upward part makes up for the fall during the flight, taking gravity as pointing down.
    // For a flight of 2 s to a point 10 away and 2 higher, with gravity 10, this gives 5 forward
    // and 1 + 10 = 11 upward; after 2 s the height is 22 - 20 = 2.
    return {(to.x - from.x) / t, (to.y - from.y) / t + 0.5f * t * std::abs(gravity.y), (to.z - from.z) / t};
}

void Mech::StartJump() {
    // One sequence at a time: two would fly the mech from two take-off points at once.
    if (jumping || IsDead()) return;
    jumping = true;
    StartCoroutine(JumpCor());
}

void Mech::GroundShake() {
    if (!CamShake::Instance) return;
    // The strength depends on how far the hero is, and JumpCor calls this both at take-off and at
    // landing.
    const float a = VehicleMechanics::ShakeStrength(VehicleMechanics::DistanceToHero(transform()->position()));
    CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), {0, 0, a}, {0, 0, 20},
                                   {0, 0, 0.4f});
}

eng::Routine Mech::JumpCor() {
    mechState = States::Jump;
    co_await eng::WaitForSeconds(0.5);
    if (IsDead()) co_return;
    eng::Transform* me = transform();
    landTriggered_ = false;
    Trigger("Jump");
    for (auto& fire : parts.jetPackFire)
        if (fire) {
            fire->SetActive(true);
            PlayParticles(fire.get());
        }
    if (parts.smokeCircle) {
        parts.smokeCircle->transform()->SetPosition(me->position() + kSmokeOffset);
        parts.smokeCircle->SetActive(true);
        PlayParticles(parts.smokeCircle.get());
    }
    GroundShake();

    // Read after the half-second wait, so a circuit that LateStart switched in the meantime is the
    // one used.
    WaypointCircuit* circuit = tracker.circuit.get();
    const int count = circuit ? static_cast<int>(circuit->Waypoints().size()) : 0;
    const int k = LandingIndex(braking.nextPointId, count, firstJump);
    // Used up by this jump; the next one goes to the following waypoint again.
    firstJump = false;
    const Vector3 s = me->position();
    // The landing point starts as the take-off point. A missing circuit or waypoint leaves it so,
    // the flight time is 0, and the sequence goes straight to the landing.
    Vector3 e = s;
    if (count > 0 && circuit->Waypoints()[static_cast<size_t>(k)]) e = circuit->Waypoints()[static_cast<size_t>(k)]->position();
    const Vector3 gravity = eng::Physics::gravity();
    // Worked out for the waypoint itself, before the probe below moves the landing point onto the
    // surface under it.
    const Vector3 v = LaunchVelocity(s, e, gravity);
    const bool flies = FlightTime(s, e) > 0;
    eng::RaycastHit probe;
    // The ray starts 1 above the waypoint and reaches 3 down, so it finds ground from 1 above to 2
    // below it. Without a hit the waypoint's own height is used.
    if (eng::Physics::Raycast(e + Vector3(0, 1, 0), Vector3::down(), probe, 3)) e = probe.point;

    float t = 0;
    float best = std::numeric_limits<float>::max();
    while (flies) {
        co_await eng::WaitForFixedUpdate();
        if (IsDead()) {
            jumping = false;
            co_return;
        }
        t += kJumpClock * eng::Time::fixedDeltaTime();
        // Placed from the take-off point and the total time rather than by adding steps, so
        // rounding does not build up over the flight.
        me->SetPosition(s + v * t + gravity * (0.5f * t * t));
        const float d = Vector3::Distance(me->position(), e);
        // The landing animation starts within 1 unit of the ground point, shortly before
        // touchdown, and once per jump.
        if (d < 1 && !landTriggered_) {
            Trigger("Land");
            landTriggered_ = true;
        }
        // The flight ends on the first step that is farther from the landing point than the step
        // before. Distances of 3, 1.2, 0.4 and 0.9 stop it at 0.9, after which the mech is set
        // exactly on the point. The huge start value lets the first step pass.
        if (d > best) break;
        best = d;
        Steer(eng::Time::fixedDeltaTime(), true);
        if (parts.bodyTop && targetForShot) {
            eng::Transform* body = parts.bodyTop->transform();
            const Vector3 dir = (targetForShot->position() - body->position()).normalized();
            if (dir != Vector3::zero())
                body->SetRotation(eng::Quaternion::Slerp(body->rotation(), eng::Quaternion::LookRotation(dir),
                                                         3 * eng::Time::deltaTime()));
        }
    }

    // Covers a jump without flight, and one that ended without coming within 1 unit.
    if (!landTriggered_) Trigger("Land");
    me->SetPosition(e);
    GroundShake();
    if (parts.smokeCircle) {
        parts.smokeCircle->transform()->SetPosition(e + kSmokeOffset);
        PlayParticles(parts.smokeCircle.get());
    }
    for (auto& fire : parts.jetPackFire)
        if (fire)
            if (auto* ps = fire->GetComponent<eng::ParticleSystem>()) ps->Stop();
    // The tracker stood still in terms of the jump, so its progress, target and last position are
    // all moved to the landing point; otherwise the mech would walk on from where the route stood
    // at take-off.
    if (circuit && k < static_cast<int>(circuit->Distances().size()))
        tracker.progressDistance = circuit->Distances()[static_cast<size_t>(k)];
    if (tracker.target) tracker.target->SetPosition(e);
    tracker.lastPosition = e;
    co_await eng::WaitForSeconds(0.5);
    // Cleared half a second after touchdown, so StartJump refuses a new jump until the landing has
    // settled.
    jumping = false;
    if (IsDead()) co_return;
    // FixedUpdate does not steer while isStoped is set, and the jump may have started from a stop,
    // so it is cleared before walking resumes.
    braking.isStoped = false;
    mechState = isAlarm ? States::Action : States::Idle;
    UpdateNextPointInfo();
}

// --- weapons ---

eng::Routine Mech::Fire() {
    for (int i = 0; i < bulletsNumber; ++i) {
        // With the left arm gone, 0 becomes 1; with the right arm gone too, 1 becomes 99, which
        // means no gun. The flip at the end of the loop turns 99 back into 0, so the arms are
        // checked afresh for each bullet.
        if (gunFireId == 0 && !parts.LeftArm) gunFireId = 1;
        if (gunFireId == 1 && !parts.RightArm) gunFireId = parts.LeftArm ? 0 : 99;
        if (gunFireId != 99 && static_cast<size_t>(gunFireId) < guns.size()) {
            eng::GameObject* sp = guns[static_cast<size_t>(gunFireId)].shootPoint.get();
            // A blocked line of fire skips this bullet, but the wait below still runs, so the
            // burst keeps its length.
            if (sp && targetForShot && EnemyUnitProtocol::CheckIfCanShoot(sp->transform()->position(), targetForShot.get())) {
                const Vector3 d = (targetForShot->position() - sp->transform()->position()).normalized();
                if (EnemyUnitProtocol::HeroInCover() && isTankTarget) UpdateTarget();
                if (mechType == MechType::GunsAndRockets) {
                    InstantiateBullet(d, sp->transform());
                    MuzzleFlash("Vfx/HelicopterShoot", sp->transform(), 1);
                } else {
                    InstantiateTankBullet(sp->transform());
                    MuzzleFlash("Vfx/TankShoot", sp->transform(), 2);
                }
            }
        }
        co_await eng::WaitForSeconds(fireRate);
        if (IsDead()) {
            isGunFire = false;
            co_return;
        }
        gunFireId = gunFireId == 0 ? 1 : 0;
    }
    isGunFire = false;
    // The pause counts from the end of the burst, and each burst is followed by a newly picked aim
    // point.
    lastGunFire = eng::Time::time() + fireDelay;
    UpdateTarget();
}

void Mech::MuzzleFlash(const char* path, eng::Transform* shootPoint, float scale) {
    auto fx = eng::Resources::LoadTemplate(path);
    if (!fx) return;
    // The muzzle is the parent, so the flash moves along with the gun for its 2 seconds.
    eng::GameObject* go = eng::Instantiate(fx, shootPoint->position(), shootPoint->rotation(), shootPoint);
    if (!go) return;
    go->transform()->SetLocalScale(Vector3(scale, scale, scale));
    eng::Object::Destroy(go, 2);
}

void Mech::InstantiateBullet(const Vector3& direction, eng::Transform* shootPoint) {
    PlaySound(static_cast<int>(Sound::CombatHelicopterGunFire));
    auto* b = EnemyShot::Spawn<SoldierBullet>(kRifleShot, shootPoint->position(), transform()->rotation(), LevelParent());
    if (!b) return;
    b->shootDirection = direction.normalized();
    b->enemySoldier = gameObject();
    b->damage = gunDamage;
    // Whether the shot counts as aimed at the tank is settled by the hero's cover at the moment of
    // firing.
    b->isShootInTank = !EnemyUnitProtocol::HeroInCover();
}

void Mech::InstantiateTankBullet(eng::Transform* shootPoint) {
    PlaySound(static_cast<int>(Sound::TankFireGun));
    auto* b = EnemyShot::Spawn<EnemyBullet>(kTankShot, shootPoint->position(), transform()->rotation(), LevelParent());
    if (!b) return;
    if (b->shotRoot) {
        eng::Transform* root = b->shotRoot->transform();
        root->SetLocalScale(root->localScale() * 0.7f);
    }
    b->enemyTank = gameObject();
    // The fraction is cut off, not rounded: a gunDamage of 12.7 hits for 12.
    b->damageValue = static_cast<int>(gunDamage);
    b->bulletTypes = EnemyTank::EnemyBulletTypes::Standart;
    b->isShootInTank = !EnemyUnitProtocol::HeroInCover();
    b->setVector(targetForShot ? targetForShot->gameObject() : nullptr);
}

eng::Routine Mech::ShootMissle(int number, bool shootFromBoth) {
    // True when at least one launcher is left, despite the name. It is read once, so a mech
    // without launchers skips the loop and its waits.
    const bool both = static_cast<bool>(parts.LeftRocketLauncher) || static_cast<bool>(parts.RightRocketLauncher);
    for (int i = 0; i < number && both; ++i) {
        if (launcherFireId == 0 && !parts.LeftRocketLauncher) launcherFireId = parts.RightRocketLauncher ? 1 : 99;
        if (launcherFireId == 1 && !parts.RightRocketLauncher) launcherFireId = parts.LeftRocketLauncher ? 0 : 99;
        // Both launchers were lost during the salvo. The id stays 99, so the remaining rounds run
        // out without waiting and the clean-up after the loop still happens.
        if (launcherFireId == 99) continue;
        if (static_cast<size_t>(launcherFireId) < rocketLauncher.size()) {
            const Gun& rec = rocketLauncher[static_cast<size_t>(launcherFireId)];
            eng::Transform* points = rec.gun ? rec.gun->transform() : nullptr;
            // Drawn among the launcher's own points, whatever the muzzle record holds.
            if (points && points->childCount() > 0) {
                eng::Transform* at = points->GetChild(eng::Random::Range(0, points->childCount()));
                auto* m = EnemyShot::Spawn<SubmarineMissile>(kMissile, at->position(), at->rotation(), LevelParent());
                if (m) {
                    eng::Transform* root = m->shotRoot ? m->shotRoot->transform() : m->transform();
                    root->SetLocalScale(Vector3(0.61f, 0.61f, 0.61f));
                    root->SetRotation(root->rotation() * eng::Quaternion::Euler(0, 90, 0));
                    m->enemy = gameObject();
                    m->damage = rocketDamage;
                    eng::Transform* aim = targetForMissile.get();
                    // A random child of the aim object spreads the rockets over several points; an
                    // aim object without children is the target itself.
                    if (aim && aim->childCount() > 0) m->target = aim->GetChild(eng::Random::Range(0, aim->childCount()))->gameObject();
                    else if (aim) m->target = aim->gameObject();
                    m->Fire();
                    PlaySound(static_cast<int>(Sound::FireRocket));
                }
            }
        }
        co_await eng::WaitForSeconds(rocketsfireRate);
        if (IsDead()) co_return;
    }
    isRocketFire = false;
    // Launchers take turns by salvo, not by rocket. A lost one is replaced at the start of the
    // next loop.
    launcherFireId = launcherFireId == 0 ? 1 : 0;
    lastRocketFire = eng::Time::time() + rocketsDelay;
    // The second salvo comes from the other launcher if it is still there, and passing false ends
    // the chain. A call with 2 and true therefore fires up to 4 rockets.
    if (shootFromBoth) StartCoroutine(ShootMissle(number, false));
}

eng::Routine Mech::ShieldCor() {
    // HitByBullet takes no health while this is set, and it stays set until the fade at the end is
    // complete.
    isShieldOn = true;
    if (parts.shield) parts.shield->SetActive(true);
    // A shield raised in mid-jump holds until the landing before its counter-attack starts.
    while (mechState == States::Jump) {
        co_await eng::NextFrame();
        if (IsDead()) co_return;
    }
    co_await eng::WaitForSeconds(0.5);
    if (mechType == MechType::GunsAndRockets) {
        StartCoroutine(ShootMissle(2, true));
        float wait = 1;
        for (const Gun& g : rocketLauncher)
            if (g.gun) wait += 2 * rocketsfireRate;
        co_await eng::WaitForSeconds(wait);
    } else {
        co_await eng::WaitForSeconds(2);
    }
    if (mechState == States::IdleMoving || mechState == States::ActionMoving || mechState == States::Wait) Trigger("Walk");
    if (IsDead()) co_return;
    co_await eng::WaitForSeconds(1);
    // The tween can outlast the mech, so it holds the material weakly and finds out at each step
    // whether it still exists.
    std::weak_ptr<eng::Material> weak = shieldMaterial;
    eng::Ref<eng::GameObject> shieldObject = parts.shield;
    eng::Ref<Mech> self = this;
    const eng::Color back = shieldColor;
    // With no material there is nothing to fade, so the shield drops at once.
    if (!shieldMaterial) {
        if (shieldObject) shieldObject->SetActive(false);
        isShieldOn = false;
        co_return;
    }
    eng::Tweens::To([weak] { auto m = weak.lock(); return m ? m->GetColor("_Color") : eng::Color(); },
                    [weak](eng::Color c) { if (auto m = weak.lock()) m->SetColor("_Color", c); },
                    eng::Color(0, 0, 0, 1), 0.5f)
        .SetTarget(this)
        .OnComplete([weak, shieldObject, self, back] {
            if (shieldObject) shieldObject->SetActive(false);
            if (self) self->isShieldOn = false;
            if (auto m = weak.lock()) m->SetColor("_Color", back);
        });
}

// --- damage ---

void Mech::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    // The gate reads hit time, death and shield, not health: a part-loss hit may leave health at 0.
    if (hitTime == now) return;
    // Stored before the shield test, so a hit the shield absorbs also uses up this game time.
    hitTime = now;
    if (IsDead() || isShieldOn) return;
    health -= damage;
    healthBar.OnDamage(health);
    if (health > 0) StartCoroutine(ShieldCor());
    const int before = destructOrder;
    PartLoss(hit);
    // A hit that takes a part never kills. From 100 health a first hit of 150 leaves -50 and costs
    // an arm, and the mech stands; death has to wait for a hit that takes no part.
    if (destructOrder != before) return;
    if (health <= 0) Die(hit);
}

void Mech::PartLoss(const eng::RaycastHit& hit) {
    const float h = static_cast<float>(startHealth);
    const float left = static_cast<float>(health);
    const std::string name = hit.collider ? hit.collider->gameObject()->name() : std::string();
    const bool right = Has(name, "_R");
    const bool leftSide = Has(name, "_L");
    auto gunOf = [this](size_t i) { return i < guns.size() ? guns[i].gun.get() : nullptr; };
    // The limits are shares of the starting health: for 200 they are 120, 80 and 40. Each hit
    // passes one stage at most, so a drop from 200 to 30 costs only an arm. Here and in the next
    // stage a collider name without "_R" counts as the left side.
    if (destructOrder == 0 && left <= 0.6f * h) {
        if (right) LosePart(parts.RightArm, gunOf(1));
        else LosePart(parts.LeftArm, gunOf(0));
        destructOrder = 1;
        return;
    }
    // A mech without rockets has the one stage above, so its next deadly hit kills it.
    if (mechType != MechType::GunsAndRockets) return;
    if (destructOrder == 1 && left <= 0.4f * h) {
        if (right) LosePart(parts.RightRocketLauncher, nullptr);
        else LosePart(parts.LeftRocketLauncher, nullptr);
        destructOrder = 2;
        return;
    }
    // The last stage needs a side in the collider name and takes the arm first, then the launcher.
    // It counts as passed even when neither was there to lose.
    if (destructOrder == 2 && left <= 0.2f * h) {
        if (right) {
            if (parts.RightArm) LosePart(parts.RightArm, gunOf(1));
            else if (parts.RightRocketLauncher) LosePart(parts.RightRocketLauncher, nullptr);
        } else if (leftSide) {
            if (parts.LeftArm) LosePart(parts.LeftArm, gunOf(0));
            else if (parts.LeftRocketLauncher) LosePart(parts.LeftRocketLauncher, nullptr);
        }
        destructOrder = 3;
    }
}

void Mech::LosePart(eng::Ref<eng::GameObject>& part, eng::GameObject* gun) {
    if (gun) MakeDebris(gun, nullptr);
    if (part) MakeDebris(part.get(), nullptr);
    // The reference is the caller's own member, and clearing it is how Fire, AimAndFire and
    // ShootMissle learn that the part is gone.
    part = nullptr;
}

void Mech::MakeDebris(eng::GameObject* part, std::vector<eng::Ref<eng::GameObject>>* pushList) {
    if (!part) return;
    part->transform()->SetParent(PartsParent());
    LevelContainer::partsList.push_back(BrokenPart{part, eng::Time::time()});
    eng::Rigidbody* rb = eng::Rigidbody::GetOrAdd(part);
    LevelContainer::lastAddForce.push_back(LevelContainer::LastAddForce{eng::Time::time(), rb});
    rb->SetMass(30);
    // Parts shot off in battle come without a list and just fall; Die passes one so that its
    // pieces are pushed apart afterwards.
    if (pushList) pushList->emplace_back(part);
}

void Mech::Die(eng::RaycastHit hit) {
    eng::Transform* me = transform();
    eng::Transform* level = LevelParent();
    if (auto fx = eng::Resources::LoadTemplate("Vfx/Boom_effect_air"))
        eng::Object::Destroy(eng::Instantiate(fx, me->position() + Vector3(0, 1, 0), eng::Quaternion::identity(), level), 7);
    healthBar.Hide();
    mechState = States::Dead;
    // Switched off so that the animation no longer holds the pieces in their pose once they have
    // bodies.
    if (animator) animator->SetEnabled(false);
    me->SetParent(level);
    if (parts.soldier) {
        if (auto* a = parts.soldier->GetComponent<eng::Animator>()) a->SetEnabled(false);
        parts.soldier->transform()->SetParent(PartsParent());
    }
    std::vector<eng::Ref<eng::GameObject>> push;
    for (auto& leg : legs) {
        if (!leg) continue;
        // The pelvis gets a body but stays on the mech; the other leg pieces become loose debris.
        if (Has(leg->name(), "Pelvis")) eng::Rigidbody::GetOrAdd(leg.get());
        else MakeDebris(leg.get(), &push);
    }
    CrashMaterials crash;
    crash.Prepare(parts.crashMaterial);
    if (parts.legsSkinnedMeshRenderer)
        crash.Apply(parts.legsSkinnedMeshRenderer->GetComponent<eng::SkinnedMeshRenderer>());
    deathPosition = me->position();
    // `hit` is a copy, so its point can be moved to the mech's position; the camera shake below
    // then works from there and not from where the shell struck.
    hit.point = deathPosition;
    // The legs and the soldier were moved out above, so this walks the meshes still under the
    // mech. Hidden ones and the shield do not become debris.
    for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
        eng::GameObject* go = r->gameObject();
        if (!r->enabled() || go == parts.shield.get()) continue;
        // Any collider already present is kept; a box is added only where a piece has none.
        if (!go->GetComponent<eng::Collider>()) go->AddComponent<eng::BoxCollider>();
        MakeDebris(go, &push);
        crash.Apply(r);
    }
    StartCoroutine(AddForceToBrokenParts(std::move(push), deathPosition));
    PlaySound(static_cast<int>(Sound::TankExplosion));
    if (CamShake::Instance) CamShake::Instance->ShakeTankExplosion(hit);
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::tanks);
}

eng::Routine Mech::AddForceToBrokenParts(std::vector<eng::Ref<eng::GameObject>> list, Vector3 at) {
    // The push waits for the next physics step after the bodies were added. The list is held by
    // value, so it survives the return of Die.
    co_await eng::WaitForFixedUpdate();
    for (auto& part : list)
        if (part)
            if (auto* rb = part->GetComponent<eng::Rigidbody>())
                rb->AddExplosionForce(kPushPower, at, 2, 1, eng::ForceMode::Impulse);
}

}  // namespace tg
