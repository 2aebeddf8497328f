#pragma once
// Two decorative circles that take turns with the level loop: odd loops show the
// first, even loops the second.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CircleSelect : public eng::Component {
    TG_COMPONENT(CircleSelect)
public:
    enum class Select : int32_t { Circle1 = 0, Circle2 = 1 };

    eng::Ref<eng::GameObject> circle_1;
    eng::Ref<eng::GameObject> circle_2;
    Select circleSelect = Select::Circle1;  // scene editing only

    void Awake() override;
    void Start() override;
};

}  // namespace tg
