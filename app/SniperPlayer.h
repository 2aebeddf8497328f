#pragma once
// The headless player of the sniper mode. Like the tank player it looks at the
// screen and answers only with touches: it accepts the privacy window, drags the
// crosshair onto the contract target and then the bandits (holding the finger while
// the hands fire), shoots a trap that holds a bandit, keeps civilians off its line
// of fire, claims the reward and goes on, and restarts after a loss.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace tg {
class CameraControllFps;
}  // namespace tg

namespace app {

class SniperPlayer {
public:
    // A player that never shoots the contract target (it gets away).
    bool spareTarget = false;

    // Looks at the frame that just ran and queues the touches for the next one.
    void Act(double realDelta);

    int restarts() const { return restarts_; }
    int claims() const { return claims_; }
    // The last tap, for the trace; empty once read.
    std::string TakeTap();

private:
    bool AtWindows();
    void InLevel();
    // Where to aim now: a world point and the object it belongs to, or null.
    eng::GameObject* Aim(eng::Vector3& point);
    bool CivilianOnLine() const;
    bool Blocked(tg::CameraControllFps* fps) const;
    void Press(eng::Vector2 at);
    void Release();
    void TapButton(eng::Button* button, const char* what);

    double now_ = 0;
    double nextTap_ = 0;
    bool holding_ = false;
    eng::Vector2 finger_;
    bool nextTapped_ = false;
    const void* scene_ = nullptr;               // compared only
    const eng::GameObject* aimedAt_ = nullptr;  // compared only
    bool aimHead_ = true;  // head or chest, drawn for each new person aimed at
    std::vector<const eng::GameObject*> passedOver_;  // walled off; compared only
    int restarts_ = 0;
    int claims_ = 0;
    std::string tap_;
};

}  // namespace app
