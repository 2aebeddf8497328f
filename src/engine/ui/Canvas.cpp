/*
 * Fits a root screen-space canvas to the screen and works out which canvas decides the draw order.
 * Refresh derives the scale factor, centres and scales the Transform, and records the size in
 * canvas units, which canvasSize then reports. Refresh leaves nested and world-space canvases
 * untouched.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "platform/Device.h"

namespace eng {

TG_REGISTER_COMPONENT(Canvas, k) {
    k.Field("renderMode", &Canvas::renderMode);
    k.Field("sortingOrder", &Canvas::sortingOrder);
    k.Field("overrideSorting", &Canvas::overrideSorting);
    k.Field("scaleFactor", &Canvas::scaleFactor);
    k.Field("referenceResolution", &Canvas::referenceResolution);
    k.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    // Takes the order of the nearest canvas above that overrides sorting or is the root; plain
    // nested canvases in between are passed over.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas()))
            return c->sortingOrder;
    return sortingOrder;
}

Vector2 Canvas::canvasSize() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* r = GetComponent<RectTransform>();
        return r ? r->sizeDelta() : Vector2::zero();
    }
    // The stored size starts at -1, which marks a canvas not fitted yet.
    if (appliedSize_.x >= 0) return appliedSize_;
    return FittedSize();
}

Vector2 Canvas::FittedSize() const {
    float s = scaleFactor > 1e-6f ? scaleFactor : 1e-6f;
    return Vector2(float(Device::ScreenWidth()), float(Device::ScreenHeight())) / s;
}

void Canvas::Refresh() {
    if (!gameObject() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const float w = float(Device::ScreenWidth()), h = float(Device::ScreenHeight());
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
        // Blending logarithms weighs doubling and halving alike: ratios of 4 and 1 with a match of
        // 0.5 give 2, where a plain average gives 2.5.
        float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
        scaleFactor = std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
    }
    Vector2 size = FittedSize();
    Transform* t = transform();
    auto place = [&] {
        t->SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    };
    if (size == appliedSize_) {
        // With the size unchanged, the Transform is still put back if other code moved or scaled
        // it.
        if (t->localPosition() != Vector3(w * 0.5f, h * 0.5f, 0.0f) ||
            t->localScale() != Vector3(scaleFactor, scaleFactor, 1.0f))
            place();
        return;
    }
    auto apply = [&] {
        // Set inside the lambda, so a canvas fitted before reports its old size until
        // ChangeKeepingChildren runs it.
        appliedSize_ = size;
        place();
    };
    if (auto* r = GetComponent<RectTransform>()) r->ChangeKeepingChildren(apply);
    else apply();
}

}  // namespace eng
