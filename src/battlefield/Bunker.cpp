/*
 * Swaps a prop for its broken model once and then frees the pieces near the hit. Start shrinks the
 * broken model's boxes in advance, HitBunker switches the models and starts Loosen, which looks
 * for bodies around the point only once the frame has ended. isbrkn lets the first hit through and
 * stops later ones.
 */
#include "battlefield/Bunker.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tg {

TG_REGISTER_COMPONENT(Bunker, k) {
    k.Field("objct", &Bunker::objct);
    k.Field("brknObjct", &Bunker::brknObjct);
}

namespace {

// The broken model is switched off at this point; its own switch does not count.
void ShrinkBoxes(eng::Transform* t, bool root) {
    // A child that is switched off ends its branch: neither its boxes nor those below it shrink.
    if (!root && !t->gameObject()->activeSelf()) return;
    for (eng::BoxCollider* box : t->gameObject()->GetComponents<eng::BoxCollider>())
        box->SetSize(box->size() * Bunker::kShrink);
    for (int i = 0; i < t->childCount(); ++i) ShrinkBoxes(t->GetChild(i), false);
}

}  // namespace

void Bunker::Start() {
    if (eng::GameObject* broken = brknObjct.get()) ShrinkBoxes(broken->transform(), true);
}

void Bunker::HitBunker(eng::Vector3 point) {
    if (isbrkn) return;
    if (objct) objct->SetActive(false);
    if (brknObjct) brknObjct->SetActive(true);
    isbrkn = true;
    hitPoint = point;
    StartCoroutine(Loosen(point));
}

eng::Routine Bunker::Loosen(eng::Vector3 point) {
    co_await eng::WaitForEndOfFrame();
    const int layer = eng::LayerMask::NameToLayer("Explosion interaction");
    // Gathered as references first and resolved one by one below, so a body that has gone
    // meanwhile is skipped.
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    for (eng::Collider* c : eng::Physics::OverlapSphere(point, kLoosenRadius))
        if (layer >= 0 && c->gameObject()->layer() == layer)
            if (auto* rb = c->gameObject()->GetComponent<eng::Rigidbody>()) bodies.emplace_back(rb);
    for (const auto& ref : bodies) {
        eng::Rigidbody* rb = ref.get();
        if (!rb) continue;
        // Convex comes first, so the body is never dynamic with a concave mesh.
        if (auto* mesh = rb->gameObject()->GetComponent<eng::MeshCollider>()) mesh->SetConvex(true);
        rb->SetKinematic(false);
    }
    co_await eng::WaitForFixedUpdate();
}

}  // namespace tg
