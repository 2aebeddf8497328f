/*
 * Maps a level index to the build index of its scene. Entries come from serialized data, read
 * through the codec below, or from UpdateList, and SceneIdForLevel looks them up through the
 * shared Instance claimed in Awake. The lookup returns a number on every path, so a caller can
 * pass it straight to a scene load.
 */
#include "game/LevelList.h"

#include "engine/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "platform/Log.h"

namespace eng {
// {"name": "Level_1", "Id": 1}
template <> struct FieldCodec<tg::LevelList::Level> {
    // An absent key keeps its default, but a key present with a wrong type rejects the whole
    // entry.
    static bool Read(const nlohmann::json& j, tg::LevelList::Level& out, FieldContext& ctx) {
        if (!j.is_object()) return false;
        if (auto it = j.find("name"); it != j.end() && !FieldCodec<std::string>::Read(*it, out.name, ctx)) return false;
        if (auto it = j.find("Id"); it != j.end() && !FieldCodec<int>::Read(*it, out.Id, ctx)) return false;
        return true;
    }
};
}  // namespace eng

namespace tg {

TG_REGISTER_COMPONENT(LevelList, k) {
    k.Field("scenesList", &LevelList::scenesList);
    k.Method("UpdateList", &LevelList::UpdateList);
}

void LevelList::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent); }

void LevelList::UpdateList() {
    scenesList.clear();
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
        std::string name = eng::SceneManager::GetSceneByBuildIndex(i).path();
        // The folder is cut first, so a dot in a folder name cannot shorten the result:
        // "Scenes/v1.2/Level_1.unity" becomes "Level_1".
        if (size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
        if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
        scenesList.push_back({name, i});
    }
}

int LevelList::SceneIdForLevel(int level) {
    LevelList* list = Instance;
    if (!list || list->scenesList.empty()) {
        eng::Log::Error("No level list: loading build index 1 for level " + std::to_string(level));
        return 1;
    }
    const auto& scenes = list->scenesList;
    if (level >= 0 && static_cast<size_t>(level) < scenes.size()) return scenes[static_cast<size_t>(level)].Id;
    // With 70 entries, level 75 loads entry 1; a list of one entry can only give entry 0.
    const size_t fallback = scenes.size() > 1 ? 1 : 0;
    eng::Log::Error("Level list has no entry " + std::to_string(level) + " (it has " + std::to_string(scenes.size()) +
                    "); loading entry " + std::to_string(fallback));
    return scenes[fallback].Id;
}

}  // namespace tg
