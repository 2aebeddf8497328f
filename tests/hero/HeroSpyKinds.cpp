// Kinds of the hero test spies (the corner flash is reached by its named call).
#include "support/HeroRig.h"

namespace tg::test {

TG_REGISTER_COMPONENT(SpyScreens, k) { k.Base("UIManager"); }

TG_REGISTER_COMPONENT(FlashSpy, k) { k.Method("Begin", &FlashSpy::Begin); }

}  // namespace tg::test
