#pragma once
// The panel every level scene opens with: the selected tank on the preview
// platform, the carousel's select buttons, the unlock of an ad-locked tank, and
// Play, which confirms the selected tank and reports the level's start; play
// itself begins with the first press of fire. Usable buttons pulse for attention.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg {

class Lobby : public eng::Component {
    TG_COMPONENT(Lobby)
public:
    eng::Ref<eng::Button> rightSelectButton;
    eng::Ref<eng::Button> leftSelectButton;
    eng::Ref<eng::Button> playButton;
    eng::Ref<eng::Button> adsButton;
    eng::Ref<eng::Text> tankNumber;  // its parent moves up while the ad button shows
    eng::Ref<eng::Button> healthIncrement;
    eng::Ref<eng::Button> damageIncrement;
    eng::Ref<eng::Button> reloadIncrement;

    float lastIncrTweenTime = 3;
    float lastAdsGetTweenTime = 3;
    float incrScale = 1.05f;
    float incrTime = 3;
    float incrTweenTime = 0.3f;
    float incrAdsTime = 1;
    float incrAlpha = 0.5f;

    void OnEnable() override;
    void Update() override;

    void Play();
    void RightButton();
    void LeftButton();
    void UnBlockSelectButtons();
    void ShowAdsButton();
    void HideAdsButton();
    void ShowAdsToGetTank();

private:
    void Step(bool right);
    // The upgrade button at index 0..2 (health, damage, reload) when interactable.
    eng::Button* Upgrade(int index) const;
    int NextUpgrade(int after) const;
    void PulseUpgrade(int index);
    void EndUpgradeCycle();
    eng::Routine PlaySequence();
};

}  // namespace tg
