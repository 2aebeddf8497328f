#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale
// scales the radius.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    TG_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool asConvex, std::string& why) override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace eng
