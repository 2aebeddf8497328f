/*
 * Turns load requests into a new active scene. A request by name or build index is checked against
 * the build list and its file read at once; the operation then waits in queue_, and Arm hands the
 * world a callback that runs ProcessQueue. ProcessQueue takes operations from the front and
 * Activate builds each one and tells the listeners. LoadSceneFile skips the build list and the
 * queue but ends with the same steps.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {
constexpr const char* kBuildList = "scenes/build.json";
constexpr float kHeldProgress = 0.9f;

std::string ScenePath(const std::string& name) {
    return "scenes/" + name + ".json";
}
}  // namespace

SceneManager& SceneManager::Get() {
    return World::Current().Service<SceneManager>();
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Get().loaded_;
}

const std::vector<std::string>& SceneManager::BuildList() {
    if (buildListRead_) return buildList_;
    // Set before the read, so a missing or malformed list is reported once and then stays empty
    // instead of being read again on each call.
    buildListRead_ = true;
    auto doc = SceneBuilder::ReadDocument(Files::AssetsFolder() / kBuildList, kBuildList);
    if (!doc) return buildList_;
    auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
    if (!doc->is_object() || scenes == doc->end() || !scenes->is_array()) {
        Log::Error(std::string(kBuildList) + ": no \"scenes\" list");
        return buildList_;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        if (entry.is_string() && Resources::IsSafePath(entry.get<std::string>())) {
            buildList_.push_back(entry.get<std::string>());
        } else {
            // Kept as a gap so the later scenes keep their build indexes.
            Log::Error(std::string(kBuildList) + ": scenes[" + std::to_string(i) +
                       "] is not a scene name inside the scenes folder");
            // For example "Boot", 7, "Level_1" becomes "Boot", "", "Level_1", and Level_1 keeps
            // index 2. Request refuses the empty entry.
            buildList_.emplace_back();
        }
    }
    return buildList_;
}

int SceneManager::IndexOf(std::string_view name) {
    const auto& list = BuildList();
    // Gaps in the list are empty strings, so an empty name would otherwise match the first gap.
    // For a duplicate name the first index wins.
    if (name.empty()) return -1;
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Get().BuildList().size());
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    const auto& list = Get().BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Scene none("", -1);
        none.SetLoaded(false);
        return none;
    }
    const std::string& name = list[static_cast<size_t>(buildIndex)];
    Scene s(name, buildIndex, ScenePath(name));
    // A scene opened through LoadSceneFile has build index -1, which the range check above has
    // already turned away, so it never counts as a build-list scene.
    s.SetLoaded(World::Current().activeScene().buildIndex() == buildIndex);
    return s;
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}

void SceneManager::LoadScene(int buildIndex) {
    Get().Request(buildIndex, false);
}

void SceneManager::LoadScene(std::string_view name) {
    SceneManager& sm = Get();
    int index = sm.IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene \"" + std::string(name) + "\" in the build list");
        return;
    }
    sm.Request(index, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Get().Request(buildIndex, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    SceneManager& sm = Get();
    int index = sm.IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene \"" + std::string(name) + "\" in the build list");
        return nullptr;
    }
    return sm.Request(index, true);
}

// Reads and parses the file now, even for a background load, so problems in the file are logged at
// the request. A failed read still queues the operation, with a null doc_, and Activate then makes
// an empty scene.
std::shared_ptr<AsyncOperation> SceneManager::Request(int buildIndex, bool background) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()) ||
        list[static_cast<size_t>(buildIndex)].empty()) {
        Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex) +
                   " in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = list[static_cast<size_t>(buildIndex)];
    op->path_ = ScenePath(op->name_);
    op->buildIndex_ = buildIndex;
    op->doc_ = SceneBuilder::ReadDocument(Files::AssetsFolder() / op->path_, op->path_);
    op->startFrame_ = World::Current().clock().frameCount;
    op->background_ = background;
    op->progress_ = kHeldProgress;  // read; what is left is the activation
    queue_.push_back(op);
    Arm();
    return op;
}

void SceneManager::Arm() {
    World& w = World::Current();
    // The world has a single callback slot. An occupied one is left as it is, and several requests
    // in a frame share one ProcessQueue run.
    if (!w.pendingActivation) w.pendingActivation = [this] { ProcessQueue(); };
}

void SceneManager::ProcessQueue() {
    const int64_t frame = World::Current().clock().frameCount;
    // Only loads asked for before this point: a scene that loads another in its
    // creation calls gets it at the end of the next frame.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // This copy keeps the operation alive after pop_front, even when the caller dropped the
        // handle.
        std::shared_ptr<AsyncOperation> op = queue_.front();
        // A background load started in frame 10 can activate in frame 11 at the earliest. Stopping
        // here instead of skipping to the next entry is what keeps the request order.
        if (op->background_ && (!op->allowSceneActivation || frame <= op->startFrame_)) break;
        // Removed before activation, because scene code run by Activate may push new loads onto
        // the queue.
        queue_.pop_front();
        Activate(*op);
    }
    // Loads that are held, or were added during activation, need another pass.
    if (!queue_.empty()) Arm();
}

// The order matters: the scene is built, the operation marked done, and only then are the world
// and the sceneLoaded listeners told, so a listener that checks the operation sees isDone() true
// and progress 1.
void SceneManager::Activate(AsyncOperation& op) {
    World& w = World::Current();
    Scene& scene = w.BeginNewScene(op.name_, op.buildIndex_, op.path_);
    SceneBuilder builder(op.path_);
    if (op.doc_) builder.BuildScene(op.doc_);
    // A file that could not be read counts as one problem; otherwise the builder's count is used.
    scene.SetLoadProblems(op.doc_ ? builder.errors() : 1);
    // The caller may keep the handle for long, so the parsed JSON is released here.
    op.doc_.reset();
    op.progress_ = 1;
    op.done_ = true;
    w.NotifySceneLoaded(scene);
    loaded_.Raise(scene, LoadSceneMode::Single);
}

// The old scene is replaced even when the file cannot be read; the result is then 1 and the new
// scene is empty. Queued loads stay queued.
int SceneManager::LoadSceneFile(const std::filesystem::path& file) {
    World& w = World::Current();
    SceneManager& sm = Get();
    const std::string display = file.string();
    auto doc = SceneBuilder::ReadDocument(file, display);
    int errors = doc ? 0 : 1;
    Scene& scene = w.BeginNewScene(file.stem().string(), -1, display);
    SceneBuilder builder(display);
    if (doc) {
        builder.BuildScene(doc);
        errors += builder.errors();
    }
    scene.SetLoadProblems(errors);
    w.NotifySceneLoaded(scene);
    sm.loaded_.Raise(scene, LoadSceneMode::Single);
    return errors;
}

}  // namespace eng
