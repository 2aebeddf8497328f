#pragma once
// The tank shop over the lobby: the same carousel on the preview platform, the
// tank counter, arrows towards tanks worth a look, the perk strip, and the unlock
// buttons (a rewarded advertisement, or coins). Leaving confirms the selection,
// or reverts it while the selected tank is still locked.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg {

class Shop : public eng::Component {
    TG_COMPONENT(Shop)
public:
    eng::Ref<eng::Button> rightSelectButton;
    eng::Ref<eng::Button> leftSelectButton;
    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::Button> adsButton;
    eng::Ref<eng::Button> moneyButton;  // child 0 holds the price text
    eng::Ref<eng::GameObject> attentionLeft;
    eng::Ref<eng::GameObject> attentionRight;
    eng::Ref<eng::Text> tankNumber;
    eng::Ref<eng::GameObject> perkContainer;

    float lastAdsGetTweenTime = 3;
    float incrAdsTime = 1;
    float incrAlpha = 0.5f;

    void OnEnable() override;
    void Update() override;

    void UpdateLobbyStats();
    void ShowAdsButton();
    void HideAdsButton();
    void ShowMoneyButton(bool isActive, int price);
    void HideMoneyButton();

    void RightButton();
    void LeftButton();
    void UnBlockSelectButtons();
    void ShowAdsToGetTank();
    void BuyTank();
    void Back();

private:
    void Step(bool right);
    eng::Routine BackSequence();
};

}  // namespace tg
