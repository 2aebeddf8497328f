/*
 * Runs one ship from route to wreck by splitting its work over frame updates, physics steps and
 * coroutines that meet in a few shared flags. Frame updates move the route target and, once the
 * alarm is on, aim the weapons; physics steps drive, brake and tilt the hull. Guns and launchers
 * take turns through isFire, skipGuns and lastFire: RotateGuns starts a burst or salvo, and the
 * coroutine hands the turn back when it ends. Hits lower health and shorten the weapon lists, so
 * code that resumes after a wait must check those lists again. At zero health isStartSink ends
 * fighting and listing at once, while isSinking follows later from the explosion chain.
 */
#include "enemies/vehicles_naval/Cruiser.h"

#include <string>

#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/ShipDamage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "battlefield/EnemyBullet.h"
#include "battlefield/SubmarineMissile.h"
#include "game/AudioManager.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace tg {

namespace {

using eng::Vector3;
using S = Cruiser::BoatStates;

// Fills the members whose keys are present and leaves the others at their defaults. One bad value
// makes the result false, but the remaining fields are still read.
template <class T, class R>
bool ReadRecord(const nlohmann::json& j, eng::FieldContext& ctx, R& into,
                std::initializer_list<std::pair<const char*, T R::*>> fields) {
    if (!j.is_object()) return false;
    bool ok = true;
    for (const auto& [key, member] : fields)
        if (auto it = j.find(key); it != j.end()) ok &= eng::FieldCodec<T>::Read(*it, into.*member, ctx);
    return ok;
}

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// The entry whose object is `parent` leaves the list (the last such entry).
bool RemoveLast(std::vector<Cruiser::Guns>& list, const eng::Transform* parent) {
    // Counts down with an unsigned index: the test comes before the decrement takes effect in the
    // body, so two entries give 1, then 0, and an empty list skips the loop.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].gun && parent && list[i].gun->transform() == parent) {
            list.erase(list.begin() + long(i));
            return true;
        }
    return false;
}

}  // namespace

