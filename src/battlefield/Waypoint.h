#pragma once
// A waypoint that lists its siblings (itself among them) for the scene data.
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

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
