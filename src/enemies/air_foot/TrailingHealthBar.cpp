/*
 * Binds a bar's strips, passes damage to the shared bar animation and keeps the returned shown
 * flag, which FaceCamera relies on.
 */
#include "enemies/air_foot/TrailingHealthBar.h"

#include "engine/render/Camera.h"
#include "game/SomeHelper.h"

namespace tg {

void TrailingHealthBar::Prepare(eng::GameObject* bar, int health) {
    startHealth = health;
    healthBar = bar;
    if (!bar) return;
    eng::Transform* t = bar->transform();
    // Child 1 is the orange strip and child 2 the red one. With fewer than three children both
    // stay null, and OnDamage then does nothing, so the bar remains hidden.
    if (t->childCount() > 2) {
        _red = t->GetChild(2);
        _orange = t->GetChild(1);
    }
    bar->SetActive(false);
}

void TrailingHealthBar::OnDamage(int health) {
    if (!healthBar || !_red || !_orange) return;
    isHealthBarOn = SomeHelper::UpdateHealthBar(_orange.get(), _red.get(), health, startHealth, healthBar.get(),
                                                healthSequence, isHealthBarOn, !keepShown);
}

void TrailingHealthBar::FaceCamera() {
    if (!isHealthBarOn || !healthBar) return;
    if (eng::Camera* cam = eng::Camera::main()) healthBar->transform()->SetRotation(cam->transform()->rotation());
}

void TrailingHealthBar::Hide() {
    if (healthBar) healthBar->SetActive(false);
}

}  // namespace tg
