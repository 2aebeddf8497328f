/*
 * Keeps the person being measured and the time left to show; Human creates the bar inactive and
 * wakes it with hideBegin.
 */
#pragma once
// The world-space health bar above a person, shown for 2 s after each hit.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

namespace tg {

class Human;

class HealthBar : public eng::Component {
    TG_COMPONENT(HealthBar)
public:
    static constexpr float kShowSeconds = 2.0f;

    eng::Ref<eng::MeshRenderer> meshRenderer;
    // Carries this bar's own fill value, so the bars can share one material.
    eng::MaterialPropertyBlock matBlock;
    eng::Ref<eng::Camera> mainCamera;

    void Start() override;
    void Update() override;

    void hideBegin();
    void setEnemy(Human* enemy);

    float TimeToHide() const { return _timeToHide; }

private:
    void FaceCamera();

    eng::Ref<Human> _enemy;
    // Seconds left; a new hit sets it back to the full time and does not add to it.
    float _timeToHide = kShowSeconds;
};

}  // namespace tg
