#pragma once
// Damage from the hero's shells and blasts. Implementers ignore a second hit at
// the game time of the last hit they took: one physics step may offer a unit the
// same damage more than once (several colliders, splash and direct entries).
#include "engine/physics/RaycastHit.h"

namespace tg {

class IExplosion {
public:
    virtual ~IExplosion();
    // The record may hold only a point (blasts and splashes pass such records).
    virtual void HitByBullet(const eng::RaycastHit& hit, int damage) = 0;
};

}  // namespace tg
