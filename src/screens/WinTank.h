#pragma once
// The victory screen of the fill-box levels: the level's fill-box tank on the
// preview platform, free on level 3, else for a rewarded advertisement (above
// the last fill-box level the advertisement pays coins instead). A player who
// continues finds the tank ad-locked in the lobby's carousel. Every way out
// pays the level reward through one claim sequence.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg {

class HeroTanks;

class WinTank : public eng::Component {
    TG_COMPONENT(WinTank)
public:
    static constexpr int kFreeTankLevel = 3;
    static constexpr int kLastTankLevel = 204;
    static constexpr float kContinueDelay = 2.8f;
    static constexpr const char* kTankPlacement = "ad_get_fill_box_tank";
    static constexpr const char* kCoinsPlacement = "ad_get_fill_box_coins";

    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> rewardText;
    eng::Ref<eng::Button> getButton;
    eng::Ref<eng::Button> unlockButton;  // children 0 and 1 hold texts
    eng::Ref<eng::GameObject> continueButton;
    eng::Ref<eng::GameObject> perks;
    eng::Ref<eng::GameObject> coin;
    eng::Ref<eng::GameObject> moneyStart;
    eng::Ref<eng::GameObject> moneyEnd;

    bool found = false;

    void OnEnable() override;
    void Start() override;

    void GetTankFromFillBox();
    void CloseFillBoxLoseIt();
    void AddTankToNeedToWatchList();

    // The first catalogue tank whose fill-box level is the global level.
    static HeroTanks* FindFillBoxTank();

    bool ClaimStarted() const { return claimStarted_; }

private:
    enum class End { Free, Advertisement, Continue };

    void HandOut(HeroTanks& tank, const char* unlockType);
    void LockButtons();
    void HideButtons();
    void SetContinueInteractable(bool on);
    void Claim(End end, int amount);

    bool claimStarted_ = false;
};

}  // namespace tg
