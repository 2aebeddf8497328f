#pragma once
// A parked jeep as scenery: no enemy and no health. Its first hit burns it and
// throws its parts apart; later hits do nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class DestroyJeep : public eng::Component, public IExplosion {
    TG_COMPONENT(DestroyJeep)
public:
    static constexpr float kForce = 400;
    static constexpr float kRadius = 2;

    std::shared_ptr<eng::Material> crashTankMaterial;
    std::shared_ptr<eng::Material> crashMat;
    bool isHit = false;

    void Start() override;
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

private:
    eng::Routine Throw(eng::Vector3 centre);
};

}  // namespace tg
