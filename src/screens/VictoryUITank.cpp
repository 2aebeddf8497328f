/*
 * Runs a victory screen that pays once, either the plain reward or a multiple of it. The arrow
 * tween keeps arrowAngle current, GetMoreMoneyAds freezes it and turns the angle into a
 * multiplier, and the advertisement's result decides whether Claim runs or the buttons come back.
 * ClaimMoney goes to Claim directly. Presses, advertisement results and the delayed unblock all
 * test claimStarted_, while adsWatch must be set before Claim, which picks the coins, the start
 * point and the report by it.
 */
#include "screens/VictoryUITank.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "screens/ClaimSequence.h"
#include "screens/UIManager.h"
#include "services/AdsCheck.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(VictoryUITank, k) {
    k.Field("winText", &VictoryUITank::winText);
    k.Field("rewardText", &VictoryUITank::rewardText);
    k.Field("moneyText", &VictoryUITank::moneyText);
    k.Field("arrowContainer", &VictoryUITank::arrowContainer);
    k.Field("adsButton", &VictoryUITank::adsButton);
    k.Field("moneyOnAdsButton", &VictoryUITank::moneyOnAdsButton);
    k.Field("enoughButton", &VictoryUITank::enoughButton);
    k.Field("coinStartPoint", &VictoryUITank::coinStartPoint);
    k.Field("coinStartPointAds", &VictoryUITank::coinStartPointAds);
    k.Field("coinCollectPoint", &VictoryUITank::coinCollectPoint);
    k.Method("GetMoreMoneyAds", &VictoryUITank::GetMoreMoneyAds);
    k.Method("ClaimMoney", &VictoryUITank::ClaimMoney);
    k.Method("UnblockEnoughButton", &VictoryUITank::UnblockEnoughButton);
}

namespace {

int Reward() { return GameManager::Instance ? GameManager::Instance->GetRewardAmountForLevel() : 125; }

bool AdReady() { return AdsUnit::Instance && AdsUnit::Instance->IsRewardedAdReady(); }

eng::Button* ButtonOf(const eng::Ref<eng::GameObject>& go) { return go ? go->GetComponent<eng::Button>() : nullptr; }

eng::GameObject* ChildOf(const eng::Ref<eng::GameObject>& go, int index) {
    eng::Transform* t = go ? go->transform()->GetChild(index) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Bounds are open, so an angle of 70 gives 2, 0 gives 3, -30 gives 4 and -70 gives 5. The swing's
// ends at 90 and -90 lie inside the outer zones, which reach one degree further.
int VictoryUITank::ZoneMultiplier(float a) {
    if (a > 51 && a < 91) return 2;
    if (a > -5 && a < 51) return 3;
    if (a > -52 && a < -5) return 4;
    if (a > -91 && a < -52) return 5;
    return 0;
}

void VictoryUITank::OnEnable() {
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, 0.2f).SetTarget(this);
    }
    const int reward = Reward();
    if (UIManager::Instance) UIManager::Instance->SetActiveMoneyBar(true);
    const int level = MainValues::mv ? MainValues::mv->globalLevel : 1;
    if (eng::Text* t = winText ? winText->GetComponent<eng::Text>() : nullptr)
        t->text = "LEVEL " + std::to_string(level);
    if (rewardText) rewardText->text = std::to_string(reward);
    SetAdsButton(AdReady());
    if (moneyOnAdsButton) moneyOnAdsButton->text = "+" + std::to_string(reward);
    StartArrow();

    if (enoughButton) {
        eng::Transform* t = enoughButton->transform();
        t->SetLocalScale(eng::Vector3(0, 0, 0));
        if (eng::GameObject* label = ChildOf(enoughButton, 0))
            if (auto* text = label->GetComponent<eng::Text>()) text->text = std::to_string(reward) + " IS ENOUGH";
        // The button is shrunk to nothing above and grows back after two seconds, so it can't be
        // seen before then.
        eng::Tweens::Scale(t, 1.0f, 0.2f).SetDelay(kEnoughDelay).SetTarget(this);
    }
    if (GameManager::Instance) GameManager::Instance->SendWinEvent();
}

void VictoryUITank::Update() {
    // Waits only after an unrewarded result has set checkAds; the flag drops first, so the offer
    // is restored once and the arrow isn't restarted each frame.
    if (!checkAds || !AdReady()) return;
    checkAds = false;
    SetAdsButton(true);
    if (moneyOnAdsButton) moneyOnAdsButton->text = "+" + std::to_string(Reward());
    StartArrow();
}

void VictoryUITank::StartArrow() {
    // The swing repeats without end, so the old tween has to go first; two of them would both
    // write arrowAngle.
    arrowId.Kill();
    const int reward = Reward();
    eng::Ref<VictoryUITank> self(this);
    arrowId = eng::Tweens::Float(kArrowFrom, kArrowTo, kArrowSwing,
                                 [self, reward](float a) {
                                     if (!self) return;
                                     if (self->arrowContainer)
                                         self->arrowContainer->transform()->SetLocalEulerAngles(eng::Vector3(0, 0, a));
                                     self->arrowAngle = a;
                                     const int m = ZoneMultiplier(a);
                                     // On a zone bound the factor is 0 and the label keeps its
                                     // last sum instead of showing +0.
                                     if (m > 0 && self->moneyOnAdsButton)
                                         self->moneyOnAdsButton->text = "+" + std::to_string(reward * m);
                                 })
                  .SetEase(eng::Ease::InQuad)
                  .SetLoops(-1, eng::LoopType::Yoyo)
                  .SetTarget(this);
}

