/*
 * Runs the defeat screen each time it is enabled. OnEnable clears the previous showing's state,
 * animates the screen in and works out the partial reward; Update then drives the countdown and
 * reveals the small restart button. The player either watches an ad, whose outcome comes back
 * through OnContinueResult and resumes the game, or restarts, which pays rewardValue and then
 * restarts the level. claimStarted_ lets a restart win over a pending ad, and request_ ties an ad
 * result to the showing that asked for it.
 */
#include "screens/DefeatUI.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/math/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "screens/UIManager.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(DefeatUI, k) {
    k.Field("contButton", &DefeatUI::contButton);
    k.Field("contButtonBig", &DefeatUI::contButtonBig);
    k.Field("resetSmallButton", &DefeatUI::resetSmallButton);
    k.Field("rewardMoney", &DefeatUI::rewardMoney);
    k.Field("moneyText", &DefeatUI::moneyText);
    k.Field("countDownText", &DefeatUI::countDownText);
    k.Field("mainMoneyText", &DefeatUI::mainMoneyText);
    k.Field("timer", &DefeatUI::timer);
    k.Method("WatchAdsAndContinue", &DefeatUI::WatchAdsAndContinue);
    k.Method("Restart", &DefeatUI::Restart);
    k.Method("BlockButtons", &DefeatUI::BlockButtons);
}

namespace {

bool AdReady() { return AdsUnit::Instance && AdsUnit::Instance->IsRewardedAdReady(); }

void SetText(const eng::Ref<eng::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

}  // namespace

int DefeatUI::PartialReward(int reward, int maxEnemies, int killed) {
    if (maxEnemies <= 0) return 0;
    // Worked out in floats, since integer division would lose the fraction: a reward of 100 with 2
    // of 3 enemies killed gives 66.67, rounded to 67.
    const float share = static_cast<float>(reward) / static_cast<float>(maxEnemies) * static_cast<float>(killed);
    return eng::Mathf::RoundToInt(share);
}

void DefeatUI::OnEnable() {
    claimStarted_ = false;
    ++request_;  // a result still due from an earlier showing belongs to that one

    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, 0.5f);
    }
    startTime = eng::Time::time();

    if (contButton) contButton->gameObject()->SetActive(true);
    if (contButtonBig) contButtonBig->gameObject()->SetActive(true);
    // Zero scale is the starting point for the one-second OutBack tween below, which grows the
    // button to full size.
    if (contButton) contButton->transform()->SetLocalScale(eng::Vector3(0, 0, 0));
    if (resetSmallButton) resetSmallButton->transform()->SetLocalScale(eng::Vector3(0, 0, 0));
    if (rewardMoney) rewardMoney->SetActive(true);
    if (resetSmallButton) {
        // Hidden again at each showing, because Update takes the inactive state as the sign that
        // the button has not popped up yet.
        resetSmallButton->gameObject()->SetActive(false);
        resetSmallButton->SetInteractable(true);
    }
    if (contButton) eng::Tweens::Scale(contButton->transform(), 1.0f, 1.0f).SetEase(eng::Ease::OutBack);
    // Readiness is sampled once per showing; Update does not look again.
    const bool ready = AdReady();
    SetInteractable(contButton, ready);
    SetInteractable(contButtonBig, ready);

    const int reward = GameManager::Instance ? GameManager::Instance->GetRewardAmountForLevel() : 0;
    const int maxEnemies = GameManager::Instance ? GameManager::Instance->maxEnemysOnLevel : 0;
    const int killed = Hero::Instance ? Hero::Instance->killedEnemys : 0;
    rewardValue = PartialReward(reward, maxEnemies, killed);
    SetText(moneyText, rewardValue);

    if (UIManager::Instance) UIManager::Instance->SetActiveMoneyBar(true);

    // Cleared first, so that a lookup that finds nothing leaves no ring from an earlier showing.
    circleTimer = nullptr;
    if (countDownText) {
        eng::Transform* parent = countDownText->transform()->parent();
        eng::Transform* ring = parent ? parent->GetChild(0) : nullptr;
        if (ring) circleTimer = ring->gameObject()->GetComponent<eng::Image>();
    }
    if (circleTimer) {
        circleTimer->SetFillAmount(1.0f);
        // Drains over the same number of seconds as the countdown text, so the two run out
        // together.
        eng::Tweens::Fill(circleTimer.get(), 0.0f, timer);
    }
}

