#pragma once
// A waypoint that lists its siblings (itself among them) for the scene data.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace tg {

class Waypoint : public eng::Component {
    TG_COMPONENT(Waypoint)
public:
    std::vector<eng::Transform*> GetPoints() const {
        eng::Transform* parent = transform()->parent();
        return parent ? parent->children() : std::vector<eng::Transform*>{transform()};
    }
};

}  // namespace tg
