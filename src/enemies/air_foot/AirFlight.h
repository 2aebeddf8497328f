#pragma once
// The flight both flying units share: route tracking, braking into wait and stop
// points, steering, banking, the hover wobble and the turn toward the hero. The
// aircraft and the jet-pack trooper differ only in the settings below.
#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <vector>

namespace eng {
class AudioSource;
}

namespace tg {

enum class AirStates { Idle = 0, IdleMoving = 1, Action = 2, ActionVertical = 3, ActionMoving = 4, Wait = 5, Stop = 6, Dead = 7 };

class AirFlight {
public:
    struct Settings {
        float rotationSpeed = 0.25f;  // turn rate factor of heading and travel direction
        float subTurnFactor = 3;      // the sub container's turn toward the hero, per second
        bool worldWobble = false;     // wobble about the unit's origin in world space, in every state
    };

    Settings settings;
    RouteProgressTracker tracker;
    WaypointBraking braking;
    AirStates state = AirStates::Idle;
    eng::Ref<eng::Transform> aircraftContainer, aircraftContainerSub;
    eng::Vector3 moveDirection;
    eng::Vector3 randomPoint, randomDirection;

    static bool Tracks(AirStates s) {
        return s == AirStates::IdleMoving || s == AirStates::ActionVertical || s == AirStates::ActionMoving ||
               s == AirStates::Wait;
    }
    static bool OnRoute(AirStates s) {
        return s == AirStates::IdleMoving || s == AirStates::ActionMoving || s == AirStates::Wait;
    }

    // At the first frame: standing at the idle speed's ceiling, the route target (made
    // when the scene gave none), progress at 0, the containers (child 0, its child 0)
    // and the travel direction.
    void Setup(eng::Transform* unit, float idleSpeed);
    // Every frame: the route progress tracker in the states that follow a route.
    void TrackFrame(const eng::Transform& unit, float dt);
    void UpdateNextPointInfo() { braking.UpdateNextPointInfo(tracker, state == AirStates::Wait); }
    // The attack switch: under way again, by a vertical take-off first when asked (it
    // ends in a new alarm), at the attack speed on the attack circuit (progress back to
    // 0 when asked and the circuits differ), the next waypoint unless standing. True
    // when the unit is alarmed now, that is without the take-off.
    bool StartAttack(bool verticalTakeOff, float attackSpeed, WaypointCircuit* idle, WaypointCircuit* attack,
                     bool resetWhenDifferent);

    // One vertical take-off step; true once the route target's height is reached.
    bool VerticalStep(eng::Transform* unit, float dt);
    // The states and braking of a physics step; true when the unit stands and skips
    // the rest of its step.
    bool StateStep(eng::Transform* unit, bool idleWayPoints, WaypointCircuit* circuitIdle, float dt, float now);
    // Steering along the route while not standing.
    void Steer(eng::Transform* unit, float dt);
    // Leaving a wait point after its time; true when the unit left it alarmed.
    bool LeaveStop(bool alarmed, float waitTime, float waitOnPointTime, float now);
    // Banking into turns and pitching with speed (not during a vertical take-off).
    void Bank(const eng::Transform* unit, float dt);
    // The hover wobble: the container drifts toward a random point, a new one each time it is near.
    void Wobble(const eng::Transform* unit, float dt);
    // The container's local position eased back to its origin.
    void Recentre(float dt);
    // The sub container turns toward `at`; only its local yaw is kept.
    void TurnSubToward(const eng::Vector3& at, float dt);

    static constexpr const char* kShootFlash = "Vfx/HelicopterShoot";

    // The pieces of shooting and bursting both flyers share.
    // A bullet from `muzzle` toward `aim` fired by `unit`, with its muzzle flash at `flashScale`.
    static void ShootBullet(eng::GameObject* unit, const char* bullet, eng::Transform* muzzle, const eng::Transform* aim,
                            float flashScale);
    // The next muzzle of `points` in turn.
    static void NextMuzzle(const std::vector<eng::Ref<eng::GameObject>>& points, int& id, eng::Ref<eng::GameObject>& muzzle);
    // The engine loop started at a random point of its clip; null without a sound catalogue.
    static eng::AudioSource* StartEngine(eng::GameObject* unit, int soundKind);
    // An explosion effect at `at` (no rotation) scaled by `scale`, removed after 7 s.
    static void Burst(const char* path, const eng::Vector3& at, float scale, eng::Transform* parent);

    // A signed angle in (-180, 180].
    static float WrapAngle(float a);
};

}  // namespace tg
