#pragma once
// The defeat screen: a rewarded continue, a 6 s countdown with a draining ring
// (the small restart appears with 3 s left) and a restart that credits a share
// of the level reward for the enemies killed.
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {

class DefeatUI : public eng::Component {
    TG_COMPONENT(DefeatUI)
public:
    eng::Ref<eng::Button> contButton;
    eng::Ref<eng::Button> contButtonBig;
    eng::Ref<eng::Button> resetSmallButton;
    eng::Ref<eng::GameObject> rewardMoney;
    eng::Ref<eng::Text> moneyText;
    eng::Ref<eng::Text> countDownText;  // its parent's child 0 carries the ring image
    eng::Ref<eng::Text> mainMoneyText;

    float timer = 6.0f;
    float startTime = 0.0f;
    int rewardValue = 0;
    eng::Ref<eng::Image> circleTimer;

    void OnEnable() override;
    void Update() override;

    void WatchAdsAndContinue();
    void Restart();
    void BlockButtons();

    // The level reward scaled by the share of enemies killed; 0 with no enemy registered.
    static int PartialReward(int reward, int maxEnemies, int killed);
    // True once the restart has begun crediting: nothing on this screen acts after that.
    bool ClaimStarted() const { return claimStarted_; }

private:
    void OnContinueResult(uint64_t request, bool result);

    bool claimStarted_ = false;
    uint64_t request_ = 0;  // the showing's advertisement request; older results are stale
};

}  // namespace tg
