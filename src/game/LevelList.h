#pragma once
// The level scenes by level index, kept for the whole run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class LevelList : public eng::Component {
    TG_COMPONENT(LevelList)
public:
    struct Level {
        std::string name;
        int Id = 0;  // build index
    };

    static inline eng::Ref<LevelList> Instance;

    std::vector<Level> scenesList;
    std::vector<Level>& ScenesList() { return scenesList; }

    void Awake() override;
    // Rebuilds the list from the build's scenes, one entry per build index.
    void UpdateList();

    // The build index to load for a level index. A missing list or an index it
    // does not cover gives a log line and a valid entry instead.
    static int SceneIdForLevel(int level);

    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
