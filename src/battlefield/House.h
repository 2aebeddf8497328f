#pragma once
// A house that falls apart. This first cut holds the texture spot of its cut
// faces and counts falls; the fall itself comes with the house's own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace tg {

class House : public eng::Component {
    TG_COMPONENT(House)
public:
    eng::Vector2 coordUV{0.1f, 0.38f};
    int falls = 0;
    virtual void PlayHouseFall();
};

}  // namespace tg
