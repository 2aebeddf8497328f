#include "services/SniperAds.h"

namespace tg {

TG_REGISTER_COMPONENT(SniperAds, k) {}

}  // namespace tg
