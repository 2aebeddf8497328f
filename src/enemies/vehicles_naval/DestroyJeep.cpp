/*
 * Turns a jeep into loose burnt wreckage on its first bullet hit. Start prepares the crash
 * material, HitByBullet replaces the single shape with a collider and a rigidbody per part, and
 * the Throw coroutine then applies the blast and hands the pieces to LevelContainer. isHit lets
 * that sequence run once.
 */
#include "enemies/vehicles_naval/DestroyJeep.h"

#include <string>
#include <vector>

#include "enemies/vehicles_naval/VehicleMechanics.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"

namespace tg {

TG_REGISTER_COMPONENT(DestroyJeep, k) { k.Field("crashTankMaterial", &DestroyJeep::crashTankMaterial); }

void DestroyJeep::Start() { crashMat = VehicleMechanics::MakeCrashMaterial(crashTankMaterial.get()); }

void DestroyJeep::HitByBullet(const eng::RaycastHit& hit, int /*damage*/) {
    if (isHit) return;
    isHit = true;
    eng::GameObject* go = gameObject();
    // The root's shape goes at the end of the frame: callers still hold the struck shape.
    const std::vector<eng::GameObject*> parts = VehicleMechanics::BurnParts(go, crashMat, crashTankMaterial.get());
    VehicleMechanics::BoomEffect(transform()->position(), transform()->parent(), true);
    // Disabled at once because Destroy takes effect later; until then the old box would collide
    // with the new ones.
    if (auto* box = go->GetComponent<eng::BoxCollider>()) {
        box->SetEnabled(false);
        eng::Object::Destroy(box);
    }
    // With one tank or none left in the list each piece weighs 1030, otherwise 330.
    const float mass = GameManager::tanks.size() < 2 ? 1030.0f : 330.0f;
    for (eng::GameObject* part : parts) {
        // The root can still report its dying box here, so it gets a new one without that test.
        if (part == go || !part->GetComponent<eng::BoxCollider>()) part->AddComponent<eng::BoxCollider>();
        auto* rb = part->GetComponent<eng::Rigidbody>();
        if (!rb) rb = part->AddComponent<eng::Rigidbody>();
        rb->SetMass(mass);
        rb->SetDrag(0.5f);
    }
    StartCoroutine(Throw(hit.point));
}

eng::Routine DestroyJeep::Throw(eng::Vector3 centre) {
    // The blast waits for a physics step, by which time HitByBullet has given each part its body.
    co_await eng::WaitForFixedUpdate();
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) bodies.emplace_back(rb);
    VehicleMechanics::Explode(bodies, kForce, centre, kRadius, 0);
    std::vector<eng::Ref<eng::GameObject>> parts;
    // The pieces are listed before any is moved, since SetParent below changes the hierarchy being
    // searched.
    for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true))
        parts.emplace_back(r->gameObject());
    const float now = eng::Time::time();
    for (const auto& part : parts) {
        if (!part) continue;
        LevelContainer::partsList.push_back(BrokenPart{part, now});
        if (LevelContainer::Instance && LevelContainer::Instance->partsContainer)
            part->transform()->SetParent(LevelContainer::Instance->partsContainer->transform());
    }
}

}  // namespace tg
