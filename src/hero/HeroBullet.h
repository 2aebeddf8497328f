#pragma once
// The hero tank's projectile: every shell, rocket, fireball and laser bolt. It
// moves on physics steps, sweeps its path and, at the first thing it does not fly
// through, shakes the camera, finds the one thing that takes the direct damage
// and deals half damage around the impact.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "hero/HeroTanks.h"

namespace eng {
class DemolitionRigid;
class FractureOptions;
class GameObject;
}  // namespace eng

namespace tg {

class EnemyTank;

class HeroBullet : public eng::Component {
    TG_COMPONENT(HeroBullet)
public:
    static constexpr float kSweepRadius = 0.2f;
    static constexpr float kLifeTime = 7;

    bool isStart = false;
    float Speed = 100;
    eng::Vector3 CameraDirection;  // set by the fire control before the first frame
    eng::Ref<eng::Rigidbody> _rb;
    int layerMask = 0;
    std::shared_ptr<eng::Material> lineMat;  // laser only
    float amplitude = 1;
    float freq = 1;
    float p1 = 0, p2 = 0, p3 = 0;
    float lifeTime = 0;
    float explosionRadius = 2;
    int damage = 0;

    // Unused set-ups kept for the scene data that may name them.
    void setVector(eng::GameObject* target);
    void setVector(eng::Vector3 target, eng::Vector3 direction);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ShowTrail();
    void HideLaser();

    void ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& hit, eng::Vector3 point,
                   eng::Vector3 direction);
    static void UpdateFragmentCrushMaterial(eng::FractureOptions* options);

private:
    HeroTanks::HeroBulletTypes BulletType() const;
    void Impact(const eng::RaycastHit& hit);
    void Dispatch(const eng::RaycastHit& hit);
    void ImpactEffect(const eng::RaycastHit& hit);
    void TweenEmission(float from, float to, float duration);

    std::vector<EnemyTank*> tanks_;  // tanks damaged by this impact
    bool demolitionUsed_ = false;
    eng::Ref<eng::GameObject> _target;
    eng::Vector3 _targetForEffect;
};

}  // namespace tg
