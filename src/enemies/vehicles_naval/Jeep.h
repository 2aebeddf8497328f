#pragma once
// The jeep.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Jeep : public eng::Component {
    TG_COMPONENT(Jeep)
public:
    enum class JeepStates { Idle = 0, IdleMoving = 1, Action = 2, ActionMoving = 3, Wait = 4, Stop = 5, Dead = 6 };

    // Set in the scene data for jeeps that attack along waypoints: the gunner's
    // repeat bursts then wait until the jeep stands.
    bool shootAtPoints = false;
    JeepStates jeepState = JeepStates::Idle;
    bool ShootAtPoints() const { return shootAtPoints; }
    JeepStates JeepState() const { return jeepState; }

    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
