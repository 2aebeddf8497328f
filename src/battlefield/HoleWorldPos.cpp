/*
 * Copies the two marker positions into the shared material each frame, so moving a marker moves
 * its hole. Start must find a renderer on the same object; without one, or without a material,
 * Update does nothing.
 */
#include "battlefield/HoleWorldPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(HoleWorldPos, k) {
    k.Field("myRenderer", &HoleWorldPos::myRenderer);
    k.Field("_hole1Pos", &HoleWorldPos::_hole1Pos);
    k.Field("_hole2Pos", &HoleWorldPos::_hole2Pos);
}

void HoleWorldPos::Start() {
    // Replaces whatever renderer the scene data had put in this field.
    myRenderer = GetComponent<eng::Renderer>();
    materialProperty = eng::MaterialPropertyBlock();
    if (!myRenderer)
        eng::Log::Warning("HoleWorldPos on '" + gameObject()->name() + "' has no renderer; no holes are fed");
}

void HoleWorldPos::Update() {
    const auto material = myRenderer ? myRenderer->sharedMaterial() : nullptr;
    if (!material) return;
    auto feed = [&](const char* prop, const eng::Ref<eng::Transform>& marker) {
        // An unset marker writes nothing, so the material keeps the last value it had for that
        // hole.
        if (!marker) return;
        const eng::Vector3 p = marker->position();
        material->SetVector(prop, {p.x, p.y, p.z, 0});
    };
    feed("_positionsHole1", _hole1Pos);
    feed("_positionsHole2", _hole2Pos);
}

}  // namespace tg
