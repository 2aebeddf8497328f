/*
 * Offers the level's tank and pays the reward by one of three ways out. OnEnable hides the offer
 * buttons and Start shows the one that fits the level. GetTankFromFillBox hands the tank out at
 * once on the free level and otherwise waits for the advertisement's result; CloseFillBoxLoseIt
 * declines it. The tank lists are updated before Claim is called, and claimStarted_ keeps later
 * presses and results from paying again.
 */
#include "screens/WinTank.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/HeroTanks.h"
#include "screens/ClaimSequence.h"
#include "screens/LobbyPreview.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(WinTank, k) {
    k.Field("levelText", &WinTank::levelText);
    k.Field("rewardText", &WinTank::rewardText);
    k.Field("getButton", &WinTank::getButton);
    k.Field("unlockButton", &WinTank::unlockButton);
    k.Field("continueButton", &WinTank::continueButton);
    k.Field("perks", &WinTank::perks);
    k.Field("coin", &WinTank::coin);
    k.Field("moneyStart", &WinTank::moneyStart);
    k.Field("moneyEnd", &WinTank::moneyEnd);
    k.Method("GetTankFromFillBox", &WinTank::GetTankFromFillBox);
    k.Method("CloseFillBoxLoseIt", &WinTank::CloseFillBoxLoseIt);
}

namespace {

int Level() { return MainValues::mv ? MainValues::mv->globalLevel : 1; }

int Reward() { return GameManager::Instance ? GameManager::Instance->GetRewardAmountForLevel() : 125; }

bool AdReady() { return AdsUnit::Instance && AdsUnit::Instance->IsRewardedAdReady(); }

// The carousel would cycle through copies of one id.
void AppendOnce(std::vector<int>& list, int id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void Save() {
    LoadSave::ls->SaveGame();
}

void SetText(eng::Transform* t, const std::string& text) {
    if (auto* label = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr) label->text = text;
}

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Null without a game manager or when no tank carries the current level, so callers test the
// result. Empty entries and models without HeroTanks are skipped.
HeroTanks* WinTank::FindFillBoxTank() {
    if (!GameManager::Instance) return nullptr;
    const int level = Level();
    for (const auto& model : GameManager::Instance->heroTanks) {
        auto* entry = model ? model->GetComponent<HeroTanks>() : nullptr;
        if (entry && entry->filBoxOnLevel == level) return entry;
    }
    return nullptr;
}

void WinTank::OnEnable() {
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, 0.2f).SetTarget(this);
    }
    if (GameManager::Instance) GameManager::Instance->SendWinEvent();
    Show(getButton.get(), false);
    Show(unlockButton.get(), false);
    if (LobbyPreview::Instance) LobbyPreview::Instance->ShowInPreviewTankFillBox();
    // Strictly above: level 204 still shows the perks, 205 shows the coin.
    if (Level() > kLastTankLevel) {
        if (perks) perks->SetActive(false);
        if (coin) coin->SetActive(true);
    } else if (perks) {
        perks->SetActive(true);
    }
}

void WinTank::Start() {
    const int level = Level();
    if (levelText) levelText->text = "LEVEL " + std::to_string(level);
    if (level == kFreeTankLevel) {
        Show(getButton.get(), true);
        // No continue button here: the free tank can only be taken.
        if (continueButton) continueButton->SetActive(false);
    } else {
        Show(unlockButton.get(), true);
        if (unlockButton) unlockButton->SetInteractable(AdReady());
        if (continueButton) {
            eng::Transform* t = continueButton->transform();
            t->SetLocalScale(eng::Vector3(0, 0, 0));
            eng::Tweens::Scale(t, 1.0f, 0.3f).SetDelay(kContinueDelay).SetTarget(this);
        }
    }
    if (level > kLastTankLevel) {
        SetText(transform()->GetChild(3), "GET COINS!");
        if (unlockButton) {
            SetText(unlockButton->transform()->GetChild(0), "GET COINS!");
            // Must agree with the sum paid in GetTankFromFillBox when no tank is found; a reward
            // of 125 is shown as 500.
            SetText(unlockButton->transform()->GetChild(1), std::to_string(4 * Reward()));
        }
    }
    if (rewardText) rewardText->text = std::to_string(Reward());
}

// Selects the tank, adds it to the opened list and sends both events, but doesn't save; the caller
// must call Save afterwards.
void WinTank::HandOut(HeroTanks& tank, const char* unlockType) {
    if (MainValues::mv) MainValues::mv->selectedTankId = tank.id;
    if (GameManager* gm = GameManager::Instance) {
        AppendOnce(gm->openedTanksId, tank.id);
        gm->EventFreeBundleWindow("tank_" + std::to_string(tank.id), "claim");
        gm->SendOpenTankEvent(tank.id, unlockType);
    }
}

