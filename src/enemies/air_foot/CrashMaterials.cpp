/*
 * Swaps a renderer's shared material for a burnt one, built on first need from the template that
 * Prepare stored.
 */
#include "enemies/air_foot/CrashMaterials.h"

#include "engine/render/Renderer.h"

namespace tg {

void CrashMaterials::Prepare(const std::shared_ptr<eng::Material>& crashMaterial) {
    source_ = crashMaterial;
    byTexture_.clear();
}

void CrashMaterials::Apply(eng::Renderer* renderer) {
    if (!renderer || !source_) return;
    const auto own = renderer->sharedMaterial();
    std::shared_ptr<eng::Texture> tex = own ? own->mainTexture() : nullptr;
    // Parts with no material or no main texture meet under the null key and share one burnt
    // material.
    auto& m = byTexture_[tex.get()];
    if (!m) {
        m = eng::Material::Create(source_->shaderName);
        m->SetTexture("_MainTex", tex);
        m->SetTexture("_CrashTex", source_->GetTexture("_CrashTex"));
    }
    renderer->SetSharedMaterial(m);
}

}  // namespace tg
