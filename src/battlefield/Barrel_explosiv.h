#pragma once
// The explosive barrel. This first cut counts ignitions; the blast comes with the
// barrel's own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Barrel_explosiv : public eng::Component {
    TG_COMPONENT(Barrel_explosiv)
public:
    int ignitions = 0;
    virtual void startExolosiv();
};

}  // namespace tg
