#pragma once
// A hero tank's catalogue entry, carried by each model template of "HeroTanks".
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class HeroTanks : public eng::Component {
    TG_COMPONENT(HeroTanks)
public:
    int id = 0;
};

}  // namespace tg
