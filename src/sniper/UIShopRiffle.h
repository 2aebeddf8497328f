#pragma once
// The sniper shop of rifles.
#include "sniper/UIShop.h"

namespace tg {

class UIShopRiffle : public UIShop {
    TG_COMPONENT(UIShopRiffle)
public:
    UIShopRiffle() : UIShop(kRifleTraits) {}
};

}  // namespace tg
