#pragma once
// The victory screen of an ordinary won level: the level number, the reward of
// 125 coins and one button that claims it and leaves for the next level.
#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tg {

class WinStandart : public eng::Component {
    TG_COMPONENT(WinStandart)
public:
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> rewardText;
    eng::Ref<eng::Button> nextButton;
    eng::Ref<eng::GameObject> moneyStart;
    eng::Ref<eng::GameObject> moneyEnd;

    void OnEnable() override;
    void Start() override;

    void NextButton();

    bool ClaimStarted() const { return claimStarted_; }

private:
    bool claimStarted_ = false;
};

}  // namespace tg
