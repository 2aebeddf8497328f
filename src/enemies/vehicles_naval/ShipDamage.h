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
    // The container itself, then its active descendants depth first; empty without one.
    static std::vector<eng::GameObject*> BoomPoints(eng::GameObject* container);
    // After which explosion (0-based) the kill report follows: the one `fromEnd`
    // before the end; with fewer points the last, so the report always comes.
    static int ReportAfter(int points, int fromEnd) { return points < fromEnd ? points - 1 : points - fromEnd; }

    // The part falls off as debris under the level's parts container; a part with
    // no rigid body gets one of `mass` and a push of `power` from `from` at the
    // frame's end.
    static void BreakOff(eng::Component* owner, eng::GameObject* part, float power, const eng::Vector3& from,
                         float mass = 20);
    // The part leaves the ship and is cut into fragments.
    static void Fracture(eng::GameObject* part);

    // The chain: for each point `explode(index, point)`, a shake, a wait of `step`;
    // `report` after the wait of explosion `reportAfter`.
    static eng::Routine Chain(std::vector<eng::Ref<eng::GameObject>> points, float step, int reportAfter,
                              std::function<void(int, eng::GameObject*)> explode, std::function<void()> report);

    // The big ships' braking toward a waiting or stop point, one step of t with
    // the measure m (0.6 x top speed + the squared distance): the measure never
    // rises until `lastDistance` is reset to 99. True when the ship halts.
    static bool Brake(float m, float t, float maxSpeed, float acceleration, float& speed, float& lastDistance,
                      float& slowDownDistance);

private:
    static eng::Routine Push(eng::Ref<eng::GameObject> part, float power, eng::Vector3 from);
};

}  // namespace tg
