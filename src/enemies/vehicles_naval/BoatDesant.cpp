/*
 * Connects a troop-carrying boat to the alarm, frame, physics and hit events, and leaves its
 * driving to the shared BoatMovement. An alarm schedules LateStart, physics steps then carry the
 * boat along its attack route, and the frame loop checks after Frame whether it has come to rest
 * there, which puts the soldiers off once. Cease-fire and death both make the two loops return
 * early; a fatal hit goes through Wreck.
 */
#include "enemies/vehicles_naval/BoatDesant.h"

#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/Soldier.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/LevelContainer.h"

namespace tg {

TG_REGISTER_COMPONENT(BoatDesant, k) {
    BoatMovement::RegisterFields(k);
    k.FieldFn("parts", [](BoatDesant& b, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        auto read = [&](const char* key, auto& into) {
            // A key missing from the JSON keeps the member's default and is no error; a value that
            // fails to read makes the result false, yet the keys after it are still read.
            if (auto it = j.find(key); it != j.end())
                ok &= eng::FieldCodec<std::decay_t<decltype(into)>>::Read(*it, into, ctx);
        };
        read("crashJeepMaterial", b.parts.crashJeepMaterial);
        read("soldiers", b.parts.soldiers);
        read("soldierSitting", b.parts.soldierSitting);
        read("colliders", b.parts.colliders);
        read("healthBar", b.parts.healthBar);
        return ok;
    });
    k.Method("LateStart", &BoatDesant::LateStart);
    k.Method("ContinueShoot", &BoatDesant::ContinueShoot);
}

namespace {

eng::Transform* LevelTransform() { return LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr; }

}  // namespace

void BoatDesant::OnEnable() {
    EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
}

void BoatDesant::OnDisable() { EnemyUnitProtocol::UnsubscribeAlarm(this); }

void BoatDesant::Start() {
    BoatMovement::SetColliderState(false, parts.soldierSitting.get());
    for (const auto& s : parts.soldiers) BoatMovement::SetColliderState(false, s.get());
    boat.Setup(gameObject(), parts.healthBar.get(), parts.crashJeepMaterial.get());
}

void BoatDesant::FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, boat.isAlarm, boat.timeOutAfterAlarm); }

void BoatDesant::LateStart() { boat.AlarmStart(); }

void BoatDesant::StopShoot() {
    stopShoot = true;
    boat.engine.Stop();
}

void BoatDesant::ContinueShoot() {
    stopShoot = false;
    boat.engine.Play();
}

void BoatDesant::Update() {
    if (stopShoot || IsDead()) return;
    boat.Frame(*transform(), eng::Time::deltaTime());
    Landing();
}

void BoatDesant::FixedUpdate() {
    if (stopShoot || IsDead()) return;
    boat.Step(*transform(), eng::Time::fixedDeltaTime(), eng::Time::time());
}

void BoatDesant::Landing() {
    // The state test matters as well as isStoped: a boat resting at the end of its mid route also
    // has isStoped set, and its soldiers must stay aboard until the attack route's stop.
    if (!boat.isAlarm || !boat.isStoped || isDesantSend || boat.boatState != BoatStates::ActionMoving) return;
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
    isDesantSend = true;
    for (const auto& ref : parts.soldiers) {
        if (!ref) continue;
        ref->transform()->SetParent(LevelTransform());
        if (auto* s = ref->GetComponent<Soldier>()) s->Desant();
    }
    // Emptied so that a later Wreck does not kill soldiers who are already ashore.
    parts.soldiers.clear();
}

void BoatDesant::HitByBullet(const eng::RaycastHit& hit, int damage) {
    if (boat.TakeHit(damage, eng::Time::time())) Wreck(hit);
}

void BoatDesant::Wreck(const eng::RaycastHit& hit) {
    boat.WreckStart(gameObject());
    for (const auto& ref : parts.soldiers) {
        if (!ref) continue;
        // Moved out before WreckRest, which burns the boat's parts and schedules the boat object's
        // removal.
        ref->transform()->SetParent(LevelTransform());
        // A trooper already dead (a blast through the hull) is left alone.
        if (auto* s = ref->GetComponent<Soldier>(); s && s->soldierState != Soldier::SoldierStates::Dead) s->KillSoldier();
    }
    parts.soldiers.clear();
    BoatMovement::DropDriver(this, parts.soldierSitting.get());
    boat.WreckRest(this, hit, parts.crashJeepMaterial.get());
}

}  // namespace tg
