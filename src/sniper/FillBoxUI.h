#pragma once
// On "Fill_box_bar": passes the fill and explosion animations' end events to the
// victory window above it.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class VictoryUI;

class FillBoxUI : public eng::Component {
    TG_COMPONENT(FillBoxUI)
public:
    void Awake() override;
    void FilledAnimEnd();
    void ExplosivAnimEnd();

private:
    eng::Ref<VictoryUI> _victUI;
};

}  // namespace tg
