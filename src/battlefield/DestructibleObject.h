#pragma once
// Destructible scenery. This first cut keeps its health; the collapse and its
// chain come with the scenery's own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class DestructibleObject : public eng::Component {
    TG_COMPONENT(DestructibleObject)
public:
    int health = 100;
    virtual void HitObject(int damage, bool chain, float power);
};

}  // namespace tg
