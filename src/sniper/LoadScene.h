#pragma once
// The sniper mode's loader scene: reads the sniper save and loads the level scene
// it names behind a fill bar on its own image.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace tg {

class LoadScene : public eng::Component {
    TG_COMPONENT(LoadScene)
public:
    eng::Ref<eng::Image> scrolIm;

    void Start() override;

    // The level scene the saved record leads to (level 1 for a missing or unreadable file).
    static std::string SavedLevelScene();

private:
    eng::Routine Load();
    int _maxLevel = 0;
};

}  // namespace tg