TG_REGISTER_COMPONENT(Cruiser, k) {
    k.Field("health", &Cruiser::health);
    k.Field("idleLogic", &Cruiser::idleLogic);
    k.Field("startTimeOut", &Cruiser::startTimeOut);
    k.Field("waterLineOffset", &Cruiser::waterLineOffset);
    k.Field("idleSpeed", &Cruiser::idleSpeed);
    k.Field("boatRotationSpeed", &Cruiser::boatRotationSpeed);
    k.Field("waitOnPointTime", &Cruiser::waitOnPointTime);
    k.Field("circuit", &Cruiser::circuit);
    k.Field("atackBoatSpeed", &Cruiser::atackBoatSpeed);
    k.Field("addPitch", &Cruiser::addPitch);
    k.Field("fireDelay", &Cruiser::fireDelay);
    k.Field("gunDelay", &Cruiser::gunDelay);
    k.Field("rocketDelay", &Cruiser::rocketDelay);
    // Shared reader for guns and rocketLauncher, which have the same record layout. It replaces
    // the whole list rather than adding to it.
    auto records = [](std::vector<Cruiser::Guns>& into, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_array()) return false;
        bool ok = true;
        into.clear();
        // References resolve later into these very records: their places must not move.
        into.reserve(j.size());
        for (const auto& e : j) {
            // A malformed entry is dropped, not kept as a blank record, so later entries move up
            // one index and the field reports failure.
            if (!e.is_object()) {
                ok = false;
                continue;
            }
            Cruiser::Guns& g = into.emplace_back();
            if (auto it = e.find("gun"); it != e.end()) ok &= eng::FieldCodec<eng::Ref<eng::GameObject>>::Read(*it, g.gun, ctx);
            if (auto it = e.find("shootPoints"); it != e.end())
                ok &= eng::FieldCodec<std::vector<eng::Ref<eng::Transform>>>::Read(*it, g.shootPoints, ctx);
            if (auto it = e.find("bulletsNumber"); it != e.end()) ok &= eng::FieldCodec<int>::Read(*it, g.bulletsNumber, ctx);
            if (auto it = e.find("damage"); it != e.end()) ok &= eng::FieldCodec<int>::Read(*it, g.damage, ctx);
            if (auto it = e.find("fireRate"); it != e.end()) ok &= eng::FieldCodec<float>::Read(*it, g.fireRate, ctx);
        }
        return ok;
    };
    k.FieldFn("guns", [records](Cruiser& c, const nlohmann::json& j, eng::FieldContext& ctx) { return records(c.guns, j, ctx); });
    k.FieldFn("rocketLauncher", [records](Cruiser& c, const nlohmann::json& j, eng::FieldContext& ctx) {
        return records(c.rocketLauncher, j, ctx);
    });
    k.FieldFn("parts", [](Cruiser& c, const nlohmann::json& j, eng::FieldContext& ctx) {
        return ReadRecord<eng::Ref<eng::GameObject>, Cruiser::Parts>(
            j, ctx, c.parts,
            {{"radar", &Cruiser::Parts::radar}, {"boomPoints", &Cruiser::Parts::boomPoints},
             {"helicopterContainer", &Cruiser::Parts::helicopterContainer}});
    });
    k.FieldFn("rollParams", [](Cruiser& c, const nlohmann::json& j, eng::FieldContext& ctx) {
        return ReadRecord<float, Cruiser::RollParams>(j, ctx, c.rollParams,
                                                      {{"sinkLimit", &Cruiser::RollParams::sinkLimit},
                                                       {"rotationLimitX", &Cruiser::RollParams::rotationLimitX},
                                                       {"rotationLimitZ", &Cruiser::RollParams::rotationLimitZ}});
    });
    k.FieldFn("sinkParams", [](Cruiser& c, const nlohmann::json& j, eng::FieldContext& ctx) {
        using P = Cruiser::SinkParams;
        return ReadRecord<float, P>(j, ctx, c.sinkParams,
                                    {{"sinkSpeed", &P::sinkSpeed}, {"sinkLimit", &P::sinkLimit},
                                     {"slowDownSpeed", &P::slowDownSpeed}, {"rotationSpeed", &P::rotationSpeed},
                                     {"rotationLimitX", &P::rotationLimitX}, {"rotationLimitZ", &P::rotationLimitZ}});
    });
    k.Method("LateStart", &Cruiser::LateStart);
    k.Method("ContinueShoot", &Cruiser::ContinueShoot);
}

Cruiser::Cruiser() { route.progressStep = 0.1f; }

// Both callbacks capture this, so the subscription must end in OnDisable, which uses the same
// pointer as its key.
void Cruiser::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Cruiser::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

// Sets up state that the updates rely on. The hierarchy matters here: child 0 is the hull that
// lists and sinks, child 1 the health bar. Either may be absent; without the hull child the ship
// still drives but does not tilt.
void Cruiser::Start() {
    eng::GameObject* go = gameObject();
    arrow.Create();
    engine.Create(go, addPitch, atackBoatSpeed);
    EnemyUnitProtocol::Register(go, GameManager::tanks, true);
    boatSpeed = 0;
    boatMaxSpeed = idleSpeed;
    route.circuit = circuit;
    route.EnsureTarget(*go);
    route.Reset();
    // The route target starts at the ship itself, so the first Track call works from the ship's
    // position and not from wherever the target object happened to be.
    route.target->SetPosition(transform()->position());
    route.lastPosition = transform()->position();
    route.Track(*transform(), eng::Time::deltaTime());
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    startTime = eng::Time::time();
    if (HeroController::Instance) targetForMissile = HeroController::Instance->targetForHelicopter;
    eng::Transform* me = transform();
    if (me->childCount() > 0) sinkContainer = me->GetChild(0);
    bar.Prepare(me->childCount() > 1 ? me->GetChild(1)->gameObject() : nullptr, health);
    startHealth = float(health);
    // With the other idle logic the state stays Idle, and FixedUpdate does not drive the ship
    // until LateStart sets ActionMoving.
    if (idleLogic == BoatIdleLogic::IdleMoveToPoint) boatState = S::IdleMoving;
    // A draw of 1 or 2 decides which side the ship leans to.
    if (eng::Random::Range(1, 3) == 1) rollParams.rotationLimitZ = -rollParams.rotationLimitZ;
    // The final roll takes the sign of the damage list, so the ship goes down on the side it
    // already leans to. A list limit of -10 turns a sink limit of 10 into -10.
    sinkParams.rotationLimitZ = rollParams.rotationLimitZ < 0 ? -std::abs(sinkParams.rotationLimitZ)
                                                              : std::abs(sinkParams.rotationLimitZ);
    ChooseMainLauncher();
    if (parts.helicopterContainer && parts.helicopterContainer->transform()->childCount() > 0)
        if (auto* a = parts.helicopterContainer->transform()->GetChild(0)->GetComponent<Aircraft>()) a->isOnShip = true;
    rb = GetComponent<eng::Rigidbody>();
}