void VictoryUITank::SetAdsButton(bool live) {
    if (eng::Button* b = ButtonOf(adsButton)) b->SetInteractable(live);
    if (eng::GameObject* marker = ChildOf(adsButton, 3)) marker->SetActive(!live);
}

void VictoryUITank::SetEnoughInteractable(bool on) {
    if (eng::Button* b = ButtonOf(enoughButton)) b->SetInteractable(on);
}

void VictoryUITank::GetMoreMoneyAds() {
    if (claimStarted_) return;
    SetAdsButton(false);
    SetEnoughInteractable(false);
    // Stops the swing, so arrowAngle holds the value of the press for the calculation below.
    arrowId.Kill();

    int amount = Reward();
    // The sum is fixed here, before the show: a reward of 125 at angle -30 makes 500, and the
    // result callback captures that amount.
    if (const int m = ZoneMultiplier(arrowAngle); m > 0) {
        amount *= m;
        multipliyer = m;
    }
    if (!AdReady()) {
        SetEnoughInteractable(true);
        return;
    }
    Invoke("UnblockEnoughButton", kUnblockDelay);
    eng::Ref<VictoryUITank> self(this);
    AdsUnit::Instance->ShowRewardedAd(
        [self, amount](bool rewarded) {
            // A result that comes once a claim runs credits nothing.
            if (!self || self->claimStarted_) return;
            self->isRewardOk = true;
            if (rewarded) {
                self->adsWatch = true;
                if (MainValues::mv) MainValues::mv->coinsCheck = MainValues::mv->coins + amount;
                self->Claim(amount);
            } else {
                // Takes back the multiplier of the press; checkAds then lets Update bring the
                // offer back as soon as an advertisement is ready.
                self->multipliyer = 1;
                self->SetEnoughInteractable(true);
                self->checkAds = true;
            }
        },
        kPlacement,
        [self] {
            // AdsUnit calls this when it refuses the request or its watchdog runs out; no result
            // follows then, so the plain button must return here.
            if (self && !self->claimStarted_) self->SetEnoughInteractable(true);
        });
}

// Runs one second after an advertisement request. isRewardOk means that a result has come,
// rewarded or not, and then the callback has already settled the button.
void VictoryUITank::UnblockEnoughButton() {
    if (!isRewardOk && !claimStarted_) SetEnoughInteractable(true);
}

void VictoryUITank::ClaimMoney() {
    if (claimStarted_) return;
    // Keeps Update from switching the advertisement button on again while the claim runs.
    checkAds = false;
    if (eng::Button* b = ButtonOf(adsButton)) b->SetInteractable(false);
    // Stops the button's own readiness polling for its lock time, so a change to ready can't make
    // it interactable again meanwhile.
    if (AdsCheck* check = adsButton ? adsButton->GetComponent<AdsCheck>() : nullptr) check->IsClicked();
    SetEnoughInteractable(false);
    const int amount = Reward();
    if (MainValues::mv) MainValues::mv->coinsCheck = MainValues::mv->coins + amount;
    // A press with no advertisement ready took its zone's multiplier; the plain reward is x1.
    multipliyer = 1;
    Claim(amount);
}

void VictoryUITank::Claim(int amount) {
    if (!ClaimSequence::Begin(claimStarted_, gameObject())) return;
    ClaimSequence::Params p;
    p.amount = amount;
    p.coins = adsWatch ? 10 : 5;
    p.moneyStart = adsWatch ? coinStartPointAds : coinStartPoint;
    p.moneyEnd = coinCollectPoint;
    p.showLeft = adsWatch ? ClaimSequence::ShowIn(moneyOnAdsButton, "+ ") : ClaimSequence::ShowIn(moneyText);
    p.zeroAtEnd = adsWatch;  // "+ 0" on the advertisement button; the plain count ends on 0 by itself
    eng::Ref<VictoryUITank> self(this);
    p.report = [self, amount] {
        if (!self) return;
        if (GameManager* gm = GameManager::Instance) {
            if (self->adsWatch) gm->EventSoftCurrencyWindow("ad_watch", "claim_x", amount);
            else gm->EventSoftCurrencyWindow("level_win_reward", "money", amount);
            // Reads the multiplier before the reset below: for a reward of 125 in the zone of
            // factor 4 this reports 4 and 500.
            gm->EventResultWindow(self->multipliyer, amount);
        }
        self->multipliyer = 1;
        self->arrowId.Kill();
    };
    StartCoroutine(ClaimSequence::Run(this, std::move(p)));
}

}  // namespace tg
