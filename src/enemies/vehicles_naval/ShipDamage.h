#pragma once
// What the big ships share when they are hit and when they go down: parts that
// break off or fracture, and the chain of explosions over their boom points
// with the kill report near its end.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace tg {

class ShipDamage {
public:
    static constexpr float kChainStep = 0.7f;  // seconds between two explosions of the chain

    // The container itself, then its active descendants depth first; empty without one.
    static std::vector<eng::GameObject*> BoomPoints(eng::GameObject* container);
    // After which explosion (0-based) the kill report follows: the one before the
    // last; with fewer than two points the last, so the report always comes.
    static int ReportAfter(int points) { return points < 2 ? points - 1 : points - 2; }

    // The part falls off as debris under the level's parts container; a part with
    // no rigid body gets one of mass 20 and a push of `power` from `from` at the
    // frame's end.
    static void BreakOff(eng::Component* owner, eng::GameObject* part, float power, const eng::Vector3& from);
    // The part leaves the ship and is cut into fragments.
    static void Fracture(eng::GameObject* part);

    // The chain: for each point `explode(point)`, a shake, a 0.7 s wait; `report`
    // after the wait that ReportAfter names.
    static eng::Routine Chain(std::vector<eng::Ref<eng::GameObject>> points, std::function<void(eng::GameObject*)> explode,
                              std::function<void()> report);

private:
    static eng::Routine Push(eng::Ref<eng::GameObject> part, float power, eng::Vector3 from);
};

}  // namespace tg