// Holds back both Update and FixedUpdate, during the start delay and during a cease-fire.
// HitByBullet does not ask it, so a paused ship still takes damage.
bool Cruiser::Paused() const { return stopShoot || eng::Time::time() < startTime + startTimeOut; }

void Cruiser::FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, timeOutAfterAlarm); }

void Cruiser::LateStart() {
    isAlarm = true;
    // Halted at a waiting point it finishes the wait first, then drives on alarmed.
    if (boatState != S::Stop) boatState = S::ActionMoving;
    boatMaxSpeed = atackBoatSpeed;
}

void Cruiser::StopShoot() {
    stopShoot = true;
    engine.Stop();
}

void Cruiser::ContinueShoot() {
    stopShoot = false;
    engine.Play();
}

void Cruiser::Update() {
    if (Paused()) return;
    const float dt = eng::Time::deltaTime();
    bar.FaceCamera();
    if (!isStartSink && isAlarm && GameManager::gameState == GameManager::GameState::InGame)
        arrow.Track(transform()->position(), dt);
    // Tracking goes on while the ship stands or sinks; only the weapons and the arrow depend on
    // isStartSink here.
    route.Track(*transform(), dt);
    if (!isStartSink && isAlarm) RotateGuns(dt);
}

// ListAndRoll and Sinking both write the hull's pose, so they must not run together: the first
// ends with isStartSink, the second begins with isSinking. Between the two the hull keeps its last
// tilt while the first explosions go off.
void Cruiser::FixedUpdate() {
    if (Paused()) return;
    const float t = eng::Time::fixedDeltaTime();
    engine.Step(t, boatSpeed);
    if (!isStartSink) ListAndRoll(t);
    if (isSinking) Sinking(t);
    if (boatState == S::IdleMoving || boatState == S::ActionMoving || boatState == S::Wait) RouteMovement(t);
    EndOfWait();
    if (!isStartSink && parts.radar) {
        eng::Transform* r = parts.radar->transform();
        // One degree per physics step, not scaled by t, so the turning speed depends on the fixed
        // step length.
        r->SetLocalRotation(r->localRotation() * eng::Quaternion::Euler(0, 0, 1));
    }
}

// Lowers and tilts the hull over the last 100 points of health. At a settled health of 50, k is
// 0.5, which with the default limits means 1 unit down and 5 degrees on each axis. Above 100 the
// clamp keeps the ship level.
void Cruiser::ListAndRoll(float t) {
    // sinkHealth trails the real health so that a heavy hit does not snap the hull over. Falling
    // from 5000 to a health of 50, it needs about four and a half seconds to pass 100, where the
    // list begins.
    sinkHealth += (float(health) - sinkHealth) * eng::Mathf::Clamp01(t);
    const float k = eng::Mathf::Clamp01(1 - sinkHealth / 100);
    if (!sinkContainer) return;
    sinkContainer->SetPosition(transform()->position() - Vector3(0, k * rollParams.sinkLimit, 0));
    sinkContainer->SetLocalRotation(eng::Quaternion::Slerp(
        eng::Quaternion::identity(), eng::Quaternion::Euler(rollParams.rotationLimitX, 0, rollParams.rotationLimitZ), k));
}

