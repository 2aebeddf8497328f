/*
 * Gives up to four materials the texture that one biome choice from the scene picks. Awake passes
 * each material with its own texture list to Apply, which uses the numeric value of the enum as
 * the list index, so every list has to be ordered Desert, Green, Snow. The pairs don't depend on
 * each other: an unset material or a short list skips just that pair.
 */
#include "game/BiomSelect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NamedEnum.h"
#include "engine/scene/Assets.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(BiomSelect, k) {
    k.FieldFn("selectBiom", [](BiomSelect& c, const nlohmann::json& j, eng::FieldContext&) {
        using B = BiomSelect::Bioms;
        return eng::ReadNamedEnum(j, c.selectBiom, {{"Desert", B::Desert}, {"Green", B::Green}, {"Snow", B::Snow}});
    });
    k.Field("mainMat", &BiomSelect::mainMat);
    k.Field("mainMatVehicles", &BiomSelect::mainMatVehicles);
    k.Field("mainPeople", &BiomSelect::mainPeople);
    k.Field("mainMatRobot", &BiomSelect::mainMatRobot);
    k.Field("biomTexture", &BiomSelect::biomTexture);
    k.Field("biomTextureVehicles", &BiomSelect::biomTextureVehicles);
    k.Field("biomTexturePeople", &BiomSelect::biomTexturePeople);
    k.Field("biomTextureRobot", &BiomSelect::biomTextureRobot);
    k.Method("UpdateMaterials", &BiomSelect::UpdateMaterials);
}

void BiomSelect::Awake() {
    Apply(mainMat.get(), biomTexture, "mainMat");
    Apply(mainMatVehicles.get(), biomTextureVehicles, "mainMatVehicles");
    Apply(mainPeople.get(), biomTexturePeople, "mainPeople");
    Apply(mainMatRobot.get(), biomTextureRobot, "mainMatRobot");
}

void BiomSelect::Apply(eng::Material* material, const Textures& list, const char* what) const {
    if (!material) return;  // a level without that kind of thing
    const auto index = static_cast<size_t>(selectBiom);
    // With Snow (2) and a list of two textures, 2 >= 2 ends here. A negative value becomes a huge
    // size_t in the cast and is caught by the same test.
    if (index >= list.size()) {
        eng::Log::Warning("BiomSelect on '" + gameObject()->name() + "': " + what + " has no texture for biome " +
                          std::to_string(index) + "; its texture stays");
        return;
    }
    material->SetMainTexture(list[index]);
}

}  // namespace tg
