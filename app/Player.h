#pragma once
// A headless player. It plays only as a person would: it looks at what the
// screen shows (screens, buttons, the camera's view of the enemies) and answers
// with touches through the input layer. Its choices draw on the seeded random
// service, so a seed repeats a run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Button;
}  // namespace eng

namespace tg {
class Lobby;
class Shop;
}  // namespace tg

namespace app {

// One kind of enemy the player shoots at: where the game lists them, whether one
// still fights, where on it to aim and a few words on what it is doing (for the
// report of a level that does not end). A new kind is one more row in Player.cpp.
struct TargetKind {
    const char* name;
    std::vector<eng::Ref<eng::GameObject>>* list;
    bool (*alive)(eng::GameObject*);
    eng::Vector3 (*aimPoint)(eng::GameObject*, float lift);
    std::string (*describe)(eng::GameObject*);
    bool (*waiting)(eng::GameObject*) = nullptr;  // not worth a shell yet: taken last
};

struct Target {
    const TargetKind* kind = nullptr;
    eng::GameObject* go = nullptr;
};

class Player {
public:
    // Every living enemy of every kind, in the table's order.
    static std::vector<Target> LivingTargets();

    // What the player answers a defeat with; by default a seeded coin flip each time.
    enum class DefeatAnswer { Either, ContinueForAnAd, Restart };
    DefeatAnswer defeatAnswer = DefeatAnswer::Either;

    // Looks at the frame that just ran and queues the touches for the next one.
    void Act(double realDelta);

    int shots() const { return shots_; }
    int continues() const { return continues_; }
    int restarts() const { return restarts_; }
    int ratings() const { return ratings_; }
    // What the player tapped since the last call, in words, for the trace.
    std::vector<std::string> TakeTaps() { return std::exchange(taps_, {}); }
    // What the player last did or waits for, and whom it aimed at (for stall reports).
    const char* lastAction() const { return lastAction_; }
    eng::GameObject* lastTarget() const { return lastTarget_.get(); }
    const char* lastTargetKind() const { return lastTargetKind_; }

private:
    void AtConsent();
    void InLevel();
    bool AtLobby();
    bool AtLobbyCarouselAndShop(tg::Lobby* panel);
    bool AtShop(tg::Shop* shop);
    void TapNamed(eng::Button* button, const char* name);
    void Aim(const Target& target);
    Target Choose() const;
    eng::GameObject* BarrelByATank() const;
    eng::Vector3 VehicleAim(const Target& target, const eng::Vector3& eye);
    void AtRateWindow(eng::GameObject* window);
    void AtVictory();
    void AtBonusVictory(eng::GameObject* screen);
    void AtNewTankVictory(eng::GameObject* screen);
    bool AtSettingsOnce();
    void AtConsentWindow(eng::GameObject* window);
    void AtDefeat();
    void TapButton(eng::Button* button);
    eng::Vector2 FireCentre() const;
    void ReleaseFinger();
    eng::Vector3 SoldierAim(eng::GameObject* soldier, const eng::Vector3& eye);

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
    int victoryChoice_ = 0;     // bonus: 1 plain, 2..5 the zone to catch; new tank: 1 unlock, 2 continue
    bool adTried_ = false;      // one advertisement per victory screen
    int levelsStarted_ = 0;
    int settingsAtLevel_ = 0;   // the level of this run whose play starts with a look at the settings
    int settingsStep_ = 0;      // 0 not yet, 1 panel asked for, 2 done
    int lastState_ = -1;
    std::vector<std::string> taps_;
    // The lobby's carousel and the shop, once per lobby shown.
    uint64_t lobbySeen_ = 0;
    int lobbySteps_ = 0;        // carousel steps still to take
    int shopChoice_ = 0;        // 0 undecided, 1 open the shop, 2 leave it
    bool shopOpened_ = false;
    int shopsOpened_ = 0;       // in this run
    int shopSteps_ = 0;
    bool shopDone_ = false;     // bought, unlocked or looked round: leave
    // The flyer the finger follows and its bearing from the eye at the last frame.
    eng::Ref<eng::GameObject> followed_;
    float followYaw_ = 0, followPitch_ = 0;
    // The soldier last aimed at, where and when he was seen, and his walk.
    eng::Ref<eng::GameObject> watched_;
    eng::Vector3 watchedPosition_;
    double watchedAt_ = -1;
    eng::Vector3 watchedVelocity_;
    const char* lastAction_ = "none";
    eng::Ref<eng::GameObject> lastTarget_;
    const char* lastTargetKind_ = "";
    eng::Ref<eng::GameObject> barrel_;  // this shot's barrel, when it aims at one
    // The vehicle whose motion is being measured for the lead.
    eng::Ref<eng::GameObject> tracked_;
    eng::Vector3 trackedAt_, trackedVelocity_;
    double trackedTime_ = 0;
};

}  // namespace app
