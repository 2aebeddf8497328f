/*
 * Decides whether a tank is locked from two id lists in GameManager, and settles the selected id
 * against the last confirmed one. The advertisement path takes a tank off its list, which is what
 * makes a later ConfirmOrRevertSelection keep it.
 */
#include "screens/TankSelection.h"

#include <algorithm>
#include <vector>

#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "screens/LobbyPreview.h"
#include "services/AdsUnit.h"

namespace tg {

namespace {
bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

bool RewardedAdReady() {
    return AdsUnit::Instance && AdsUnit::Instance->IsRewardedAdReady();
}

bool IsLockedTank(int tankId) {
    GameManager* gm = GameManager::Instance.get();
    // An id without a catalogue entry is never locked, even if a list holds it.
    return gm && LobbyPreview::CatalogueEntry(tankId) &&
           (Contains(gm->needToWatchAdsTanksID, tankId) || Contains(gm->tanksForMoneyID, tankId));
}

void ConfirmOrRevertSelection() {
    MainValues* mv = MainValues::mv.get();
    if (!mv) return;
    if (IsLockedTank(mv->selectedTankId)) {
        // With 3 confirmed and a locked 8 selected, both ids end as 3; had 8 been open, both would
        // end as 8.
        mv->selectedTankId = mv->selectedTankIdSaved;
        if (Hero* hero = Hero::Instance.get()) hero->ReloadStats();
    }
    mv->selectedTankIdSaved = mv->selectedTankId;
}

bool ShowAdToUnlockSelected(std::function<void()> onUnlocked, std::function<void()> release) {
    if (!RewardedAdReady()) return false;
    AdsUnit* ads = AdsUnit::Instance.get();
    // release is copied, not moved, because ShowRewardedAd receives it too.
    auto result = [onUnlocked = std::move(onUnlocked), release](bool rewarded) {
        MainValues* mv = MainValues::mv.get();
        GameManager* gm = GameManager::Instance.get();
        if (rewarded && mv && gm && LobbyPreview::CatalogueEntry(mv->selectedTankId)) {
            // The id is read when the result arrives, not when the advertisement starts, so the
            // selection must not change in between.
            const int id = mv->selectedTankId;
            auto& locked = gm->needToWatchAdsTanksID;
            locked.erase(std::remove(locked.begin(), locked.end(), id), locked.end());
            gm->SendOpenTankEvent(id, "specific_ads");
            // Runs after the removal, so a refresh made in the callback already finds the tank
            // open.
            if (onUnlocked) onUnlocked();
            LoadSave::ls->SaveGame();
        }
        if (release) release();
    };
    ads->ShowRewardedAd(std::move(result), kTankAdPlacement, release);
    return true;
}

}  // namespace tg
