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
#include "hero/Hero.h"

namespace tg {

namespace {

using eng::Vector3;
using S = Cruiser::BoatStates;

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

float SqrFlat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

Vector3 DirOrZero(const Vector3& v) { return v.magnitude() <= 0.00001f ? Vector3::zero() : v.normalized(); }

// The entry whose object is `parent` leaves the list (the last such entry).
bool RemoveLast(std::vector<eng::Ref<eng::GameObject>>& list, const eng::Transform* parent) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] && parent && list[i]->transform() == parent) {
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
    k.Field("guns", &Cruiser::guns);
    k.Field("rocketLauncher", &Cruiser::rocketLauncher);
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

void Cruiser::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void Cruiser::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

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
    route.target->SetPosition(transform()->position());
    route.lastPosition = transform()->position();
    route.Track(*transform(), eng::Time::deltaTime());
    EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
    startTime = eng::Time::time();
    eng::Transform* me = transform();
    if (me->childCount() > 0) sinkContainer = me->GetChild(0);
    bar.Prepare(me->childCount() > 1 ? me->GetChild(1)->gameObject() : nullptr, health);
    startHealth = float(health);
    if (idleLogic == BoatIdleLogic::IdleMoveToPoint) boatState = S::IdleMoving;
    if (eng::Random::Range(1, 3) == 1) rollParams.rotationLimitZ = -rollParams.rotationLimitZ;
    sinkParams.rotationLimitZ = rollParams.rotationLimitZ < 0 ? -std::abs(sinkParams.rotationLimitZ)
                                                              : std::abs(sinkParams.rotationLimitZ);
    if (parts.helicopterContainer && parts.helicopterContainer->transform()->childCount() > 0)
        if (auto* a = parts.helicopterContainer->transform()->GetChild(0)->GetComponent<Aircraft>()) a->isOnShip = true;
    rb = GetComponent<eng::Rigidbody>();
}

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
    route.Track(*transform(), dt);
}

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
        r->SetLocalRotation(r->localRotation() * eng::Quaternion::Euler(0, 0, 1));
    }
}

void Cruiser::ListAndRoll(float t) {
    sinkHealth += (float(health) - sinkHealth) * eng::Mathf::Clamp01(t);
    const float k = eng::Mathf::Clamp01(1 - sinkHealth / 100);
    if (!sinkContainer) return;
    sinkContainer->SetPosition(transform()->position() - Vector3(0, k * rollParams.sinkLimit, 0));
    sinkContainer->SetLocalRotation(eng::Quaternion::Slerp(
        eng::Quaternion::identity(), eng::Quaternion::Euler(rollParams.rotationLimitX, 0, rollParams.rotationLimitZ), k));
}

void Cruiser::Sinking(float t) {
    boatSpeed += (0 - boatSpeed) * eng::Mathf::Clamp01(sinkParams.slowDownSpeed * t);
    if (!sinkContainer) return;
    if (transform()->position().y - sinkContainer->position().y < sinkParams.sinkLimit)
        sinkContainer->SetPosition(sinkContainer->position() - Vector3(0, sinkParams.sinkSpeed * t, 0));
    sinkContainer->SetLocalRotation(eng::Quaternion::Slerp(
        sinkContainer->localRotation(), eng::Quaternion::Euler(sinkParams.rotationLimitX, 0, sinkParams.rotationLimitZ),
        sinkParams.rotationSpeed * t));
}

void Cruiser::UpdateNextPointInfo() {
    if (boatState == S::Wait) return;
    nextPointId = route.NextPointId();
    nextPoint = route.Waypoint(nextPointId);
    nextPointType = nextPoint ? VehicleMechanics::WaypointCode(nextPoint->gameObject()->name()) : NextPointType::Unknown;
}

void Cruiser::RouteMovement(float t) {
    if (!circuit) return;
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
    if (boatState == S::Wait && nextPointType == NextPointType::Wait && nextPoint &&
        SqrFlat(me->position(), nextPoint->position()) < boatSpeed) {
        isStoped = false;
        nextPointType = NextPointType::Move;
        boatState = S::ActionMoving;
    }
    if (isStoped) return;
    const eng::Quaternion level = eng::Quaternion::Euler(0, me->eulerAngles().y, 0);
    me->SetRotation(level);
    const Vector3 d =
        route.target ? DirOrZero(route.target->position() - (me->position() + Vector3(0, waterLineOffset, 0))) : Vector3::zero();
    const eng::Quaternion want = d.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(d) : level;
    const eng::Quaternion turned = eng::Quaternion::Slerp(level, want, boatRotationSpeed * t);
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
    const float m = 0.6f * boatMaxSpeed + SqrFlat(transform()->position(), nextPoint->position());
    const float measure = (lastDistance == 99 || m <= lastDistance) ? m : lastDistance;
    if (measure < boatMaxSpeed) {
        if (measure < slowDownDistance) {
            slowDownDistance = measure;
            boatSpeed = measure;
        } else {
            boatSpeed -= 3 * t;
        }
        if (boatSpeed < 0.1f) {
            boatSpeed = 0;
            lastStopTime = eng::Time::time();
            isStoped = true;
            boatState = S::Stop;
        }
    } else {
        boatSpeed = eng::Mathf::Min(boatSpeed + boatAcceleration * t, boatMaxSpeed);
    }
    lastDistance = eng::Mathf::Min(lastDistance, measure);
}

void Cruiser::EndOfWait() {
    if (boatState != S::Stop || nextPointType != NextPointType::Wait || isStartSink) return;
    if (eng::Time::time() <= lastStopTime + waitOnPointTime) return;
    boatState = isAlarm ? S::ActionMoving : S::IdleMoving;
    UpdateNextPointInfo();
    isStoped = false;
    lastDistance = 99;
    slowDownDistance = 999;
}

void Cruiser::HitByBullet(const eng::RaycastHit& hit, int damage) {
    const float now = eng::Time::time();
    if (isStartSink || hitTime == now) return;
    hitTime = now;
    if (eng::Collider* shape = hit.collider) {
        eng::GameObject* struck = shape->gameObject();
        const std::string name = struck->name();
        eng::Transform* parent = struck->transform()->parent();
        if (Has(name, "Part")) {
            health -= int(float(damage) * 0.6f);
            ShipDamage::Fracture(struck);
        }
        if (Has(name, "Sheep_Base")) health -= int(float(damage) * 0.3f);
        if (Has(name, "antenna")) {
            health -= int(float(damage) * 0.6f);
            if (parts.radar.get() == struck) parts.radar = nullptr;
            ShipDamage::BreakOff(this, struck, 5, hit.point);
        }
        if (Has(name, "turret")) {
            health -= damage;
            RemoveLast(guns, parent);
            ShipDamage::BreakOff(this, struck, 150, hit.point);
        }
        if (Has(name, "RocketLauncher")) {
            health -= damage;
            RemoveLast(rocketLauncher, parent);
            if (parent) {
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
    std::vector<eng::Ref<eng::GameObject>> points;
    for (eng::GameObject* p : ShipDamage::BoomPoints(parts.boomPoints.get())) points.emplace_back(p);
    const int reportAfter = ShipDamage::ReportAfter(int(points.size()), 2);
    StartCoroutine(ShipDamage::Chain(std::move(points), kChainStep, reportAfter,
                                     [this](int, eng::GameObject* p) { BoomEffect(p); }, [this] { KillReport(); }));
}

void Cruiser::KillReport() {
    isSinking = true;
    EnemyUnitProtocol::KillReport(gameObject(), GameManager::tanks);
}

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

}  // namespace tg
