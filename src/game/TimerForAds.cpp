/*
 * Spaces out advertisements with a deadline in game time: showed sets it kPause ahead, and IsReady
 * ignores it until the first showing.
 */
#include "game/TimerForAds.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace tg {

TG_REGISTER_COMPONENT(TimerForAds, k) { k.Method("showed", &TimerForAds::showed); }

void TimerForAds::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent); }

bool TimerForAds::IsReady() const { return !_shown || eng::Time::timeAsDouble() >= _readyAt; }

void TimerForAds::showed() {
    _shown = true;
    _readyAt = eng::Time::timeAsDouble() + kPause;
}

}  // namespace tg