// Takes over from the pose ListAndRoll left, so there is no jump. With the defaults, a hull still
// at the surface needs 10 seconds for its 2 units at 0.2 per second; one that already lists has
// less to go.
void Cruiser::Sinking(float t) {
    // Takes off a share of the remaining speed at each step, so the wreck glides on and slows
    // gradually. RouteMovement still applies this speed if the ship was under way.
    boatSpeed += (0 - boatSpeed) * eng::Mathf::Clamp01(sinkParams.slowDownSpeed * t);
    if (!sinkContainer) return;
    if (transform()->position().y - sinkContainer->position().y < sinkParams.sinkLimit)
        sinkContainer->SetPosition(sinkContainer->position() - Vector3(0, sinkParams.sinkSpeed * t, 0));
    sinkContainer->SetLocalRotation(eng::Quaternion::Slerp(
        sinkContainer->localRotation(), eng::Quaternion::Euler(sinkParams.rotationLimitX, 0, sinkParams.rotationLimitZ),
        sinkParams.rotationSpeed * t));
}

void Cruiser::UpdateNextPointInfo() {
    // While braking, the chosen waypoint is kept, or the ship could lose the point it is about to
    // stop at.
    if (boatState == S::Wait) return;
    nextPointId = route.NextPointId();
    nextPoint = route.Waypoint(nextPointId);
    // The waypoint's object name carries the order to wait, stop or move on, so renaming waypoints
    // in a level changes how ships behave.
    nextPointType = nextPoint ? VehicleMechanics::WaypointCode(nextPoint->gameObject()->name()) : NextPointType::Unknown;
}

// One step of driving: find out what the next waypoint asks for, adjust the speed, then turn and
// advance. Without a circuit the ship does not move at all.
void Cruiser::RouteMovement(float t) {
    if (!circuit) return;
    // Once a Wait or Stop point is found it is held until EndOfWait or the pass-by case below
    // releases it.
    if (nextPointType != NextPointType::Wait && nextPointType != NextPointType::Stop) UpdateNextPointInfo();
    if (nextPointType == NextPointType::Wait || nextPointType == NextPointType::Stop) {
        if (!isStoped) {
            boatState = S::Wait;
            UpdateSpeed(t);
        }
    } else if (!isStartSink) {
        boatSpeed = eng::Mathf::Min(boatSpeed + boatAcceleration * t, boatMaxSpeed);
    }
    eng::Transform* me = transform();
    // A ship still in Wait this close to the point has not come to rest, so the point counts as
    // passed. The distance is squared: at speed 2 this means within about 1.4 units. The type must
    // become Move and the state leave Wait, or UpdateNextPointInfo would not look for another
    // waypoint.
    if (boatState == S::Wait && nextPointType == NextPointType::Wait && nextPoint &&
        VehicleMechanics::SqrFlatDistance(me->position(), nextPoint->position()) < boatSpeed) {
        UpdateTarget();
        isStoped = false;
        nextPointType = NextPointType::Move;
        boatState = S::ActionMoving;
    }
    // UpdateSpeed may have stopped the ship in this very step; leaving here keeps it from moving
    // once more.
    if (isStoped) return;
    // Only the heading is kept, so pitch and roll do not build up in the root; the visible tilt
    // belongs to sinkContainer.
    const eng::Quaternion level = eng::Quaternion::Euler(0, me->eulerAngles().y, 0);
    me->SetRotation(level);
    const Vector3 d =
        route.target ? (route.target->position() - (me->position() + Vector3(0, waterLineOffset, 0))).normalized() : Vector3::zero();
    // On top of the target there is no direction to look in, so the present heading stays.
    const eng::Quaternion want = d.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(d) : level;
    const eng::Quaternion turned = eng::Quaternion::Slerp(level, want, boatRotationSpeed * t);
    // Advances along the heading from before this step's turn, so the ship swings round in an arc
    // and does not slide sideways toward the target.
    const Vector3 next = me->position() + (level * Vector3::forward()) * (boatSpeed * t);
    if (rb) {
        rb->MoveRotation(turned);
        rb->MovePosition(next);
    } else {
        me->SetRotation(turned);
        me->SetPosition(next);
    }
}

void Cruiser::UpdateSpeed(float t) {
    if (isStartSink || !nextPoint) return;
    // The measure given to Brake does not fall to zero at the waypoint: with a top speed of 2 it
    // bottoms out at 1.2.
    const float m =
        0.6f * boatMaxSpeed + VehicleMechanics::SqrFlatDistance(transform()->position(), nextPoint->position());
    if (!ShipDamage::Brake(m, t, boatMaxSpeed, boatAcceleration, boatSpeed, lastDistance, slowDownDistance)) return;
    lastStopTime = eng::Time::time();
    isStoped = true;
    boatState = S::Stop;
}

