#pragma once
// The sniper shop of character skins: a hat and a body texture.
#include "sniper/UIShop.h"

namespace tg {

class UIShopChar : public UIShop {
    TG_COMPONENT(UIShopChar)
public:
    UIShopChar() : UIShop(kCharTraits) {}
};

}  // namespace tg
