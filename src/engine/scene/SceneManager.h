#pragma once
// Scene loading. The build list, assets/scenes/build.json ({"scenes": ["Boot",
// "Level_1", ...]}), gives each scene its build index (its position); scene
// <name> is the file assets/scenes/<name>.json (SceneBuilder.h has the format).
//
// A load replaces the active scene at the end of a frame (phase 8): the old
// scene's objects that were not kept (DontDestroyOnLoad) are destroyed, the new
// scene's objects get creation and enable calls, then sceneLoaded is raised, and
// their Start calls come with the next frame. A background load is never
// activated in the frame it was started; while its activation is held it reports
// progress 0.9. Loads activate in the order they were asked for, so a held load
// also holds every load asked for after it. A file that is missing or malformed
// gives one error line and an empty (or partial) scene.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

enum class LoadSceneMode { Single };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false the loaded scene waits (progress 0.9); set it back to release.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string name_;
    std::string path_;  // "scenes/Level_1.json"
    int buildIndex_ = -1;
    std::shared_ptr<const nlohmann::json> doc_;
    int64_t startFrame_ = 0;
    bool background_ = false;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager : public WorldService {
public:
    // Raised after a loaded scene's creation and enable calls. Subscriptions
    // belong to the current world and end with it.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();

    static int sceneCountInBuildSettings();
    // Name, build index and path of a build-list scene (build index -1 when out
    // of range). isLoaded() tells whether it is the active scene.
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene& GetActiveScene();

    // Replace the active scene at the end of this frame. An index or name not
    // in the build list logs one line and changes nothing.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Background loads; nullptr (and one log line) for a scene not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // Replaces the active scene with a scene file now (tools and tests, not from
    // inside a frame). Returns the number of problems reported (0 = clean).
    static int LoadSceneFile(const std::filesystem::path& file);

private:
    static SceneManager& Get();
    const std::vector<std::string>& BuildList();
    int IndexOf(std::string_view name);
    std::shared_ptr<AsyncOperation> Request(int buildIndex, bool background);
    void Arm();
    void ProcessQueue();
    void Activate(AsyncOperation& op);

    Event<Scene&, LoadSceneMode> loaded_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::deque<std::shared_ptr<AsyncOperation>> queue_;
};

}  // namespace eng