void Cruiser::EndOfWait() {
    // Only a Wait point is left again. At a Stop point the state stays Stop for good, since
    // LateStart does not change that state either.
    if (boatState != S::Stop || nextPointType != NextPointType::Wait || isStartSink) return;
    if (eng::Time::time() <= lastStopTime + waitOnPointTime) return;
    boatState = isAlarm ? S::ActionMoving : S::IdleMoving;
    UpdateNextPointInfo();
    isStoped = false;
    // Both braking distances go back to large values so that the approach to the next stop does
    // not begin with those of the last one.
    lastDistance = 99;
    slowDownDistance = 999;
}

// Damage depends on the struck shape's name. The tests are separate, so a name holding two of the
// words pays for both. For damage 100, Part and antenna cost 60, Sheep_Base 30, and turret,
// RocketLauncher and rubka the full 100; a name with none of them costs nothing.
void Cruiser::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    // Hits with the same time stamp count once, so of several in one frame only the first does
    // damage. After the sinking starts hits are ignored, which also keeps StartSink from running
    // twice.
    if (isStartSink || hitTime == now) return;
    hitTime = now;
    if (eng::Collider* shape = hit.collider) {
        eng::GameObject* struck = shape->gameObject();
        // Name and parent are taken before anything breaks, because the later tests still need
        // them after a branch has changed the struck object.
        const std::string name = struck->name();
        eng::Transform* parent = struck->transform()->parent();
        if (Has(name, "Part")) {
            health -= int(float(damage) * 0.6f);
            ShipDamage::Fracture(struck);
        }
        if (Has(name, "Sheep_Base")) health -= int(float(damage) * 0.3f);
        if (Has(name, "antenna")) {
            health -= int(float(damage) * 0.6f);
            // FixedUpdate turns the radar through this reference, so it is cleared before the
            // object is broken off.
            if (parts.radar.get() == struck) parts.radar = nullptr;
            ShipDamage::BreakOff(this, struck, 5, hit.point);
        }
        if (Has(name, "turret")) {
            health -= damage;
            // Taking the gun off the list ends its turns in the firing order. A burst already
            // running goes on from its own copy.
            RemoveLast(guns, parent);
            ShipDamage::BreakOff(this, struck, 150, hit.point);
        }
        if (Has(name, "RocketLauncher")) {
            health -= damage;
            RemoveLast(rocketLauncher, parent);
            if (parent) {
                // Child 1 is the launcher's body. It is broken off before the parent is switched
                // off, since deactivating the parent would hide it too.
                if (parent->childCount() > 1) {
                    eng::GameObject* body = parent->GetChild(1)->gameObject();
                    if (!body->GetComponent<eng::BoxCollider>()) body->AddComponent<eng::BoxCollider>();
                    ShipDamage::BreakOff(this, body, 150, body->transform()->position());
                }
                parent->gameObject()->SetActive(false);
            }
        }
        if (Has(name, "rubka")) {
            health -= damage;
            // The loop takes child 0 until none is left, so it ends only because BreakOff detaches
            // each child from this transform.
            eng::Transform* t = struck->transform();
            while (t->childCount() > 0) ShipDamage::BreakOff(this, t->GetChild(0)->gameObject(), 5, hit.point);
            parts.radar = nullptr;
            ShipDamage::Fracture(struck);
        }
    }
    if (health <= 0) StartSink();
    bar.OnDamage(health);
}

void Cruiser::StartSink() {
    isStartSink = true;
    arrow.Hide();
    // References and not raw pointers, since the points must outlast waits during which explosions
    // break up the ship.
    std::vector<eng::Ref<eng::GameObject>> points;
    for (eng::GameObject* p : ShipDamage::BoomPoints(parts.boomPoints.get())) points.emplace_back(p);
    // Worked out before the call below, which moves the list away.
    const int reportAfter = ShipDamage::ReportAfter(int(points.size()), 2);
    StartCoroutine(ShipDamage::Chain(std::move(points), kChainStep, reportAfter,
                                     [this](int, eng::GameObject* p) { BoomEffect(p); }, [this] { KillReport(); }));
}

