#pragma once
// One coin icon of the sniper claim under the display's money container. Its glide
// comes with the victory screen; the claim only asks it to start.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CoinUi : public eng::Component {
    TG_COMPONENT(CoinUi)
public:
    virtual void setPoint() {}
};

}  // namespace tg
