#pragma once
// The level's biome: at creation every shared material of scenery, vehicles,
// people and robots takes its texture for the biome, so all their users change.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace tg {

class BiomSelect : public eng::Component {
    TG_COMPONENT(BiomSelect)
public:
    enum class Bioms : int32_t { Desert = 0, Green = 1, Snow = 2 };
    enum class GameType : int32_t { Editor = 0, Game = 1 };
    using Textures = std::vector<std::shared_ptr<eng::Texture2D>>;

    Bioms selectBiom = Bioms::Desert;
    std::shared_ptr<eng::Material> mainMat, mainMatVehicles, mainPeople, mainMatRobot;
    Textures biomTexture, biomTextureVehicles, biomTexturePeople, biomTextureRobot;

    void Awake() override;
    void UpdateMaterials() {}  // editor only

private:
    void Apply(eng::Material* material, const Textures& list, const char* what) const;
};

}  // namespace tg
