/*
 * Runs the shop panel on shared state: the selected tank and coins in MainValues, and the id lists
 * in GameManager. Stepping the carousel hides the unlock buttons and locks the select pair for a
 * moment. An advertisement or a purchase takes the tank off its list, after which UpdateLobbyStats
 * recomputes the counter, arrows, perk strip and hero. Closing settles the selection first, then
 * saves, then tells UIManager.
 */
#include "screens/Shop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "hero/HeroTanks.h"
#include "screens/LobbyPreview.h"
#include "screens/PanelButtons.h"
#include "screens/TankSelection.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(Shop, k) {
    k.Field("rightSelectButton", &Shop::rightSelectButton);
    k.Field("leftSelectButton", &Shop::leftSelectButton);
    k.Field("backButton", &Shop::backButton);
    k.Field("adsButton", &Shop::adsButton);
    k.Field("moneyButton", &Shop::moneyButton);
    k.Field("attentionLeft", &Shop::attentionLeft);
    k.Field("attentionRight", &Shop::attentionRight);
    k.Field("tankNumber", &Shop::tankNumber);
    k.Field("perkContainer", &Shop::perkContainer);
    k.Field("lastAdsGetTweenTime", &Shop::lastAdsGetTweenTime);
    k.Field("incrAdsTime", &Shop::incrAdsTime);
    k.Field("incrAlpha", &Shop::incrAlpha);
    k.Method("UpdateLobbyStats", &Shop::UpdateLobbyStats);
    k.Method("ShowAdsButton", &Shop::ShowAdsButton);
    k.Method("HideAdsButton", &Shop::HideAdsButton);
    k.Method("HideMoneyButton", &Shop::HideMoneyButton);
    k.Method("RightButton", &Shop::RightButton);
    k.Method("LeftButton", &Shop::LeftButton);
    k.Method("UnBlockSelectButtons", &Shop::UnBlockSelectButtons);
    k.Method("ShowAdsToGetTank", &Shop::ShowAdsToGetTank);
    k.Method("BuyTank", &Shop::BuyTank);
    k.Method("Back", &Shop::Back);
}

namespace {

// Must not be smaller than the list's length, so that `position < k` stays false until the
// selected tank is met.
constexpr int kNotMet = 99;  // the selected tank has not come up in the walk
constexpr float kPerkShift = 8.0f;
constexpr float kSelectLock = 0.3f;

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void Shop::OnEnable() {
    FadeInPanel(this);
    // BackSequence left this button disabled when the shop was last closed.
    SetInteractable(backButton, true);
    if (MainValues::mv)
        if (LobbyPreview* preview = LobbyPreview::Instance.get())
            preview->ShowInPreviewTank(MainValues::mv->selectedTankId);
    // Also rebuilds the hero from the selection.
    UpdateLobbyStats();
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateCoinsText();
    ShowSelectButtons(rightSelectButton, leftSelectButton);
}

void Shop::Update() {
    // The timer goes in by reference to a member, because the end of a pulse writes to it in a
    // later frame.
    AdButtonPulseFrame(this, lastAdsGetTweenTime, incrAdsTime, incrAlpha, adsButton);
}

// Redraws everything that depends on the selection, the coins or the lists, so it has to run after
// a change to them. Both arrows start hidden and the walk only ever switches them on.
void Shop::UpdateLobbyStats() {
    GameManager* gm = GameManager::Instance.get();
    const MainValues* mv = MainValues::mv.get();
    Show(attentionLeft, false);
    Show(attentionRight, false);
    int position = kNotMet;
    const std::vector<int> empty;
    const std::vector<int>& list = gm ? gm->openedTanksId : empty;
    const int selected = mv ? mv->selectedTankId : LobbyPreview::kFirstTank;
    const int coins = mv ? mv->coins : 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const int e = list[i];
        // Set before the arrow tests below, so the selected tank never lights an arrow for itself.
        if (e == selected) position = k;
        // The price matters only for a tank still for sale; for others the entry stays null.
        const HeroTanks* entry =
            gm && Contains(gm->tanksForMoneyID, e) ? LobbyPreview::CatalogueEntry(e) : nullptr;
        // A tank waiting for an advertisement counts whatever the coins are, while one for sale
        // counts from the exact price upwards.
        const bool worth =
            Contains(gm->needToWatchAdsTanksID, e) || (entry && entry->price <= coins);
        if (!worth) continue;
        // With the list 4, 7, 9 and 7 selected, a worthwhile 4 comes while position is still 99
        // and lights the left arrow. Then 7 sets position to 2, and a worthwhile 9 at k = 3 lights
        // the right one.
        if (position == kNotMet) Show(attentionLeft, true);
        if (position < k) Show(attentionRight, true);
    }
    if (tankNumber) tankNumber->text = std::to_string(position) + "/" + std::to_string(list.size());
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateAttention();
    LobbyPreview::BuildPerkStrip(perkContainer.get(), gm ? gm->GetActiveTank() : nullptr,
                                 kPerkShift);
    if (Hero* hero = Hero::Instance.get()) hero->ReloadStats();
}

