#pragma once
// Drones and helicopters.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class Aircraft : public eng::Component {
    TG_COMPONENT(Aircraft)
public:
    // Helicopter crew add themselves here at their first frame.
    std::vector<eng::Ref<eng::GameObject>> soldiersOnBoard;
    bool isDead = false;
    bool isOnShip = false;  // stands on a ship's deck until it takes off
    std::vector<eng::Ref<eng::GameObject>>& SoldiersOnBoard() { return soldiersOnBoard; }
    bool IsDead() const { return isDead; }

    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
