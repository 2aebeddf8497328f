#pragma once
// Click probe for the raycast database: on a press of the primary pointer
// button, casts a ray from the main camera through the pointer and colours the
// mesh under it red, or logs "miss".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

using namespace eng;

class Test : public Component {
    TG_COMPONENT(Test)
public:
    void Update() override;
};

}  // namespace tg
