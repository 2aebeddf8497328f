#pragma once
// Holds the centre object of a piece of scenery for the scene data.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class ObjectCenter : public eng::Component {
    TG_COMPONENT(ObjectCenter)
public:
    eng::Ref<eng::GameObject> objectCenter;
};

}  // namespace tg
