/*
 * Takes scenery from its first hit to loose debris. Start finds the models among the children and
 * subscribes to ObjectDestroyed of the linked objects; HitObject takes off health and at zero
 * swaps the models, raises its own event, unsubscribes and starts Collapse. A linked object's fall
 * arrives in ConnectedObjectDestroyed and becomes a HitObject with chain off, so it is not passed
 * on to a further link. isDestroyed keeps the fall to a single time.
 */
#include "battlefield/DestructibleObject.h"

#include <algorithm>

#include "battlefield/SceneryEvents.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/LevelContainer.h"
#include "game/SomeHelper.h"

namespace tg {

namespace {

// A missing key leaves the default in place; an unreadable one fails the entry and with it the
// whole parts field.
bool ReadConnectedPart(DestructibleObject::ConnectedPart& out, const nlohmann::json& j, eng::FieldContext& ctx) {
    if (!j.is_object()) return false;
    if (auto it = j.find("part"); it != j.end() && !eng::FieldCodec<eng::Ref<eng::GameObject>>::Read(*it, out.part, ctx))
        return false;
    if (auto it = j.find("waitOtherParts");
        it != j.end() && !eng::FieldCodec<bool>::Read(*it, out.waitOtherParts, ctx))
        return false;
    return true;
}

// The mass is set here, before Push, because an impulse changes speed by power divided by mass:
// 200 on a mass of 30 gives about 6.7, and kLonePower about 33.
void MakeDynamic(eng::Rigidbody* rb) {
    if (auto* mesh = rb->gameObject()->GetComponent<eng::MeshCollider>()) mesh->SetConvex(true);
    rb->SetKinematic(false);
    rb->SetMass(DestructibleObject::kPieceMass);
}

}  // namespace

TG_REGISTER_COMPONENT(DestructibleObject, k) {
    k.Field("health", &DestructibleObject::health);
    k.Field("isTower", &DestructibleObject::isTower);
    k.Field("power", &DestructibleObject::power);
    k.Field("healthBar", &DestructibleObject::healthBar);
    k.FieldFn("parts", [](DestructibleObject& d, const nlohmann::json& j, eng::FieldContext& ctx) {
        if (!j.is_array()) return false;
        d.parts.clear();
        d.parts.resize(j.size());  // the references resolve into these slots later
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadConnectedPart(d.parts[i], j[i], ctx)) return false;
        return true;
    });
}

void DestructibleObject::Start() {
    eng::Transform* t = transform();
    // The order of the children matters: the first is the intact model, the second the broken one.
    // Inside the broken one, the first child called "Center" marks the point the pieces fly away
    // from.
    if (t->childCount() > 0) {
        mainObj = t->GetChild(0)->gameObject();
        if (t->childCount() > 1) {
            eng::Transform* broken = t->GetChild(1);
            destrObj = broken->gameObject();
            for (int i = 0; i < broken->childCount(); ++i)
                if (broken->GetChild(i)->gameObject()->name() == "Center") {
                    center = broken->GetChild(i)->gameObject();
                    break;
                }
        }
    } else {
        noChildren = true;
    }

    // Switched-off entries never count, wherever they stand in the list.
    std::erase_if(parts, [](const ConnectedPart& p) { return !p.part || !p.part->activeInHierarchy(); });
    eng::Ref<DestructibleObject> self(this);
    for (const ConnectedPart& p : parts) {
        auto* other = p.part->GetComponent<DestructibleObject>();
        if (!other || other == this) continue;
        // Subscribed with this object as owner, which is what Unlink removes by; the handler holds
        // a reference and does nothing once the object has gone.
        other->ObjectDestroyed.Subscribe(this, [self](eng::GameObject* const& sender) {
            if (DestructibleObject* d = self.get()) d->ConnectedObjectDestroyed(sender);
        });
    }
    linked_ = true;

    if (isTower) {
        if (eng::GameObject* bar = healthBar.get()) {
            // The bar's children go by position as well: 1 is orange, 2 is red. A bar with fewer
            // leaves those references empty.
            eng::Transform* bt = bar->transform();
            if (bt->childCount() > 2) _red = bt->GetChild(2);
            if (bt->childCount() > 1) _orange = bt->GetChild(1);
            bar->SetActive(false);
        }
        // Health at this moment is the full mark the bar is measured against, so a later change to
        // the maximum has to update both.
        startHealth = health;
        mainCamera = eng::Camera::main();
    }
}

void DestructibleObject::Update() {
    // Turns the bar to the camera's rotation, and only while it is shown.
    if (!isHealthBarOn || !mainCamera || !healthBar) return;
    healthBar->transform()->SetRotation(mainCamera->transform()->rotation());
}

void DestructibleObject::OnDisable() {
    // A destroyed object has already unsubscribed in HitObject.
    if (!isDestroyed) Unlink();
}

void DestructibleObject::Unlink() {
    if (!linked_) return;
    for (const ConnectedPart& p : parts) {
        eng::GameObject* go = p.part.get();
        if (!go || !go->activeInHierarchy()) continue;
        if (auto* other = go->GetComponent<DestructibleObject>()) other->ObjectDestroyed.UnsubscribeOwner(this);
    }
}

