#pragma once
// The hero's health bar on the child "Health" of the shooting panel: the image of
// its child "bar_base" fills to current over maximum health.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace tg {

class HeroHealBar : public eng::Component {
    TG_COMPONENT(HeroHealBar)
public:
    eng::Ref<eng::Image> healthImageBar;

    void Start() override;
    void setUIBar(int currHP, int maxHP);
    // Shows the bar's image again.
    void enabledBar();

private:
    eng::Image* Bar();
};

}  // namespace tg