void Cruiser::KillReport() {
    isSinking = true;
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::tanks);
}

// Shows one explosion and wrecks the named parts within 3 units of it. Unlike a hit it costs no
// health and leaves the weapon lists alone, and each shape gets only the first matching treatment.
void Cruiser::BoomEffect(eng::GameObject* point) {
    const Vector3 at = point->transform()->position();
    if (auto fx = eng::Resources::LoadTemplate("Vfx/Boom_effect_hit")) {
        eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
        if (eng::GameObject* boom = eng::Instantiate(fx, at, eng::Quaternion::identity(), level)) {
            boom->transform()->SetLocalScale(Vector3(2, 2, 2));
            eng::Object::Destroy(boom, 2);
        }
    }
    // Breaking one part may take shapes of the next with it: each is looked at again.
    std::vector<eng::Ref<eng::GameObject>> near;
    for (eng::Collider* c : eng::Physics::OverlapSphere(at, 3)) near.emplace_back(c->gameObject());
    for (const auto& ref : near) {
        eng::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        const std::string name = go->name();
        if (Has(name, "Part")) {
            ShipDamage::Fracture(go);
        } else if (Has(name, "antenna")) {
            if (parts.radar.get() == go) parts.radar = nullptr;
            ShipDamage::BreakOff(this, go, 5, at);
        } else if (Has(name, "turret")) {
            ShipDamage::BreakOff(this, go, 5, at);
        } else if (Has(name, "rubka")) {
            ShipDamage::Fracture(go);
        }
    }
}

// --- weapons ---

void Cruiser::ChooseMainLauncher() {
    mainRocketLauncherId = 0;
    if (rocketLauncher.size() < 2 || !Hero::Instance || !rocketLauncher[0].gun || !rocketLauncher[1].gun) return;
    const Vector3 hero = Hero::Instance->transform()->position();
    const float d0 = (hero - rocketLauncher[0].gun->transform()->position()).sqrMagnitude();
    const float d1 = (hero - rocketLauncher[1].gun->transform()->position()).sqrMagnitude();
    if (d0 > d1) mainRocketLauncherId = 1;
}

void Cruiser::UpdateTarget() {
    targetForShot = EnemyUnitProtocol::PickAimPoint(targetContainer.get(), missContainer.get(), isTankTarget);
}

