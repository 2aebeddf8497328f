/*
 * Ties the demolition and fracture events to houses, dust and the camera shake. OnCreated stores a
 * PartData in the part's userData, OnSimulated reads it back, puts FractureOptions on the part and
 * fractures it, and OnFragment then reads the options that come with each fragment. A part without
 * stored data is fractured with the PartData defaults.
 */
#include "battlefield/DemolitionHooks.h"

#include <string>

#include "battlefield/DustParticle.h"
#include "battlefield/House.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/demolition/Demolition.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/CamShake.h"

namespace tg {

namespace {

struct LatePush {
    eng::Vector3 hitPoint;
    eng::Vector3 direction;
    float force = 0;
    bool central = false;
};

// Takes a reference because the body may be destroyed during the physics step it waits for.
eng::Routine PushLater(eng::Ref<eng::Rigidbody> body, LatePush p) {
    co_await eng::WaitForFixedUpdate();
    eng::Rigidbody* rb = body.get();
    if (!rb) co_return;
    if (p.central) {
        rb->AddExplosionForce(p.force, p.hitPoint, DemolitionHooks::kLateRadius, DemolitionHooks::kLateUpwards,
                              eng::ForceMode::Impulse);
    } else {
        // The push starts 3 further along the direction and 1 lower than the hit, so pieces fly
        // back and up. With a hit at the origin and direction (1, 0, 0) the source is (3, -1, 0),
        // and a piece at the origin goes along (-3, 1, 0), normalized.
        const eng::Vector3 from = p.hitPoint + p.direction * 3.0f + eng::Vector3(0, -1, 0);
        rb->AddForce((rb->transform()->position() - from).normalized() * p.force, eng::ForceMode::Impulse);
    }
}

void OnCreated(eng::DemolitionRigid* const& rigid) {
    if (!eng::IsAlive(rigid)) return;
    eng::GameObject* go = rigid->gameObject();
    House* house = go->GetComponentInParent<House>();
    // Falls back to everything under the direct parent, so a house that sits beside the part is
    // found too.
    if (!house)
        if (eng::Transform* parent = go->transform()->parent())
            house = parent->gameObject()->GetComponentInChildren<House>();
    DemolitionHooks::PartData data = DemolitionHooks::DataOf(rigid);
    if (house) {
        data.house = house;
        data.colorUV = house->CrossSectionUV();
    }
    rigid->userData = data;
}

void OnSimulated(eng::DemolitionRigid* const& rigid) {
    if (!eng::IsAlive(rigid) || !rigid->isSimulated() || !rigid->useGravity) return;
    eng::GameObject* go = rigid->gameObject();
    // Floors and the like come down whole.
    if (go->name().find("cls") != std::string::npos) return;
    // A copy, so the house can still be reached below whatever the fracture does to the part.
    const DemolitionHooks::PartData data = DemolitionHooks::DataOf(rigid);
    // The options have to be complete before FractureObject runs, because OnFragment takes mass,
    // push and dust from them.
    auto* options = go->AddComponent<eng::FractureOptions>();
    options->crossSectionUV = data.colorUV;
    options->noForce = true;
    options->dust = true;
    eng::Fracture::Get().FractureObject(go);
    DemolitionHooks::ShakeHouse();
    if (House* house = data.house.get()) house->PlayHouseFall();
}

void OnFragment(const eng::Fracture::Fragment& f) {
    eng::FractureOptions* options = f.options;
    if (!options || !f.object || !f.body) return;
    f.object->SetTag(options->gameObject()->tag());
    if (options->mass != 0) f.body->SetMass(options->mass);
    if (options->noForce) {
        // No push at all, the layer's own included: the object's velocity only.
        const eng::Rigidbody* carrier = f.source ? f.source->GetComponentInParent<eng::Rigidbody>() : nullptr;
        // Fragments carry on at the speed of the body they came from, or start at rest when there
        // was none.
        f.body->SetVelocity(carrier ? carrier->velocity() : eng::Vector3::zero());
    } else if (options->hitPoint != eng::Vector3::zero()) {
        // A hitPoint of zero counts as not set and gives no push.
        f.body->StartCoroutine(PushLater(
            f.body, LatePush{options->hitPoint, options->direction, options->explosionForce, options->centralExplosion}));
    }
    if (options->dust)
        if (DustParticle* dust = DustParticle::Instance.get())
            dust->Emmit(f.object->transform()->position() + (f.collider ? f.collider->center() : eng::Vector3::zero()));
}

}  // namespace

void DemolitionHooks::Install() {
    DemolitionHooks& hooks = eng::World::Current().Service<DemolitionHooks>();
    // The flag belongs to the world's service, so a new world subscribes afresh.
    if (hooks.installed_) return;
    hooks.installed_ = true;
    eng::Demolition& demolition = eng::Demolition::Get();
    demolition.onCreated.Subscribe(&hooks, OnCreated);
    demolition.onSimulated.Subscribe(&hooks, OnSimulated);
    eng::Fracture::Get().onFragmentSetUp.Subscribe(&hooks, OnFragment);
}

DemolitionHooks::PartData DemolitionHooks::DataOf(const eng::DemolitionRigid* rigid) {
    // The pointer form of any_cast gives null for empty or foreign userData instead of throwing,
    // which leads to the defaults.
    if (rigid)
        if (const auto* data = std::any_cast<PartData>(&rigid->userData)) return *data;
    return PartData{};
}

void DemolitionHooks::ShakeHouse() {
    CamShake* shake = CamShake::InstanceHouse.get();
    if (!shake) return;
    const eng::Vector3 z;
    shake->ShakeHouse(z, z, z, {0.7f, 0.7f, 0.7f}, {10, 10, 10}, {1.5f, 1.5f, 1.5f});
}

}  // namespace tg
