#pragma once
// Lists the spawn points under its object for the scene data.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace tg {

class SpawnPoint : public eng::Component {
    TG_COMPONENT(SpawnPoint)
public:
    // The direct children of this object, itself left out.
    std::vector<eng::Transform*> GetWayPoints() const { return transform()->children(); }
};

}  // namespace tg