// Turns all weapons and decides who fires. With guns A and B, each fires one burst in random order
// and is marked; then skipGuns gives the turn to the launchers, and SalvoEnd clears the marks for
// the next round. isFire allows one burst or salvo at a time.
void Cruiser::RotateGuns(float dt) {
    const float now = eng::Time::time();
    if (!targetForShot) UpdateTarget();
    if (!skipGuns) {
        if (guns.empty()) {
            skipGuns = true;
        } else {
            // A hit may have shortened the list since the gun was chosen; an index past the end is
            // dropped and a new gun drawn.
            if (shootGunId != kNoGun && shootGunId >= int(guns.size())) shootGunId = kNoGun;
            if (!isFire && shootGunId == kNoGun) {
                bool allMarked = true;
                for (const Guns& g : guns) allMarked &= g.isShootInThisCircle;
                if (allMarked) {
                    skipGuns = true;
                    changeGunsTimeout = now;
                } else {
                    // Redraws until it finds an unmarked gun. The loop ends because allMarked was
                    // false, so at least one exists.
                    int id = 0;
                    do id = eng::Random::Range(0, int(guns.size()));
                    while (guns[size_t(id)].isShootInThisCircle);
                    shootGunId = id;
                }
            }
        }
    }
    // Share of the remaining angle covered in this call: 8 percent at a frame time of 0.02
    // seconds, so weapons turn fast at first and settle gently.
    const float fraction = 4 * dt;
    for (size_t i = 0; i < guns.size(); ++i) {
        Guns& g = guns[i];
        if (!g.gun) continue;
        eng::Transform* t = g.gun->transform();
        Vector3 d = targetForShot ? targetForShot->position() - t->position() : t->forward();
        // Aiming is by heading only; height is dropped so that guns do not pitch. A zero direction
        // has no heading and is skipped below.
        d.y = 0;
        if (d.sqrMagnitude() > 0) t->SetRotation(eng::Quaternion::Slerp(t->rotation(), eng::Quaternion::LookRotation(d), fraction));
        // lastFire holds the earliest time for the next shot, not the time of the last one, as
        // fireDelay is already added to it. The angle is measured after this call's turn.
        if (now > changeGunsTimeout + gunDelay && !skipGuns && int(i) == shootGunId && d.sqrMagnitude() > 0 &&
            Vector3::Angle(t->forward(), d) < kAimGate && !isFire && lastFire < now) {
            UpdateTarget();
            // Set before the coroutine starts, so no other gun or launcher in this same call can
            // start too.
            isFire = true;
            StartCoroutine(Fire(g));
        }
    }
    // Both launchers gone: the cycle ends as if a salvo had, so the guns go on.
    if (skipGuns && rocketLauncher.empty()) {
        if (now > changeGunsTimeout + rocketDelay && !isFire && lastFire < now) SalvoEnd();
        return;
    }
    // Launchers follow the hero directly, not targetForShot. The first one lined up triggers the
    // salvo, but ShootMissle fires from mainRocketLauncherId, which may be another.
    for (Guns& l : rocketLauncher) {
        if (!l.gun || !Hero::Instance) continue;
        eng::Transform* t = l.gun->transform();
        Vector3 d = Hero::Instance->transform()->position() - t->position();
        d.y = 0;
        if (d.sqrMagnitude() > 0) t->SetRotation(eng::Quaternion::Slerp(t->rotation(), eng::Quaternion::LookRotation(d), fraction));
        t->SetLocalEulerAngles({0, t->localEulerAngles().y, 0});
        if (now > changeGunsTimeout + rocketDelay && skipGuns && d.sqrMagnitude() > 0 &&
            Vector3::Angle(t->forward(), d) < kAimGate && !isFire && lastFire < now) {
            UpdateTarget();
            isFire = true;
            StartCoroutine(ShootMissle());
            break;
        }
    }
}

// The burst works on its own copy: the gun may be shot away meanwhile.
eng::Routine Cruiser::Fire(Guns gun) {
    for (int i = 0; i < gun.bulletsNumber; ++i) {
        if (!gun.shootPoints.empty()) {
            eng::Transform* sp = gun.shootPoints[size_t(eng::Random::Range(0, int(gun.shootPoints.size())))].get();
            if (sp && EnemyUnitProtocol::CheckIfCanShoot(sp->position(), targetForShot.get())) {
                if (EnemyUnitProtocol::HeroInCover() && isTankTarget) UpdateTarget();
                InstantiateBullet(sp, gun.damage);
                if (auto fx = eng::Resources::LoadTemplate("Vfx/TankShoot")) {
                    const eng::Quaternion rot = gun.gun ? gun.gun->transform()->rotation() : sp->rotation();
                    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
                    if (eng::GameObject* flash = eng::Instantiate(fx, sp->position(), rot, level)) {
                        flash->transform()->SetLocalScale(Vector3(2.7f, 2.7f, 2.7f));
                        eng::Object::Destroy(flash, 2);
                    }
                }
            }
        }
        // fireRate is a pause in seconds, and it also follows the last bullet: three bullets at
        // 0.5 take 1.5 seconds. A blocked shot uses up its turn and its pause.
        co_await eng::WaitForSeconds(gun.fireRate);
    }
    isFire = false;
    // Finds the gun by identity, because its index may have shifted while the burst ran. If it has
    // been shot away, nothing is marked.
    for (Guns& g : guns)
        if (g.gun.get() == gun.gun.get()) g.isShootInThisCircle = true;
    shootGunId = kNoGun;
    lastFire = eng::Time::time() + fireDelay;
}

void Cruiser::InstantiateBullet(const eng::Transform* shootPoint, int damage) {
    VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::TankFireGunThree));
    auto tpl = eng::Resources::LoadTemplate("prebaf/EnemyBulletEffects/BulletVFX3Shoots");
    if (!tpl || !targetForShot) return;
    eng::Transform* level = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    eng::GameObject* shot = eng::Instantiate(tpl, shootPoint->position(), transform()->rotation(), level);
    if (!shot) return;
    shot->transform()->SetLocalScale(shot->transform()->localScale() * 0.7f);
    VehicleMechanics::ArmBullet(shot->GetComponentInChildren<EnemyBullet>(true), targetForShot.get(), gameObject(), damage);
}

