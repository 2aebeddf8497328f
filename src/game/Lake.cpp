/*
 * Freezes an animated lake into ordinary level scenery when its scene starts. Awake only prepares
 * the camera; Start then passes each skinned mesh through Bake, gives the two results their
 * colliders and destroys the lake's object. The baked objects are not children of the lake, so
 * they outlive it.
 */
#include "game/Lake.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/EnableDepthBuffer.h"
#include "game/LevelContainer.h"
#include "game/Water.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(Lake, k) {
    k.Field("water", &Lake::water);
    k.Field("land", &Lake::land);
    k.Field("cam", &Lake::cam);
}

void Lake::Awake() {
    if (!cam) cam = eng::Camera::main();
    if (!cam) {
        eng::Log::Warning("Lake on '" + gameObject()->name() + "': no main camera; the water gets no depth texture");
        return;
    }
    auto* depth = cam->gameObject()->AddComponent<EnableDepthBuffer>();
    depth->isAddByWater = true;
}

eng::GameObject* Lake::Bake(const eng::SkinnedMeshRenderer& source, const char* name, const char* layer) {
    eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->SetLayer(eng::LayerMask::NameToLayer(layer));
    const eng::Transform* from = source.transform();
    // Only position and rotation are copied; the new object's scale is not set here.
    go->transform()->SetPositionAndRotation(from->position(), from->rotation());
    auto* renderer = go->AddComponent<eng::MeshRenderer>();
    renderer->shadowCastingMode = source.shadowCastingMode;
    renderer->receiveShadows = source.receiveShadows;
    renderer->SetSharedMaterials(source.sharedMaterials());
    auto mesh = std::make_shared<eng::Mesh>();
    source.BakeMesh(*mesh);
    go->AddComponent<eng::MeshFilter>()->SetMesh(mesh);
    return go;
}

void Lake::Start() {
    // Both meshes are checked before either is baked, so an incomplete lake never leaves just one
    // half behind.
    if (!land || !water) {
        eng::Log::Warning("Lake on '" + gameObject()->name() + "': land or water mesh not set; the lake stays as it is");
        return;
    }
    eng::GameObject* landObj = Bake(*land, "Land", "Ground");
    eng::GameObject* waterObj = Bake(*water, "Water", "Ground");

    const eng::Bounds fit = waterObj->GetComponent<eng::MeshFilter>()->sharedMesh->bounds();
    auto* box = waterObj->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // A mesh 2 deep along z gives a box 12 deep centred at -5, so it spans -11 to 1. The z centre
    // is fixed: the mesh's own z centre has no effect.
    box->SetSize(fit.size() + eng::Vector3(0, 0, kWaterDepthExtra));
    box->SetCenter(eng::Vector3(fit.center.x, fit.center.y, kWaterCentreZ));
    waterObj->AddComponent<Water>();

    auto* landCollider = landObj->AddComponent<eng::MeshCollider>();
    landCollider->SetMesh(landObj->GetComponent<eng::MeshFilter>()->sharedMesh);
    // Goes last, since Bake reads pose, materials and shadow settings from the source renderers.
    eng::Object::Destroy(gameObject());
}

}  // namespace tg
