/*
 * Plays a tank's hit and wreck once, on a timer that begins in Start. Start clones the body
 * material, makes a first hole through Hit and schedules DestroyTank one second later; DestroyTank
 * turns the parts into debris and removes the object after one more second. Holes are child
 * objects whose world positions are copied into the material's vectors, by Hit at once and by
 * FixedUpdate on each physics step.
 */
#include "game/PreloadTank.h"

#include <string>

#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(PreloadTank, k) {
    k.Field("crashTankMaterial", &PreloadTank::crashTankMaterial);
    k.Field("mainMat", &PreloadTank::mainMat);
    k.Field("body", &PreloadTank::body);
    k.Method("Hit", &PreloadTank::Hit);
    // Start passes this same string to Invoke, so the two must stay equal.
    k.Method("DestroyTank", &PreloadTank::DestroyTank);
}

namespace {
std::string HoleProperty(int id) { return "_positionsHole" + std::to_string(id); }
eng::Vector4 HoleVector(const eng::Vector3& p) { return {p.x, p.y, p.z, 0}; }
}  // namespace

void PreloadTank::Start() {
    if (mainMat) {
        // A private copy, so the hole vectors set on it do not change mainMat for its other users.
        tankMat = std::make_shared<eng::Material>(*mainMat);
        tankMat->name = "mat" + std::to_string(eng::Random::Range(1, 99999));
        matRender = body ? body->GetComponent<eng::Renderer>() : nullptr;
        if (!matRender)
            eng::Log::Warning("PreloadTank on '" + gameObject()->name() + "': its body has no renderer; no hit holes");
        for (auto* r : GetComponentsInChildren<eng::MeshRenderer>(true)) r->SetSharedMaterial(tankMat);
        tankMat->SetVector("_positionsHole1", {-100, 0, 0, 0});
        tankMat->SetVector("_positionsHole2", {-100, 0, 0, 0});
    }
    rb = GetComponent<eng::Rigidbody>();
    crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get());
    // Without mainMat or a body renderer this does nothing, yet the wreck step below is still
    // scheduled.
    Hit();
    Invoke("DestroyTank", kDestroyDelay);
}

void PreloadTank::Hit() {
    if (!CanFeedHoles()) return;
    // Ids count from 1 and the vector from 0. The first two calls create holes 1 and 2; on the
    // third, holeId is 3, wraps to 1 and moves holes[0] instead.
    if (holeId > kMaxHoles) holeId = 1;
    eng::GameObject* hole = nullptr;
    if (static_cast<int>(holes.size()) >= kMaxHoles) {
        hole = holes[static_cast<size_t>(holeId - 1)].get();
    } else {
        hole = eng::GameObject::Create("Hole");
        holes.emplace_back(hole);
    }
    if (!hole) return;
    eng::Transform* t = transform();
    // As a child the hole moves with the tank, which is why FixedUpdate has to send its position
    // again.
    hole->transform()->SetParent(t);
    eng::Vector3 toCamera;
    if (const eng::Camera* cam = eng::Camera::main())
        toCamera = (cam->transform()->position() - t->position()).normalized();
    hole->transform()->SetPosition(t->position() + toCamera * kHoleOffset);
    tankMat->SetVector(HoleProperty(holeId), HoleVector(hole->transform()->position()));
    ++holeId;
}

void PreloadTank::FixedUpdate() {
    if (!CanFeedHoles()) return;
    for (size_t i = 0; i < holes.size(); ++i)
        if (holes[i]) tankMat->SetVector(HoleProperty(static_cast<int>(i) + 1), HoleVector(holes[i]->transform()->position()));
}

void PreloadTank::DestroyTank() {
    for (auto* r : GetComponentsInChildren<eng::MeshRenderer>(true))
        VehicleMechanics::ApplyCrashMaterial(r->gameObject(), crashMat, crashTankMaterial.get());
    for (auto* c : GetComponentsInChildren<eng::CapsuleCollider>(true)) eng::Object::Destroy(c);
    for (auto* r : GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::GameObject* part = r->gameObject();
        if (!part->GetComponent<eng::BoxCollider>()) part->AddComponent<eng::BoxCollider>();
        auto* partBody = part->GetComponent<eng::Rigidbody>();
        if (!partBody) partBody = part->AddComponent<eng::Rigidbody>();
        partBody->SetMass(kPartMass);
        partBody->SetDrag(kPartDrag);
        // Every part becomes a direct child of the tank, so the delayed Destroy below takes the
        // debris too. The root is left out because it cannot be its own parent.
        if (part != gameObject()) part->transform()->SetParent(transform());
    }
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}

}  // namespace tg