// Fires the salvo from one launcher, checking the list again after each wait because hits can
// remove launchers in between. Every way out of the loop leads to SalvoEnd, which releases isFire.
eng::Routine Cruiser::ShootMissle() {
    co_await eng::WaitForEndOfFrame();
    if (rocketLauncher.size() == 1) mainRocketLauncherId = 0;
    for (int i = 0; !rocketLauncher.empty(); ++i) {
        if (mainRocketLauncherId >= int(rocketLauncher.size())) mainRocketLauncherId = 0;
        const Guns& main = rocketLauncher[size_t(mainRocketLauncherId)];
        if (i >= main.bulletsNumber) break;
        // main points into a list that may change during the wait, so the pause is read now and
        // main is not used after it.
        const float rate = main.fireRate;
        eng::Transform* from = rocketShootPointId < int(main.shootPoints.size()) ? main.shootPoints[size_t(rocketShootPointId)].get()
                                                                                : nullptr;
        const eng::Transform* container = targetForMissile.get();
        // No start point or nothing to aim at: no launch, the salvo's rhythm stays.
        if (from && main.gun && container && container->childCount() > 0) {
            eng::Transform* holder = main.gun->transform()->childCount() > 0 ? main.gun->transform()->GetChild(0) : main.gun->transform();
            if (auto tpl = eng::Resources::LoadTemplate("prebaf/EnemyBulletEffects/SubmarineMissile")) {
                if (eng::GameObject* m = eng::Instantiate(tpl, from->position(), holder->rotation(), holder)) {
                    m->transform()->SetLocalScale(Vector3(0.61f, 0.61f, 0.61f));
                    m->transform()->SetRotation(m->transform()->rotation() * eng::Quaternion::Euler(0, 90, 0));
                    // Built under the launcher to take its placing, then moved to the level with
                    // its world pose kept, so it no longer turns with the ship.
                    m->transform()->SetParent(LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr, true);
                    if (auto* missile = m->GetComponentInChildren<SubmarineMissile>(true)) {
                        missile->Enemy(gameObject());
                        missile->Damage(float(main.damage));
                        missile->Target(container->GetChild(eng::Random::Range(0, container->childCount()))->gameObject());
                        // Depends on the launchers left at this moment: after one is lost, the
                        // remaining one fires missiles without these two settings. All settings
                        // are made before Fire.
                        if (rocketLauncher.size() >= 2) {
                            missile->IsMovigUp(false);
                            missile->FastMissle(true);
                        }
                        missile->Fire();
                    }
                }
            }
            VehicleMechanics::PlaySound(gameObject(), static_cast<int>(AudioManager::SoundTypes::FireRocket));
        }
        co_await eng::WaitForSeconds(rate);
        // If launcher 1 was firing and only one is left, the salvo ends early and does not carry
        // on from the other launcher.
        if (rocketLauncher.empty() || (mainRocketLauncherId == 1 && rocketLauncher.size() < 2)) break;
        if (mainRocketLauncherId >= int(rocketLauncher.size())) mainRocketLauncherId = 0;
        const int points = int(rocketLauncher[size_t(mainRocketLauncherId)].shootPoints.size());
        // The point index outlives the salvo: with four points and two missiles, one salvo uses
        // points 0 and 1, the next 2 and 3, then it wraps to 0.
        rocketShootPointId = rocketShootPointId + 1 >= points ? 0 : rocketShootPointId + 1;
    }
    SalvoEnd();
}

// Opens a new round: all guns unmarked and first in turn. The next burst waits for the longer of
// gunDelay and fireDelay, by default 1 second.
void Cruiser::SalvoEnd() {
    isFire = false;
    lastFire = eng::Time::time() + fireDelay;
    for (Guns& g : guns) g.isShootInThisCircle = false;
    skipGuns = false;
    changeGunsTimeout = eng::Time::time();
}

}  // namespace tg
