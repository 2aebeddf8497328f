/*
 * Fills an image in proportion to the hero's health, looking the image up on first use.
 */
#include "hero/HeroHealBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(HeroHealBar, k) {
    k.Field("healthImageBar", &HeroHealBar::healthImageBar);
    k.Method("enabledBar", &HeroHealBar::enabledBar);
}

void HeroHealBar::Start() { Bar(); }

// Looked up on demand, so setUIBar also works before Start has run.
eng::Image* HeroHealBar::Bar() {
    if (!healthImageBar)
        if (eng::Transform* t = transform()->Find("bar_base")) healthImageBar = t->gameObject()->GetComponent<eng::Image>();
    return healthImageBar.get();
}

void HeroHealBar::setUIBar(int currHP, int maxHP) {
    eng::Image* bar = Bar();
    if (!bar) return;
    if (maxHP <= 0) {
        eng::Log::Warning("HeroHealBar: maximum health " + std::to_string(maxHP) + ", bar emptied");
        bar->SetFillAmount(0.0f);
        return;
    }
    // The casts come before the division: 30 of 120 gives 0.25, where integers would give 0.
    bar->SetFillAmount(static_cast<float>(currHP) / static_cast<float>(maxHP));
}

void HeroHealBar::enabledBar() {
    if (eng::Image* bar = Bar()) bar->SetEnabled(true);
}

}  // namespace tg
