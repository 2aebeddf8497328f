/*
 * At start it puts a copy of this object's box on the water layer, then its trigger callbacks give
 * sinking bodies heavy drag.
 */
#include "game/Water.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(Water, k) {
    k.Field("drag", &Water::drag);
    k.Field("angularDrag", &Water::angularDrag);
}

void Water::Awake() {
    auto* own = GetComponent<eng::BoxCollider>();
    if (!own) eng::Log::Warning("Water on '" + gameObject()->name() + "' has no box collider; its water layer is a unit box");
    eng::GameObject* layer = eng::GameObject::Create(kLayerObject, transform());
    // With no offset or rotation under this transform, the copied size and centre cover the same
    // space as the parent's box.
    layer->transform()->SetLocalPosition(eng::Vector3::zero());
    layer->transform()->SetLocalRotation(eng::Quaternion::identity());
    auto* box = layer->AddComponent<eng::BoxCollider>();
    if (own) {
        box->SetSize(own->size());
        box->SetCenter(own->center());
    }
    box->SetTrigger(true);  // bodies sink into it like into the parent; queries still meet it
    layer->SetLayer(eng::LayerMask::NameToLayer(kLayer));
}

void Water::Sink(eng::Collider* other) {
    eng::Rigidbody* rb = other ? other->attachedRigidbody() : nullptr;
    // Kinematic bodies and those without gravity are not sinking, so they keep their own drag.
    if (!rb || rb->isKinematic() || !rb->useGravity()) return;
    const float massHeight = rb->centerOfMass().y + rb->transform()->position().y;
    if (!(transform()->position().y > massHeight)) return;
    // The drag value also marks a body as already slowed, so repeated stay callbacks write
    // nothing.
    if (rb->drag() != drag) {
        rb->SetDrag(drag);
        rb->SetAngularDrag(angularDrag);
    }
}

}  // namespace tg
