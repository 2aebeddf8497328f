#pragma once
// How an object breaks when it is handed to Fracture::FractureObject. The
// fracture layer reads the cross-section rectangle, the push, the fragment
// material and doNotHideObj; the remaining fields are the game's, carried here
// for the game's fragment hook (Fracture::onFragmentSetUp) and its impact code.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/math/Math.h"

namespace eng {

class FractureOptions : public Component {
    TG_COMPONENT(FractureOptions)
public:
    // The game marks an object it has handed over.
    bool isHit = false;
    // Texture rectangle (u0, v0, u1, v1) laid over every cut face.
    Vector4 crossSectionUV{0.0f, 0.0f, 1.0f, 1.0f};
    // Each fragment is pushed away from the object's centre with an impulse of
    // explosionForce; without it the fragments only keep the object's velocity.
    bool localForce = false;
    float explosionForce = 0.0f;
    Vector3 hitPoint;
    Vector3 direction;
    bool noForce = false;
    float mass = 0.0f;
    bool dust = false;
    bool centralExplosion = false;
    // The object itself stays as it is (otherwise it is switched off).
    bool doNotHideObj = false;
    int32_t partsNumber = 0;
    // What the fragments are drawn with; the object's own material when null.
    std::shared_ptr<Material> fragmentMaterial;
    std::shared_ptr<Material> CrushMaterial;
};

}  // namespace eng
