/*
 * Plays a claimed reward as one coroutine: coin burst, count-up, reports, fade, next level. A
 * screen calls Begin first and starts Run only if that returned true. Missing singletons and unset
 * callbacks are skipped, and the steps after them still run.
 */
#include "screens/ClaimSequence.h"

#include "engine/ui/Button.h"
#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"
#include "game/MainValues.h"
#include "screens/Fade.h"
#include "screens/MoneySpawn.h"
#include "screens/UIManager.h"

namespace tg {

// The flag belongs to the caller, which has to clear it before the same screen can be claimed
// again.
bool ClaimSequence::Begin(bool& started, eng::GameObject* screen) {
    if (started) return false;
    started = true;
    LockButtons(screen);
    return true;
}

void ClaimSequence::LockButtons(eng::GameObject* screen) {
    if (!screen) return;
    for (eng::Button* b : screen->GetComponentsInChildren<eng::Button>(true)) b->SetInteractable(false);
}

std::function<void(int)> ClaimSequence::ShowIn(eng::Ref<eng::Text> text, std::string prefix) {
    return [text, prefix](int left) {
        if (text) text->text = prefix + std::to_string(left);
    };
}

eng::Routine ClaimSequence::Run(eng::Component* screen, Params p) {
    const int prizeCoins = p.amount;
    // Taken before the count, since each step writes start plus progress: from 100 coins with a
    // prize of 50, the halfway step sets the balance to 125 and shows 25 left.
    const int coinsStart = MainValues::mv ? MainValues::mv->coins : 0;
    if (MoneySpawn::Instance && p.moneyStart && p.moneyEnd)
        MoneySpawn::Instance->SpawnMoney(p.moneyStart->transform(), p.moneyEnd->transform(), p.coins);
    co_await eng::WaitForEndOfFrame();

    // The balance is set, not added to, on each step, so the last step lands on the full amount.
    auto showLeft = p.showLeft;
    eng::Tweens::Float(0.0f, static_cast<float>(prizeCoins), kCountSeconds,
                       [prizeCoins, coinsStart, showLeft](float v) {
                           if (showLeft) showLeft(eng::Mathf::RoundToInt(static_cast<float>(prizeCoins) - v));
                           if (MainValues::mv) MainValues::mv->coins = coinsStart + eng::Mathf::RoundToInt(v);
                           if (UIManager::Instance) UIManager::Instance->UpdateCoinsText();
                       })
        .SetTarget(screen);
    // Longer than the 0.5 s count, so the reports run after the balance has reached its final
    // value.
    co_await eng::WaitForSeconds(kCountWait);

    if (p.showLeft && p.zeroAtEnd) p.showLeft(0);
    if (p.report) p.report();
    if (UIManager::Instance) UIManager::Instance->UpdateCoinsText();
    if (Fade::Instance) Fade::Instance->CameraFadeIn();
    // As long as the 0.25 s fade, so the cover has closed before the screen goes away.
    co_await eng::WaitForSeconds(kFadeWait);

    if (p.beforeLeave) p.beforeLeave();
    if (p.deactivateScreen) screen->gameObject()->SetActive(false);
    if (UIManager::Instance) UIManager::Instance->GoToNextLevel();
}

}  // namespace tg
