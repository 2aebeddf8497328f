/*
 * Registers the character-skin shop component, leaving its whole description to DescribeShop.
 */
#include "sniper/UIShopChar.h"

namespace tg {

TG_REGISTER_COMPONENT(UIShopChar, k) { DescribeShop(k); }

}  // namespace tg