void DefeatUI::Update() {
    const float elapsed = eng::Time::time() - startTime;
    // Rounding moves the change of number to the half second: with a timer of 6, 2.4 s elapsed
    // still shows 4 and 2.6 s shows 3.
    int left = static_cast<int>(timer) - eng::Mathf::RoundToInt(elapsed);
    if (left <= 0) left = 0;
    // The activeSelf test makes the pop-up happen once and not on each frame of the last three
    // seconds. Reaching 0 triggers nothing; the screen waits for the player.
    if (left >= 1 && left <= 3 && resetSmallButton && !resetSmallButton->gameObject()->activeSelf()) {
        resetSmallButton->gameObject()->SetActive(true);
        // BlockButtons may already have run for a restart, so a button revealed during one has to
        // appear locked.
        resetSmallButton->SetInteractable(!claimStarted_);
        resetSmallButton->transform()->SetLocalScale(eng::Vector3(0, 0, 0));
        eng::Tweens::Scale(resetSmallButton->transform(), 1.0f, 0.2f).SetEase(eng::Ease::OutBack);
    }
    SetText(countDownText, left);
}

void DefeatUI::BlockButtons() {
    SetInteractable(contButton, false);
    SetInteractable(contButtonBig, false);
    SetInteractable(resetSmallButton, false);
}

void DefeatUI::Restart() {
    // Without MainValues there is no balance to credit, so the claim is not marked and the buttons
    // stay usable.
    if (claimStarted_ || !MainValues::mv) return;
    claimStarted_ = true;
    BlockButtons();
    // Copied, as the tween callbacks run after this method has returned and must not depend on
    // members that OnEnable may rewrite.
    const int reward = rewardValue;
    const int coins = MainValues::mv->coins;
    eng::Ref<eng::Text> money = moneyText;
    eng::Ref<eng::Text> mainMoney = mainMoneyText;
    // Both tweens change displayed text only: with 200 coins and a reward of 67, the reward runs
    // down to 0 while the balance text climbs to 267.
    eng::Tweens::Float(static_cast<float>(reward), 0.0f, 0.5f, [money](float v) { SetText(money, eng::Mathf::RoundToInt(v)); })
        .SetTarget(this);
    eng::Tweens::Float(static_cast<float>(coins), static_cast<float>(coins + reward), 0.5f,
                       [mainMoney](float v) { SetText(mainMoney, eng::Mathf::RoundToInt(v)); })
        .SetTarget(this)
        .OnComplete([reward] {
            // The stored balance changes only here, after the count has finished. The credit comes
            // before RestartLevel, so the coins are already in the balance when the level starts
            // over.
            if (MainValues::mv) MainValues::mv->coins += reward;
            if (UIManager::Instance) UIManager::Instance->UpdateCoinsText();
            if (GameManager::Instance) GameManager::Instance->RestartLevel();
        });
}

void DefeatUI::WatchAdsAndContinue() {
    if (claimStarted_ || !AdReady()) return;
    BlockButtons();
    // The answer may arrive after this showing has ended or the screen is gone, so the callbacks
    // carry the request number and a Ref that they test, not a bare this.
    const uint64_t request = request_;
    eng::Ref<DefeatUI> self(this);
    AdsUnit::Instance->ShowRewardedAd(
        [self, request](bool result) {
            if (self) self->OnContinueResult(request, result);
        },
        "continue_level",
        [self] {
            // Gives the player the restart back as a way out, unless a restart is already under
            // way and needs the buttons locked.
            if (self && !self->claimStarted_) SetInteractable(self->resetSmallButton, true);
        });
}

void DefeatUI::OnContinueResult(uint64_t request, bool result) {
    // A restart under way has the screen; a result of an earlier showing is stale.
    if (claimStarted_ || request != request_) return;
    if (result) {
        if (MainValues::mv) ++MainValues::mv->rewardsWathToContinue;
        if (Hero::Instance) Hero::Instance->ReloadStats();
        if (HeroController::Instance) HeroController::Instance->ContinueGame();
        GameManager::gameState = GameManager::GameState::InGame;
        if (UIManager::Instance) {
            UIManager::Instance->UpdateUIForGameState();
            if (UIManager::Instance->shootHeader) UIManager::Instance->shootHeader->SetActive(true);
        }
        if (GameManager::Instance) {
            GameManager::Instance->FirstPlayerShootContinue();
            GameManager::Instance->CheckLeftEnemys();
        }
    }
    // Reached on success and on failure alike, to undo the lock set by WatchAdsAndContinue. The
    // two continue buttons stay locked until the next OnEnable checks for an ad again.
    SetInteractable(resetSmallButton, true);
}

}  // namespace tg
