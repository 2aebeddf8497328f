/*
 * Shows the level and the reward, then pays the reward on the one button press and leaves.
 * NextButton passes ClaimSequence::Begin, fills the parameters and starts the Run coroutine, which
 * gets its report as a callback.
 */
#include "screens/WinStandart.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "screens/ClaimSequence.h"

namespace tg {

TG_REGISTER_COMPONENT(WinStandart, k) {
    k.Field("levelText", &WinStandart::levelText);
    k.Field("rewardText", &WinStandart::rewardText);
    k.Field("nextButton", &WinStandart::nextButton);
    k.Field("moneyStart", &WinStandart::moneyStart);
    k.Field("moneyEnd", &WinStandart::moneyEnd);
    k.Method("NextButton", &WinStandart::NextButton);
}

namespace {
int Reward() { return GameManager::Instance ? GameManager::Instance->GetRewardAmountForLevel() : 125; }
}  // namespace

void WinStandart::OnEnable() {
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, 0.2f);
    }
}

void WinStandart::Start() {
    const int level = MainValues::mv ? MainValues::mv->globalLevel : 1;
    if (levelText) levelText->text = "LEVEL " + std::to_string(level);
    if (rewardText) rewardText->text = std::to_string(Reward());
}

void WinStandart::NextButton() {
    // Comes before all side effects: a press that Begin refuses sends no win event and starts no
    // second coroutine.
    if (!ClaimSequence::Begin(claimStarted_, gameObject())) return;
    const int amount = Reward();
    if (GameManager::Instance) GameManager::Instance->SendWinEvent();
    if (nextButton) nextButton->SetInteractable(false);
    // Stores the expected total before the sequence starts: 300 coins and a reward of 125 give
    // 425.
    if (MainValues::mv) MainValues::mv->coinsCheck = MainValues::mv->coins + amount;

    ClaimSequence::Params p;
    p.amount = amount;
    p.moneyStart = moneyStart;
    p.moneyEnd = moneyEnd;
    p.showLeft = ClaimSequence::ShowIn(rewardText);
    // Captures the amount and not the component, so the report doesn't depend on the screen still
    // being there; the multiplier is a fixed 1.
    p.report = [amount] {
        if (!GameManager::Instance) return;
        GameManager::Instance->EventSoftCurrencyWindow("level_win_reward", "money", amount);
        GameManager::Instance->EventResultWindow(1, amount);
    };
    StartCoroutine(ClaimSequence::Run(this, std::move(p)));
}

}  // namespace tg
