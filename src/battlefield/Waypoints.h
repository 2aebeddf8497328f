#pragma once
// Lists the waypoints under its object for the scene data.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace tg {

class Waypoints : public eng::Component {
    TG_COMPONENT(Waypoints)
public:
    eng::Color lineColor{1, 1, 1, 1};  // editor drawing only
    std::vector<eng::Transform*> GetPoints() const { return transform()->children(); }
};

}  // namespace tg
