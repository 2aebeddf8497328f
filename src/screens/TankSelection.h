#pragma once
// The rules the lobby, the shop and the screen manager share about the selected
// hero tank: which tanks are still locked, and confirming a selection on leaving.
#include <functional>

namespace tg {

// The placement of the advertisement that unlocks a tank, in the lobby and the shop.
inline constexpr const char* kTankAdPlacement = "ad_get_tank_in_lobby";

// A rewarded advertisement is ready to be shown.
bool RewardedAdReady();
// A catalogue tank that waits for an advertisement or is still for sale.
bool IsLockedTank(int tankId);
// A locked selection goes back to the last confirmed tank (the hero is rebuilt);
// then the selection becomes the confirmed one.
void ConfirmOrRevertSelection();
// Shows the advertisement that unlocks the selected ad-locked tank; false, and
// nothing happens, when none is ready. On the reward the tank leaves the
// ad-locked list, the unlock is reported, `onUnlocked` runs and the state is
// saved; `release` runs after every ending (reward, failure, watchdog).
bool ShowAdToUnlockSelected(std::function<void()> onUnlocked, std::function<void()> release);

}  // namespace tg
