/*
 * Keeps a part's simulation state in step with its Rigidbody and breaks parts off a connected
 * cluster. Awake sets the body up from the simulation type, and Activate makes the one-way switch
 * to Dynamic. Demolish moves each touched child out, gives it a body and a component where it
 * lacks them, and then calls that component's Activate. Event handlers can change the hierarchy
 * between those steps, so Demolish holds Refs and checks them again.
 */
#include "engine/demolition/DemolitionRigid.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/demolition/Demolition.h"

namespace eng {

struct DemolitionRigidFields {
    static bool SimulationType(DemolitionRigid& r, const nlohmann::json& j, FieldContext& ctx) {
        int v = 0;
        // A number outside the enum is refused before the cast, and the member then keeps its
        // earlier value.
        if (!FieldCodec<int>::Read(j, v, ctx) || v < 0 || v > 2) return false;
        r.simulationType_ = static_cast<DemolitionSimulationType>(v);
        return true;
    }
    static bool ObjectType(DemolitionRigid& r, const nlohmann::json& j, FieldContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx) || v < 0 || v > 1) return false;
        r.objectType = static_cast<DemolitionObjectType>(v);
        return true;
    }
};

TG_REGISTER_COMPONENT(DemolitionRigid, k) {
    k.FieldFn("objectType", &DemolitionRigidFields::ObjectType);
    k.FieldFn("simulationType", &DemolitionRigidFields::SimulationType);
    k.Field("activateByImpact", &DemolitionRigid::activateByImpact);
    k.Field("unyielding", &DemolitionRigid::unyielding);
    k.Field("useGravity", &DemolitionRigid::useGravity);
}

DemolitionRigid::DemolitionRigid(const Settings& settings, std::any data)
    : objectType(settings.objectType),
      activateByImpact(settings.activateByImpact),
      unyielding(settings.unyielding),
      useGravity(settings.useGravity),
      userData(std::move(data)),
      simulationType_(settings.simulationType) {}

Rigidbody* DemolitionRigid::body() const {
    // The Ref is empty before Awake has run and after the body was destroyed, so the object is
    // searched instead.
    if (Rigidbody* rb = body_.get()) return rb;
    return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

void DemolitionRigid::Awake() {
    Rigidbody* rb = Rigidbody::GetOrAdd(gameObject());
    body_ = rb;
    rb->SetUseGravity(useGravity);
    // Inactive and Kinematic both give a kinematic body. This comes before onCreated, so handlers
    // find the body already set up.
    rb->SetKinematic(!isSimulated());
    Demolition::Get().onCreated.Raise(this);
}

bool DemolitionRigid::Activate() {
    if (isSimulated()) return false;
    // Changed before the hook is raised, so a handler that calls Activate again gets false and
    // does not raise onSimulated twice.
    simulationType_ = DemolitionSimulationType::Dynamic;
    if (Rigidbody* rb = body()) {
        // useGravity is public and may have changed since Awake, so it is applied again.
        rb->SetUseGravity(useGravity);
        rb->SetKinematic(false);
        rb->WakeUp();
    }
    Demolition::Get().onSimulated.Raise(this);
    return true;
}

std::vector<DemolitionRigid*> DemolitionRigid::Demolish(std::span<Collider* const> colliders) {
    std::vector<DemolitionRigid*> loose;
    if (objectType != DemolitionObjectType::ConnectedCluster || !gameObject()) return loose;
    Transform* root = transform();

    // Every touched part is known before any hook runs: a handler may break or
    // remove colliders of the list.
    std::vector<Transform*> touched;
    for (Collider* c : colliders) {
        if (!IsAlive(c)) continue;
        Transform* t = c->transform();
        // A collider on the cluster's own object belongs to no part, and a climb starting at the
        // root would never meet the root as a parent. From any descendant the climb below ends at
        // a direct child: for root/wall/brick it is wall.
        if (t == root || !t->IsChildOf(root)) continue;
        while (t->parent() != root) t = t->parent();
        // A switched-off part is already gone (broken, or never shown).
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (std::find(touched.begin(), touched.end(), t) == touched.end()) touched.push_back(t);
    }
    if (touched.empty()) return loose;
    // Makes the result independent of the order of the colliders: hits on children 4, 1 and 4 give
    // 1, 4.
    std::sort(touched.begin(), touched.end(), [](const Transform* a, const Transform* b) {
        return a->GetSiblingIndex() < b->GetSiblingIndex();
    });
    std::vector<Ref<Transform>> parts(touched.begin(), touched.end());

    // The share counts every child, touched or not, before any of them leaves: a mass of 12 over 4
    // children gives 3 each, even if just one comes loose.
    const Rigidbody* clusterBody = body();
    const float partMass = (clusterBody ? clusterBody->mass() : 1.0f) /
                           static_cast<float>(std::max(1, root->childCount()));
    // A loose part is created held so that onCreated sees it before it moves.
    const Settings settings{DemolitionObjectType::Single,
                            isSimulated() ? DemolitionSimulationType::Kinematic : simulationType_,
                            activateByImpact, unyielding, useGravity};
    // A local copy, like the settings, because a handler may destroy this component while the loop
    // runs.
    const std::any data = userData;
    Ref<Transform> newParent = root->parent();
    Ref<Transform> cluster(root);

    for (const Ref<Transform>& ref : parts) {
        // Handlers of earlier parts may have moved or removed this one.
        Transform* t = ref.get();
        if (!t || !cluster || t->parent() != cluster.get() || !t->gameObject()->activeInHierarchy())
            continue;
        t->SetParent(newParent.get(), true);
        GameObject* go = t->gameObject();
        // A part that has its own body keeps its mass. A new body is added before the component,
        // so the mass is set by the time onCreated is raised.
        if (!go->GetComponent<Rigidbody>()) {
            Rigidbody* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(partMass);
            rb->SetKinematic(true);
        }
        DemolitionRigid* part = go->GetComponent<DemolitionRigid>();
        if (!part) part = go->AddComponent<DemolitionRigid>(settings, data);
        Ref<DemolitionRigid> keep(part);
        // The settings passed above never say Dynamic, because Activate would then return false
        // without raising onSimulated.
        part->Activate();
        // A part that a handler destroyed is left out of the result.
        if (keep) loose.push_back(part);
    }
    return loose;
}

}  // namespace eng
