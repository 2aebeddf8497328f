#pragma once
// The game's side of the demolition and fracture layers, subscribed once per
// world: a part learns its house when it is created, a part that goes into
// simulated physics breaks into fragments (with the house's shake and sound),
// and fragments of an object with fracture options take their tag, mass, late
// push and dust.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace eng {
class DemolitionRigid;
}

namespace tg {

class House;

class DemolitionHooks : public eng::WorldService {
public:
    // Kept in DemolitionRigid::userData.
    struct PartData {
        eng::Vector4 colorUV{0.1f, 0.38f, 0.11f, 0.381f};
        eng::Ref<House> house;
    };

    // Subscribes the hooks in the current world; later calls do nothing.
    static void Install();

    // The part's data; the default when it has none.
    static PartData DataOf(const eng::DemolitionRigid* rigid);
    // The house rig's shake for a part coming down.
    static void ShakeHouse();

    static constexpr float kLateRadius = 3;
    static constexpr float kLateUpwards = 0.2f;

private:
    bool installed_ = false;
};

}  // namespace tg
