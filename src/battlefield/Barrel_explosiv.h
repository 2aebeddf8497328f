#pragma once
// The explosive barrel: ignited by a shot, a splash, a blast or another barrel,
// it blows up at once, hurts what stands around it, throws loose bodies, sets
// off its neighbours half a second later and goes 3 s after.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "hero/HeroTanks.h"

namespace eng {
class DemolitionRigid;
class FractureOptions;
}  // namespace eng

namespace tg {

class Barrel_explosiv : public eng::Component {
    TG_COMPONENT(Barrel_explosiv)
public:
    float radiusExplosiv = 3;
    float power = 150;
    float upWards = 3;
    float damageMultiplier = 1;
    bool _start = false;
    bool isInHelicopter = false;

    bool IsInHelicopter() const { return isInHelicopter; }
    void IsInHelicopter(bool v) { isInHelicopter = v; }

    // Ignites now; later calls do nothing.
    virtual void startExolosiv();
    void startExolosivTime(float delay);
    void Boom();
    void ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& hit, eng::Vector3 point, eng::Vector3 direction);
    static void UpdateFragmentCrushMaterial(eng::FractureOptions* options);

    // The blast's damage for a hero tank of that damage and bullet.
    static int BlastDamage(float heroTankMaxDamage, HeroTanks::HeroBulletTypes bullet, float multiplier);
    // Roll strength of the shake at that distance from the hero tank.
    static float RollPower(float distanceToHero);

    static constexpr float kChainDelay = 0.5f;
    static constexpr float kRemoveAfter = 3;
    static constexpr float kEffectSeconds = 7;
    static constexpr float kDeadSoldierRest = 0.1f;  // a body this freshly dead plays its own fall

private:
    eng::Routine IgniteLater(float delay);
};

}  // namespace tg
