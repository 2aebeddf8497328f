#pragma once
// A box of `size` around `center` (object space; the object's scale applies).
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    TG_COMPONENT(BoxCollider)
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool asConvex, std::string& why) override;

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

}  // namespace eng
