#pragma once
// The level-progress bar of the current world: one point per level, the
// current and the next world's icons, and the tank marker.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace tg {

class LevelBar : public eng::Component {
    TG_COMPONENT(LevelBar)
public:
    std::shared_ptr<eng::Sprite> winLevel;
    std::shared_ptr<eng::Sprite> currentLevel;
    std::shared_ptr<eng::Sprite> nextLevel;
    eng::Ref<eng::GameObject> currentBiom;
    eng::Ref<eng::GameObject> nextBiom;
    eng::Ref<eng::GameObject> tankIcon;
    std::vector<std::shared_ptr<eng::Sprite>> worldsIcons;  // by world id
    std::vector<eng::Ref<eng::GameObject>> points;

    void OnEnable() override;

    void SetCurrentPoint(int position);  // the argument is not used
    void ShowLevelPoints(int number);

    // Index of the last point for a global level: worlds of 3, 5, 7 and 9 levels.
    static int LastPointForLevel(int globalLevel);
};

}  // namespace tg
