#pragma once
// The landing boat: drives to its landing point and puts its troops ashore;
// those still aboard when it is sunk die with it.
#include <memory>
#include <vector>

#include "enemies/vehicles_naval/BoatMovement.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "hero/IExplosion.h"

namespace tg {

class BoatDesant : public eng::Component, public IExplosion {
    TG_COMPONENT(BoatDesant)
public:
    using BoatStates = BoatMovement::BoatStates;
    using BoatIdleLogic = BoatMovement::BoatIdleLogic;
    using NextPointType = BoatMovement::NextPointType;

    struct Parts {
        std::shared_ptr<eng::Material> crashJeepMaterial;
        std::vector<eng::Ref<eng::GameObject>> soldiers;  // aboard; emptied at the landing
        eng::Ref<eng::GameObject> soldierSitting;
        std::vector<eng::Ref<eng::GameObject>> colliders;
        eng::Ref<eng::GameObject> healthBar;
    };

    BoatMovement boat;
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed
    Parts parts;
    bool isDesantSend = false;

    bool IsDead() const { return boat.IsDead(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void FirstShoot();
    void LateStart();
    void StopShoot();
    // Drives again after the defeat screen's continue.
    void ContinueShoot();
    void HitByBullet(const eng::RaycastHit& hit, int damage) override;

private:
    void Landing();
    void Wreck(const eng::RaycastHit& hit);
};

}  // namespace tg
