#pragma once
// Deactivates its object 10 s after its first frame.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class HideObject : public eng::Component {
    TG_COMPONENT(HideObject)
public:
    static constexpr float kDelay = 10;

    void Start() override;
    void Hide();
};

}  // namespace tg