void Shop::ShowAdsButton() {
    ShowButton(adsButton, true);
    // Readiness is read once here, so the button can be visible but not pressable until the next
    // call.
    SetInteractable(adsButton, RewardedAdReady());
}

void Shop::HideAdsButton() {
    ShowButton(adsButton, false);
}

void Shop::ShowMoneyButton(bool isActive, int price) {
    if (!moneyButton) return;
    ShowButton(moneyButton, true);
    // The price text is optional: without it the button still shows and takes its interactable
    // state.
    if (eng::Transform* child = moneyButton->transform()->GetChild(0))
        if (auto* text = child->gameObject()->GetComponent<eng::Text>())
            text->text = std::to_string(price);
    moneyButton->SetInteractable(isActive);
}

void Shop::HideMoneyButton() {
    ShowButton(moneyButton, false);
}

void Shop::RightButton() {
    Step(true);
}

void Shop::LeftButton() {
    Step(false);
}

void Shop::Step(bool right) {
    HideAdsButton();
    // Until the turn's refresh the button would still offer the old tank.
    HideMoneyButton();
    StepCarousel(right, rightSelectButton, leftSelectButton);
    // The string must match the name registered for the method. It gives back the two select
    // buttons that StepCarousel has just locked.
    Invoke("UnBlockSelectButtons", kSelectLock);
    AudioManager* audio = AudioManager::Instance.get();
    Hero* hero = Hero::Instance.get();
    if (audio && hero)
        if (eng::AudioSource* flip = audio->GetAudioSourceByType(AudioManager::SoundTypes::MenuFlip,
                                                                 hero->gameObject(), true))
            flip->Play();
}

void Shop::UnBlockSelectButtons() {
    SetInteractable(rightSelectButton, true);
    SetInteractable(leftSelectButton, true);
}

void Shop::ShowAdsToGetTank() {
    if (!RewardedAdReady()) return;
    SetInteractable(adsButton, false);
    // Leaving would revert a locked selection, and the reward unlocks whichever tank is selected
    // when it arrives, so Back waits for the release callback.
    SetInteractable(backButton, false);
    // Both callbacks can come after the shop has been destroyed, so they test this reference
    // before touching a member.
    eng::Ref<Shop> self(this);
    ShowAdToUnlockSelected(
        [self] {
            if (!self) return;
            self->HideAdsButton();
            self->UpdateLobbyStats();
        },
        [self] {
            if (self) SetInteractable(self->backButton, true);
        });
}

void Shop::BuyTank() {
    // Disabled before any check, so a second press cannot start another purchase. ShowMoneyButton
    // sets the state again.
    SetInteractable(moneyButton, false);
    GameManager* gm = GameManager::Instance.get();
    MainValues* mv = MainValues::mv.get();
    if (!gm || !mv) return;
    const int id = mv->selectedTankId;
    const HeroTanks* entry = LobbyPreview::CatalogueEntry(id);
    // Only a tank still for sale is charged, and it leaves the list in the same step.
    auto& forSale = gm->tanksForMoneyID;
    // All conditions are tested before anything changes. At a price of 500, 500 coins buy the tank
    // and leave 0, while 499 return here with the coins and the list untouched.
    if (!entry || !Contains(forSale, id) || mv->coins < entry->price) return;
    mv->coins -= entry->price;
    forSale.erase(std::remove(forSale.begin(), forSale.end(), id), forSale.end());
    const std::string item = "tank_" + std::to_string(id);
    gm->SendOpenTankEvent(id, "specific_money");
    // The amount is negative because the coins are spent.
    gm->EventSoftCurrencyWindow("buy", item, -entry->price);
    HideMoneyButton();
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateCoinsText();
    // Saving comes after both the charge and the removal from the list, so neither is stored
    // without the other.
    LoadSave::ls->SaveGame();
    // Needed after the charge as well as the unlock: with fewer coins, other tanks may no longer
    // earn an arrow.
    UpdateLobbyStats();
}

void Shop::Back() {
    StartCoroutine(BackSequence());
}

// The buttons are locked first so that nothing more can be pressed while the panel goes away, and
// the selection is settled before SaveGame runs. Nothing waits after FadeOutPanel starts, so the
// save and CloseShop happen while the fade is still under way.
eng::Routine Shop::BackSequence() {
    SetInteractable(backButton, false);
    SetInteractable(adsButton, false);
    ConfirmOrRevertSelection();
    co_await eng::WaitForEndOfFrame();
    FadeOutPanel(this);
    LoadSave::ls->SaveGame();
    if (UIManager* ui = UIManager::Instance.get()) ui->CloseShop();
}

}  // namespace tg
