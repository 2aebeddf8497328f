/*
 * Registers the rifle shop component, leaving its whole description to DescribeShop.
 */
#include "sniper/UIShopRiffle.h"

namespace tg {

TG_REGISTER_COMPONENT(UIShopRiffle, k) { DescribeShop(k); }

}  // namespace tg
