#pragma once
// A charge that goes off 4 s after its first frame with the hero tank's damage
// in a radius of 1 around the object.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class ExplTest : public eng::Component {
    TG_COMPONENT(ExplTest)
public:
    static constexpr float kDelay = 4;
    static constexpr float kRadius = 1;

    void Start() override;
    void ExplosText();
};

}  // namespace tg
