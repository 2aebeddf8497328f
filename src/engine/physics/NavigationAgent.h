#pragma once
// Drives its object toward a destination over open ground, on physics steps: a
// straight line at `speed`, turning to face the way it goes at `angularSpeed`.
// There is no mesh of walkable areas; the destination is reached as given, at
// the object's own height. Switched off (disabled) it neither moves nor accepts
// a destination.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class NavigationAgent : public Component {
    TG_COMPONENT(NavigationAgent)
public:
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second
    float stoppingDistance = 0;  // arrival this close to the destination

    // Starts a path to `target`; false (nothing changes) while switched off.
    bool SetDestination(const Vector3& target);
    // Halts on the spot; the path is dropped.
    void Stop();
    bool hasPath() const { return hasPath_; }
    // The path's end, or the object's own position while there is no path.
    Vector3 destination() const;
    // World velocity of the last step; zero while standing.
    Vector3 velocity() const { return velocity_; }
    float remainingDistance() const;

    void FixedUpdate() override;
    void OnDisable() override;

private:
    Vector3 target_;
    Vector3 velocity_;
    bool hasPath_ = false;
};

}  // namespace eng
