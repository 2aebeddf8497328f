/*
 * Shows a person's remaining health as a fill value on a mesh turned to the camera. hideBegin
 * activates the object and restarts the timer, and Update counts down and deactivates it, after
 * which Update no longer runs until the next hideBegin.
 */
#include "sniper/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "sniper/Human.h"

namespace tg {

TG_REGISTER_COMPONENT(HealthBar, k) { k.Field("meshRenderer", &HealthBar::meshRenderer); }

void HealthBar::Start() {
    mainCamera = eng::Camera::main();
    if (!meshRenderer) meshRenderer = GetComponent<eng::MeshRenderer>();
}

void HealthBar::hideBegin() {
    gameObject()->SetActive(true);
    _timeToHide = kShowSeconds;
}

void HealthBar::setEnemy(Human* enemy) { _enemy = enemy; }

void HealthBar::Update() {
    // Without a person the timer stands still too, so setEnemy has to come first.
    if (!_enemy) return;
    const int max = _enemy->MaxHP();
    // A person without health to measure has no bar.
    if (max > 0 && _enemy->CurrHP() < max) {
        if (meshRenderer) meshRenderer->SetEnabled(true);
        FaceCamera();
        // Both values are made float, since 30 / 120 in integers would give 0 instead of 0.25.
        matBlock.SetFloat("_Fill", static_cast<float>(_enemy->CurrHP()) / static_cast<float>(max));
        if (meshRenderer) meshRenderer->SetPropertyBlock(matBlock);
    } else if (meshRenderer) {
        meshRenderer->SetEnabled(false);
    }
    _timeToHide -= eng::Time::deltaTime();
    if (_timeToHide < 0.0f) gameObject()->SetActive(false);
}

void HealthBar::FaceCamera() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    if (!mainCamera) return;
    eng::Transform* cam = mainCamera->transform();
    const eng::Vector3 d = (transform()->position() - cam->position()).normalized();
    // Crossing the viewing direction with the camera's right gives the up vector, so the bar stays
    // level on screen even when the camera tilts.
    transform()->SetRotation(eng::Quaternion::LookRotation(d, eng::Vector3::Cross(d, cam->right())));
}

}  // namespace tg
