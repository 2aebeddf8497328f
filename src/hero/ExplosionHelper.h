#pragma once
// Area damage around a point. The hero shell's splash and the blasts that no
// shell caused (a jet-pack trooper's, for one) share the same per-collider steps;
// only their damage values, hit record, floating numbers and demolition impact
// differ.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace eng {
class DemolitionRigid;
class FractureOptions;
class GameObject;
}  // namespace eng

namespace tg {

class EnemyTank;

class ExplosionHelper {
public:
    struct Splash {
        eng::Vector3 centre;
        float radius = 0;
        eng::RaycastHit record;  // handed to the units
        int damage = 0;          // destructibles, IExplosion units and soldiers
        int tankDamage = 0;      // each enemy tank not yet hit by this impact
        bool floatingNumbers = false;
        eng::Vector3 numberPosition;               // where the numbers end up
        std::vector<EnemyTank*>* tanks = nullptr;  // tanks already hit; grows
        bool* demolitionUsed = nullptr;            // one demolition impact per impact
        std::function<void(eng::DemolitionRigid*)> demolitionImpact;
    };

    // Every collider within the radius, in query order, gets each step that applies.
    static void SplashDamage(const Splash& s);

    static void ExplosionHit(float exRadius, eng::Vector3 exPosition, int hitValue);
    static void ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& hit, eng::Vector3 exPosition);
    static void UpdateFragmentCrushMaterial(eng::FractureOptions* options);

    // The demolition impact of a shell or blast: colliders within radius of
    // queryCentre are knocked loose and the parts that may break are fractured
    // from hitPoint. `houseEffects` off leaves the house camera and the house's fall alone.
    static void DemolitionImpact(eng::DemolitionRigid* rigid, eng::Vector3 queryCentre, eng::Vector3 hitPoint,
                                 eng::Vector3 direction, float radius = 1, bool houseEffects = true);

    // A floating damage number made at `at`, moved to `to`.
    static void ShowHitText(int value, eng::Vector3 at, eng::Vector3 to);

    // The demolition part a collider belongs to: on its object, else on its body's.
    static eng::DemolitionRigid* RigidOf(eng::Collider* c);
};

}  // namespace tg
