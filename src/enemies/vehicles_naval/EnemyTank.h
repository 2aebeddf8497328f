#pragma once
// The enemy tank.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/RaycastHit.h"

namespace tg {

class EnemyTank : public eng::Component {
    TG_COMPONENT(EnemyTank)
public:
    enum class EnemyBulletTypes { Standart = 0, TwoShoots = 1, Fire = 2, Rocket = 3, Laser = 4 };
    bool boss = false;      // boss tanks fire on their own timer
    float lastFire = 0;     // game time of the last shot
    int health = 1000;

    // Tries one shot now; true when the tank took its turn. Aiming and firing
    // come with the tank's weapons; until then it never takes its turn.
    virtual bool Shoot();
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();

    // A hit by the hero: a shell, its splash (empty record) or the kill camera.
    // Armour, the tower rule and the wreck come with the tank's own work.
    virtual void Hit(int damage, const eng::RaycastHit& /*hit*/) { health -= damage; }
};

}  // namespace tg
