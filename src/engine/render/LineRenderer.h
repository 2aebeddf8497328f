#pragma once
// A polyline drawn with a width and colour that run from start to end (laser
// beams, tracers). Points are in world space, or in the object's space when
// useWorldSpace is off.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
    TG_COMPONENT(LineRenderer)
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero points or drops the last ones (negative is 0).
    void SetPositionCount(int count);
    // An index outside [0, positionCount) is logged with the object path and ignored.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;  // zero outside the range
    // Replaces every point; the count follows the list.
    void SetPositions(std::span<const Vector3> points);
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    // Width at t in [0, 1] along the line (start to end, times the multiplier).
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }

    // Around the points in the object's space (world points are brought into it).
    Bounds localBounds() const override;

protected:
    bool HasGeometry() const override { return positions_.size() >= 2 && sharedMaterial(); }

private:
    std::vector<Vector3> positions_;
};

}  // namespace eng
