// Kinds of the hero test spies, so named calls reach them.
#include "support/HeroRig.h"

namespace tg::test {

TG_REGISTER_COMPONENT(SpyScreens, k) {
    k.Method("ShowLose", &SpyScreens::ShowLose);
    k.Method("UpdateLastHpUi", &SpyScreens::UpdateLastHpUi);
    k.Method("StartReload", &SpyScreens::StartReload);
    k.Method("CloseRateUs", &SpyScreens::CloseRateUs);
}

TG_REGISTER_COMPONENT(FlashSpy, k) { k.Method("Begin", &FlashSpy::Begin); }

}  // namespace tg::test
