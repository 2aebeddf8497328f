/*
 * Stores a line's points and settings and reports their bounds in object space. Points are read in
 * world or object space depending on useWorldSpace, and changing that flag reinterprets the stored
 * points without converting them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Transform.h"
#include "platform/Log.h"

namespace eng {

TG_REGISTER_COMPONENT(LineRenderer, k) {
    k.Base("Renderer");
    k.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    k.Field("loop", &LineRenderer::loop);
    k.Field("startWidth", &LineRenderer::startWidth);
    k.Field("endWidth", &LineRenderer::endWidth);
    k.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    k.Field("startColor", &LineRenderer::startColor);
    k.Field("endColor", &LineRenderer::endColor);
    k.FieldFn("positions", [](LineRenderer& r, const nlohmann::json& j, FieldContext& ctx) {
        std::vector<Vector3> pts;
        if (!FieldCodec<std::vector<Vector3>>::Read(j, pts, ctx)) return false;
        r.SetPositions(pts);
        return true;
    });
}

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and appends default ones; shrinking drops the tail. A
    // negative count empties the line, since the cast would otherwise turn it into a huge size.
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    // Writing never grows the line: the count must be set first through SetPositionCount or
    // SetPositions.
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer on '" + ObjectPath(this) + "': position " +
                     std::to_string(index) + " outside " + std::to_string(positionCount()) +
                     " points");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    // Replaces the count as well as the points. The span must not view positions_ itself, because
    // assign may overwrite or free what it is reading.
    positions_.assign(points.begin(), points.end());
}

Bounds LineRenderer::localBounds() const {
    if (positions_.empty()) return {};
    auto local = [&](const Vector3& p) {
        return useWorldSpace ? transform()->InverseTransformPoint(p) : p;
    };
    // Starts from the first point, not a default box, so the origin is not drawn in: x values 5
    // and 7 give bounds from 5 to 7. A single point gives a box of zero size.
    Bounds b(local(positions_[0]), Vector3::zero());
    for (const Vector3& p : positions_) b.Encapsulate(local(p));
    return b;
}

}  // namespace eng
