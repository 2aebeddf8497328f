/*
 * Turns a UI arrow toward a unit's screen position and fades it in as the unit gets farther from
 * the screen centre. Create has to succeed first: until then Track returns early and Hide does
 * nothing.
 */
#include "enemies/air_foot/OffScreenArrow.h"

#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "screens/UIManager.h"

namespace tg {

void OffScreenArrow::Create() {
    eng::GameObject* container = UIManager::Instance ? UIManager::Instance->ArrowContainer() : nullptr;
    if (!container) return;
    auto tmpl = eng::Resources::LoadTemplate(kTemplate);
    if (!tmpl) return;
    arrow = eng::Instantiate(tmpl, container->transform());
    canvasGroupArrow = arrow ? arrow->GetComponent<eng::CanvasGroup>() : nullptr;
    if (canvasGroupArrow) canvasGroupArrow->SetAlpha(0);
}

float OffScreenArrow::AlphaFor(float pixels) {
    // Between the limits alpha rises linearly: 440 pixels gives about 0.49, and 500 gives 0.99,
    // just short of the full 1 beyond it.
    if (pixels < 380) return 0;
    if (pixels > 500) return 1;
    // The straight ramp dips just below 0 at its start.
    return eng::Mathf::Clamp01(0.0083f * pixels - 3.16f);
}

void OffScreenArrow::Track(const eng::Vector3& unitPosition, float dt) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !arrow) return;
    const eng::Vector3 s = cam->WorldToScreenPoint(unitPosition);
    const float depth = cam->WorldToViewportPoint(unitPosition).z;
    const eng::Vector3 c = cam->ViewportToScreenPoint(eng::Vector3(0.5f, 0.5f, depth));
    const float angle = eng::Mathf::Atan2(s.y - c.y, s.x - c.x) * eng::Mathf::Rad2Deg;
    eng::Transform* t = arrow->transform();
    // Each call covers a 4 * dt share of the remaining turn, about 7% at 60 frames a second, so
    // the arrow eases round instead of snapping.
    t->SetRotation(eng::Quaternion::Slerp(t->rotation(), eng::Quaternion::AngleAxis(angle, eng::Vector3(0, 0, 1)), 4 * dt));
    if (canvasGroupArrow) canvasGroupArrow->SetAlpha(AlphaFor((s - c).magnitude()));
}

void OffScreenArrow::Hide() {
    if (canvasGroupArrow) canvasGroupArrow->SetAlpha(0);
}

}  // namespace tg