void WinTank::GetTankFromFillBox() {
    if (claimStarted_) return;
    if (Level() == kFreeTankLevel) {
        LockButtons();
        if (HeroTanks* tank = FindFillBoxTank()) {
            HandOut(*tank, "first_tank_free");
            Save();
        }
        // The reward is paid even when no tank matches the level.
        Claim(End::Free, Reward());
        return;
    }
    // Tested before the lock, so a press without a ready advertisement leaves the buttons as they
    // are.
    if (!AdReady()) return;
    LockButtons();
    eng::Ref<WinTank> self(this);
    AdsUnit::Instance->ShowRewardedAd(
        [self](bool rewarded) {
            // A result that comes once a claim runs changes nothing.
            if (!self || self->claimStarted_) return;
            if (rewarded) {
                self->HideButtons();
                if (HeroTanks* tank = FindFillBoxTank()) {
                    self->HandOut(*tank, "specific_ads");
                    self->found = true;
                }
                Save();
                // The found flag, not the level, picks the sum: with a tank handed out a reward of
                // 125 pays 125, without one it pays 500.
                self->Claim(End::Advertisement, self->found ? Reward() : 4 * Reward());
            } else {
                // An unrewarded result also ends the screen: the tank goes to the list of those
                // that need an advertisement and the plain reward is paid.
                self->AddTankToNeedToWatchList();
                self->SetContinueInteractable(true);
                self->Claim(End::Advertisement, Reward());
            }
        },
        Level() > kLastTankLevel ? kCoinsPlacement : kTankPlacement,
        [self] {
            // Runs when the request is refused or times out, with no result to follow; only the
            // continue button comes back.
            if (self && !self->claimStarted_) self->SetContinueInteractable(true);
        });
}

void WinTank::CloseFillBoxLoseIt() {
    if (claimStarted_) return;
    if (unlockButton) unlockButton->SetInteractable(false);
    HideButtons();
    if (Level() <= kLastTankLevel)
        if (HeroTanks* tank = FindFillBoxTank(); tank && GameManager::Instance)
            GameManager::Instance->EventFreeBundleWindow("tank_" + std::to_string(tank->id), "close");
    // Saves as well, so the lists are stored before the claim starts.
    AddTankToNeedToWatchList();
    Claim(End::Continue, Reward());
}

// Enters the tank in two lists, as opened and as still needing an advertisement, each id at most
// once. Above level 204 it adds nothing and only saves.
void WinTank::AddTankToNeedToWatchList() {
    if (Level() <= kLastTankLevel)
        if (HeroTanks* tank = FindFillBoxTank(); tank && GameManager::Instance) {
            AppendOnce(GameManager::Instance->needToWatchAdsTanksID, tank->id);
            AppendOnce(GameManager::Instance->openedTanksId, tank->id);
        }
    Save();
}

// Leaves the buttons visible, unlike HideButtons, so that continue can be handed back if the
// request fails.
void WinTank::LockButtons() {
    if (getButton) getButton->SetInteractable(false);
    if (unlockButton) unlockButton->SetInteractable(false);
    SetContinueInteractable(false);
}

void WinTank::HideButtons() {
    Show(getButton.get(), false);
    Show(unlockButton.get(), false);
    if (continueButton) continueButton->SetActive(false);
}

void WinTank::SetContinueInteractable(bool on) {
    if (auto* b = continueButton ? continueButton->GetComponent<eng::Button>() : nullptr) b->SetInteractable(on);
}

void WinTank::Claim(End end, int amount) {
    if (!ClaimSequence::Begin(claimStarted_, gameObject())) return;
    ClaimSequence::Params p;
    p.amount = amount;
    p.moneyStart = moneyStart;
    p.moneyEnd = moneyEnd;
    p.showLeft = ClaimSequence::ShowIn(rewardText);
    // Only the Continue way ends on zero and has the sequence deactivate the screen; Free and
    // Advertisement are treated alike here.
    p.zeroAtEnd = end == End::Continue;
    p.beforeLeave = [] {
        if (LobbyPreview::Instance) LobbyPreview::Instance->SetLobbyCameraState(false);
    };
    p.deactivateScreen = end == End::Continue;
    StartCoroutine(ClaimSequence::Run(this, std::move(p)));
}

}  // namespace tg
