#pragma once
// Burnt looks for a unit's parts: the crash shader with the part's own main
// texture and the template's "_CrashTex". One material per main texture, so
// parts with different textures keep their own.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace eng {
class Renderer;
class Texture;
}  // namespace eng

namespace tg {

class CrashMaterials {
public:
    // At the unit's first frame; without a template every call does nothing.
    void Prepare(const std::shared_ptr<eng::Material>& crashMaterial);
    void Apply(eng::Renderer* renderer);
    size_t MaterialCount() const { return byTexture_.size(); }

private:
    std::shared_ptr<eng::Material> source_;
    std::map<const eng::Texture*, std::shared_ptr<eng::Material>> byTexture_;
};

}  // namespace tg
