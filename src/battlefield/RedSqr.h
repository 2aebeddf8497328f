#pragma once
// The marker over an enemy tank: every frame it turns its forward axis away
// from the hero tank.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace tg {

class RedSqr : public eng::Component {
    TG_COMPONENT(RedSqr)
public:
    eng::Ref<eng::Text> labelText;

    void Update() override;
};

}  // namespace tg
