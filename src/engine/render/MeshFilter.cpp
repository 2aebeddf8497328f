/*
 * Hands out an object's mesh for editing, copying sharedMesh whenever own_ differs from it;
 * pointing sharedMesh at another mesh therefore makes the next mesh() call copy again.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/Assets.h"

namespace eng {

TG_REGISTER_COMPONENT(MeshFilter, k) {
    k.Field("mesh", &MeshFilter::sharedMesh);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh) return nullptr;
    if (own_ != sharedMesh) {
        own_ = std::make_shared<Mesh>(*sharedMesh);
        own_->name = sharedMesh->name + " Instance";
        sharedMesh = own_;
    }
    return own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = m;
    own_ = std::move(m);
}

}  // namespace eng
