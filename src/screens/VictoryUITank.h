#pragma once
// The victory screen of the bonus levels: "IS ENOUGH" takes the plain reward of
// 125, the advertisement button multiplies it by 2 to 5 for a rewarded
// advertisement, by where the swinging arrow points at the press. Either way
// one claim sequence pays and leaves; once it has started nothing on the
// screen (a button made live again, a late result) claims again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace tg {

class VictoryUITank : public eng::Component {
    TG_COMPONENT(VictoryUITank)
public:
    static constexpr float kArrowFrom = 90.0f;
    static constexpr float kArrowTo = -90.0f;
    static constexpr float kArrowSwing = 0.5f;
    static constexpr float kEnoughDelay = 2.0f;
    static constexpr float kUnblockDelay = 1.0f;
    static constexpr const char* kPlacement = "get_x_win_reward";

    // The multiplier of the zone that holds the arrow angle; 0 on a zone bound or outside.
    static int ZoneMultiplier(float angle);

    eng::Ref<eng::GameObject> winText;
    eng::Ref<eng::Text> rewardText;
    eng::Ref<eng::Text> moneyText;
    eng::Ref<eng::GameObject> arrowContainer;
    eng::Ref<eng::GameObject> adsButton;  // child 3: shown while no advertisement is ready
    eng::Ref<eng::Text> moneyOnAdsButton;
    eng::Ref<eng::GameObject> enoughButton;  // child 0 holds its text
    eng::Ref<eng::GameObject> coinStartPoint;
    eng::Ref<eng::GameObject> coinStartPointAds;
    eng::Ref<eng::GameObject> coinCollectPoint;

    eng::Tween arrowId;
    float arrowAngle = 0;
    bool adsWatch = false;
    bool isRewardOk = false;
    int multipliyer = 1;
    bool checkAds = false;

    void OnEnable() override;
    void Update() override;

    void GetMoreMoneyAds();
    void ClaimMoney();
    void UnblockEnoughButton();

    bool ClaimStarted() const { return claimStarted_; }

private:
    void StartArrow();
    void SetAdsButton(bool live);
    void SetEnoughInteractable(bool on);
    void Claim(int amount);

    bool claimStarted_ = false;
};

}  // namespace tg
