#pragma once
// A headless player. It plays only as a person would: it looks at what the
// screen shows (screens, buttons, the camera's view of the enemies) and answers
// with touches through the input layer. Its choices draw on the seeded random
// service, so a seed repeats a run.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace eng {
class Button;
}  // namespace eng

namespace app {

class Player {
public:
    // What the player answers a defeat with; by default a seeded coin flip each time.
    enum class DefeatAnswer { Either, ContinueForAnAd, Restart };
    DefeatAnswer defeatAnswer = DefeatAnswer::Either;

    // Looks at the frame that just ran and queues the touches for the next one.
    void Act(double realDelta);

    int shots() const { return shots_; }
    int continues() const { return continues_; }
    int restarts() const { return restarts_; }
    int ratings() const { return ratings_; }

private:
    void AtConsent();
    void InLevel();
    bool AtLobby();
    void Aim(eng::GameObject* target);
    eng::GameObject* Target() const;
    void AtRateWindow(eng::GameObject* window);
    void AtVictory();
    void AtDefeat();
    void TapButton(eng::Button* button);
    eng::Vector2 FireCentre() const;
    void ReleaseFinger();

    double now_ = 0;            // real seconds of the player's own frames
    double nextAction_ = 0;     // no new touch before this
    bool holding_ = false;
    double holdStart_ = 0;
    double steadySince_ = -1;   // aim within tolerance since
    eng::Vector2 finger_;
    float aimLift_ = 0;         // where on the target this shot aims, drawn per shot
    int passOver_ = 0;          // enemies passed over after aims that did not settle
    int rating_ = -1;           // stars this player gives the rate-us window, 0 closes it
    int lobbyChoice_ = 0;       // 0 undecided, 1 Play first, 2 straight to fire
    int defeatChoice_ = 0;      // 0 undecided, 1 continue for an ad, 2 wait for restart
    bool wasLose_ = false;
    int shots_ = 0;
    int continues_ = 0;
    int restarts_ = 0;
    int ratings_ = 0;
    const eng::GameObject* tracked_ = nullptr;  // the target whose motion is being measured
    eng::Vector3 trackedAt_, trackedVelocity_;
    double trackedTime_ = 0;
};

}  // namespace app
