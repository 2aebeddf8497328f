#pragma once
// The explosive barrel. This first cut counts ignitions; the blast comes with the
// barrel's own work.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class Barrel_explosiv : public eng::Component {
    TG_COMPONENT(Barrel_explosiv)
public:
    int ignitions = 0;
    virtual void startExolosiv();
};

}  // namespace tg
