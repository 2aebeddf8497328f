#pragma once
// On a prize window's "Bird": the end of the bird's flight fades the prize window out.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class VictoryUI;

class BirdCompliteUI : public eng::Component {
    TG_COMPONENT(BirdCompliteUI)
public:
    void Awake() override;
    void birComplite();

private:
    eng::Ref<VictoryUI> _victUI;
};

}  // namespace tg
