/*
 * Keeps a renderer's material slots, reads its fields from JSON, and works out its world box and
 * visibility. materials_ holds what each slot uses now, while owned_ marks which of those belong
 * to this renderer alone. The material getters go through OwnCopy, which swaps a shared material
 * for a private copy; the setters replace slots and then call Prune so owned_ lists nothing that
 * left them. isVisible combines the subclass's HasGeometry and localBounds with the enabled
 * cameras.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/Assets.h"
#include "engine/render/Camera.h"
#include "engine/core/NamedEnum.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
bool ReadShadowCastingMode(const nlohmann::json& j, ShadowCastingMode& out) {
    return ReadNamedEnum(j, out,
                         {{"Off", ShadowCastingMode::Off},
                          {"On", ShadowCastingMode::On},
                          {"TwoSided", ShadowCastingMode::TwoSided},
                          {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
}
}  // namespace

TG_REGISTER_COMPONENT(Renderer, k) {
    k.FieldFn("materials", [](Renderer& r, const nlohmann::json& j, FieldContext& ctx) {
        std::vector<std::shared_ptr<Material>> list;
        // Reads into a local list, so a failed read leaves the current slots as they were.
        if (!FieldCodec<std::vector<std::shared_ptr<Material>>>::Read(j, list, ctx)) return false;
        r.SetSharedMaterials(std::move(list));
        return true;
    });
    // Replaces slot 0 alone; further slots filled through "materials" stay.
    k.FieldFn("material", [](Renderer& r, const nlohmann::json& j, FieldContext& ctx) {
        std::shared_ptr<Material> m;
        if (!FieldCodec<std::shared_ptr<Material>>::Read(j, m, ctx)) return false;
        r.SetSharedMaterial(std::move(m));
        return true;
    });
    k.FieldFn("shadowCastingMode", [](Renderer& r, const nlohmann::json& j, FieldContext&) {
        return ReadShadowCastingMode(j, r.shadowCastingMode);
    });
    k.Field("receiveShadows", &Renderer::receiveShadows);
}

// Call only after materials_ has its new content. A copy dropped here and set again later through
// a shared setter counts as shared, so material() copies it afresh.
void Renderer::Prune() {
    // Copies no slot uses any more are let go.
    std::erase_if(owned_, [&](const std::shared_ptr<Material>& m) {
        return std::find(materials_.begin(), materials_.end(), m) == materials_.end();
    });
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    Prune();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    Prune();
}

// slot must be below materials_.size(). An empty slot stays null, and a material already owned is
// returned as it is, so repeated calls give the same copy.
std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
    std::shared_ptr<Material>& m = materials_[slot];
    if (!m) return nullptr;
    if (std::find(owned_.begin(), owned_.end(), m) != owned_.end()) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    // m refers to the slot itself, so this puts the copy in place. Two slots sharing one material
    // end up with two separate copies.
    m = copy;
    owned_.push_back(copy);
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(m);
    if (m) owned_.push_back(std::move(m));
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    // Marked as owned while list still has its content; the move below empties it.
    for (const auto& m : list)
        if (m) owned_.push_back(m);
    materials_ = std::move(list);
    Prune();
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Starts from the transformed centre, not the origin, so the box of a far object does not
    // stretch back to (0, 0, 0).
    Bounds out(m.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 (binary 101) is the corner +x,
        // -y, +z. All eight are needed because rotation can make any corner the outermost.
        Vector3 corner = local.center + Vector3{(i & 1) ? local.extents.x : -local.extents.x,
                                                (i & 2) ? local.extents.y : -local.extents.y,
                                                (i & 4) ? local.extents.z : -local.extents.z};
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || !HasGeometry() ||
        shadowCastingMode == ShadowCastingMode::ShadowsOnly)
        return false;
    const Bounds b = bounds();
    // The mask keeps the shift within 0 to 31; layer 33 would test bit 1.
    const int layerBit = 1 << (gameObject()->layer() & 31);
    for (Camera* cam : Camera::allCameras())
        if ((cam->cullingMask & layerBit) && cam->IsInView(b)) return true;
    return false;
}

}  // namespace eng
