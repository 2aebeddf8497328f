#pragma once
// A capsule along an object axis (direction 0 = X, 1 = Y, 2 = Z): `height` is the
// full length tip to tip, never less than twice the radius.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
    TG_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool asConvex, std::string& why) override;

private:
    // World radius and half length of the core segment for a world scale.
    void ScaledSize(const Vector3& scale, float& radius, float& halfSegment) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vector3 center_;
};

}  // namespace eng