void DestructibleObject::HitObject(int damage, bool chain, float hitPower) {
    const float now = eng::Time::time();
    if (now == hitTime) return;  // one hit per frame: a shell and its splash count once
    hitTime = now;
    health -= damage;
    if (isTower)
        isHealthBarOn = SomeHelper::UpdateHealthBar(_orange.get(), _red.get(), health, startHealth, healthBar.get(),
                                                    healthSequence, isHealthBarOn);
    // Hits after the fall still lower health but go no further.
    if (health > 0 || isDestroyed) return;

    // Set before the event goes out, because ConnectedObjectDestroyed reads it from the sender and
    // falls with the same power.
    power = hitPower;
    isDestroyed = true;
    if (isTower) {
        // The bar's animation is stopped first, so it does not go on working on a hidden bar.
        healthSequence.Kill();
        if (healthBar) healthBar->SetActive(false);
        isHealthBarOn = false;
    }
    if (!noChildren) {
        if (mainObj) mainObj->SetActive(false);
        if (destrObj) destrObj->SetActive(true);
    }
    SceneryEvents::Report("destroyed", gameObject()->name());
    eng::Ref<DestructibleObject> self(this);
    if (chain) ObjectDestroyed.Raise(gameObject());
    // A subscriber may have destroyed this object during the event, so the reference is tested
    // before any member is touched again.
    if (!self) return;
    Unlink();
    StartCoroutine(Collapse());
}

void DestructibleObject::ConnectedObjectDestroyed(eng::GameObject* sender) {
    if (auto* d = sender ? sender->GetComponent<DestructibleObject>() : nullptr) power = d->power;
    // Counted before the erase, so named == n means the sender held the last links. With A and B
    // both waiting, A's fall gives 1 of 2 and nothing happens; B's then gives 1 of 1 and the
    // object falls. An entry that does not wait brings it down at once, whatever else is left. A
    // sender listed twice counts twice on both sides.
    const size_t n = parts.size();
    bool anyAtOnce = false, anyWaiting = false;
    size_t named = 0;
    std::erase_if(parts, [&](const ConnectedPart& p) {
        if (p.part.get() != sender) return false;
        ++named;
        (p.waitOtherParts ? anyWaiting : anyAtOnce) = true;
        return true;
    });
    if (anyAtOnce || (anyWaiting && named == n)) HitObject(1000, false, power);
}

eng::Routine DestructibleObject::Collapse() {
    co_await eng::WaitForFixedUpdate();
    if (noChildren) {
        // Replaces the power of the hit, which plays no part for a childless object.
        power = kLonePower;
        eng::Rigidbody* rb = GetComponent<eng::Rigidbody>();
        if (!rb) co_return;
        MakeDynamic(rb);
        // Without a parent there is nothing to fly off from: no push.
        eng::Transform* parent = transform()->parent();
        Push(rb, parent ? parent->position() : transform()->position());
        AddPartToBrkPartList(gameObject());
        co_return;
    }
    // Listed before the loop because AddPartToBrkPartList moves pieces to another parent, which
    // changes the hierarchy being searched.
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>()) bodies.emplace_back(rb);
    // Without a Center the pieces get neither push nor spin and simply drop.
    const bool push = static_cast<bool>(center);
    const eng::Vector3 from = push ? center->transform()->position() : eng::Vector3::zero();
    for (const auto& ref : bodies) {
        eng::Rigidbody* rb = ref.get();
        if (!rb) continue;
        MakeDynamic(rb);
        if (push) Push(rb, from);
        AddPartToBrkPartList(rb->gameObject());
    }
}

void DestructibleObject::Push(eng::Rigidbody* rb, eng::Vector3 from) const {
    const eng::Vector3 dir = (rb->transform()->position() - from).normalized();
    rb->AddForce(dir * power, eng::ForceMode::Impulse);
    // Drawn in separate statements because C++ leaves the order of evaluating constructor
    // arguments open; this way x, y and z take their random numbers in a fixed order. Each axis
    // ends up between -10 and 10.
    const float x = eng::Random::Range(-1.0f, 1.0f);
    const float y = eng::Random::Range(-1.0f, 1.0f);
    const float z = eng::Random::Range(-1.0f, 1.0f);
    rb->SetAngularVelocity(eng::Vector3(x, y, z) * kSpin);
}

// Lists the piece with the time it broke off, tags it and moves it under the parts container. A
// piece without a body is still listed and moved, and without a container it stays under its old
// parent.
void DestructibleObject::AddPartToBrkPartList(eng::GameObject* part) {
    if (!part) return;
    LevelContainer::partsList.push_back(BrokenPart{part, eng::Time::time()});
    part->SetTag("BrknParts");
    if (auto* rb = part->GetComponent<eng::Rigidbody>()) {
        rb->SetMass(kPieceMass);
        rb->SetDrag(kPieceDrag);
    }
    if (LevelContainer::Instance && LevelContainer::Instance->PartsContainer())
        part->transform()->SetParent(LevelContainer::Instance->PartsContainer()->transform());
}

}  // namespace tg
