#pragma once
// The level's store of bandit body and head meshes and skins, on the main camera.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Assets.h"
#include "engine/render/Texture2D.h"

namespace tg {

class MeshConteiner : public eng::Component {
    TG_COMPONENT(MeshConteiner)
public:
    // The most recently created store.
    static inline eng::Ref<MeshConteiner> meshCont;

    std::vector<std::shared_ptr<eng::Mesh>> meshBandits;
    std::vector<std::shared_ptr<eng::Mesh>> meshBanditHeads;
    std::vector<std::shared_ptr<eng::Texture2D>> texureSkins;
    std::shared_ptr<eng::Texture2D> bossSkinn;

    void Awake() override { meshCont = this; }
    const std::vector<std::shared_ptr<eng::Mesh>>& getMesh() const { return meshBandits; }
};

}  // namespace tg
