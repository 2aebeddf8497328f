// The build list and scene loads: by index and name, persistent objects, held
// background loads, and when the scene-loaded notification comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"

namespace eng {
namespace {

// Calls of the components and the scene-loaded notification go into this one list, so a single
// comparison shows their order relative to each other.
std::vector<std::string> g_calls;

class LoadProbe : public Component {
    TG_COMPONENT(LoadProbe)
public:
    void Awake() override { g_calls.push_back(gameObject()->name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(gameObject()->name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(gameObject()->name() + ".Start"); }
    void OnDestroy() override { g_calls.push_back(gameObject()->name() + ".OnDestroy"); }
};
// No fields, but the registration is still needed for scene files to name this kind.
TG_REGISTER_COMPONENT(LoadProbe, k) {}

// Marks its own object as persistent during Awake, so the object is kept from the moment its scene
// is created. It records Awake too, so a second creation call after a later load would show in the
// list.
class Keeper : public Component {
    TG_COMPONENT(Keeper)
public:
    void Awake() override {
        g_calls.push_back(gameObject()->name() + ".Awake");
        DontDestroyOnLoad(gameObject());
    }
};
TG_REGISTER_COMPONENT(Keeper, k) {}

// Starts a background load from inside a frame.
class AsyncStarter : public Component {
public:
    // Static, so the test can read it without holding the component, which goes away with its
    // scene when the load completes.
    static inline std::shared_ptr<AsyncOperation> op;
    static inline int64_t frame = -1;
    void Update() override {
        // Update runs once per frame, and without this check each frame would start another load.
        if (op) return;
        op = SceneManager::LoadSceneAsync("Level_1");
        // Kept so the test can tell that the load really began inside the frame it just ran.
        frame = Time::frameCount();
    }
};

class SceneLoading : public test::SceneFixture {
protected:
    SceneLoading() {
        g_calls.clear();
        // The position in this list is the build index: Boot is 0, Level_1 is 1 and Level_2 is 2.
        Put("scenes/build.json", R"({"scenes": ["Boot", "Level_1", "Level_2"]})");
        Put("scenes/Boot.json", R"({"objects": [
            {"name": "Loader", "components": [{"kind": "Keeper"}], "children": [{"name": "Bar"}]},
            {"name": "Splash", "components": [{"kind": "LoadProbe"}]}]})");
        Put("scenes/Level_1.json", R"({"objects": [
            {"name": "Level", "components": [{"kind": "LoadProbe"}],
             "children": [{"name": "Tank", "components": [{"kind": "LoadProbe"}]}]}]})");
        Put("scenes/Level_2.json", R"({"objects": [{"name": "Level_2_root"}]})");
        // Records the name and build index the scene has at the moment of the notification, for
        // example "sceneLoaded:Level_1:1".
        sceneLoaded = SceneManager::sceneLoaded().Subscribe([](Scene& s, LoadSceneMode) {
            g_calls.push_back("sceneLoaded:" + s.name() + ":" + std::to_string(s.buildIndex()));
        });
    }
    // Boot scene loaded and started.
    void Boot() {
        SceneManager::LoadScene(0);
        // The first frame ends by switching to Boot and the second runs Start. Clearing the list
        // afterwards leaves only the calls a test causes itself.
        world.RunFrames(2);
        g_calls.clear();
    }
    EventToken sceneLoaded = 0;
};

TEST_F(SceneLoading, BuildListGivesIndexesNamesAndPaths) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    // A scene in the list can be asked for its name, index and path before it has been loaded.
    Scene s = SceneManager::GetSceneByBuildIndex(1);
    EXPECT_EQ(s.name(), "Level_1");
    EXPECT_EQ(s.buildIndex(), 1);
    EXPECT_EQ(s.path(), "scenes/Level_1.json");
    EXPECT_FALSE(s.isLoaded());
    // 3 is one past the last index. Indexes outside the list give a scene whose build index is -1.
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(3).buildIndex(), -1);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(-1).buildIndex(), -1);
    Boot();
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(0).isLoaded());
}

TEST_F(SceneLoading, LoadByIndexOrNameReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");  // not before the frame ends
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);

    SceneManager::LoadScene("Level_2");
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level_2");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_NE(GameObject::Find("Level_2_root"), nullptr);
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
}

TEST_F(SceneLoading, PersistentObjectsSurviveALoad) {
    Boot();
    // Held across the load, so the check afterwards is about this very object and not a new one
    // with the same name.
    Ref<GameObject> loader = GameObject::Find("Loader");
    ASSERT_TRUE(loader);
    SceneManager::LoadScene(1);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(loader);
    // Being kept means belonging to the persistent scene, which a load does not replace.
    EXPECT_EQ(loader->scene(), &world.persistentScene());
    EXPECT_NE(GameObject::Find("Loader/Bar"), nullptr);  // with its children
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
    // The kept object gets no second creation call; the dropped one is destroyed first.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Splash.OnDestroy", "Level.Awake", "Level.OnEnable",
                                        "Tank.Awake", "Tank.OnEnable", "sceneLoaded:Level_1:1"}));
}

TEST_F(SceneLoading, SceneLoadedComesAfterCreationCallsAndBeforeStart) {
    // Boot is not loaded first, so the list holds no OnDestroy calls from an earlier scene.
    SceneManager::LoadScene("Level_1");
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Level.Awake", "Level.OnEnable", "Tank.Awake",
                                                 "Tank.OnEnable", "sceneLoaded:Level_1:1"}));
    g_calls.clear();
    // Start waits for the frame after the switch, so a scene-loaded handler runs before any Start
    // in the new scene.
    world.Frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Level.Start", "Tank.Start"}));
}

TEST_F(SceneLoading, HeldBackgroundLoadWaitsAtNinetyPercentUntilReleased) {
    Boot();
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Has to be set before the next frame, which would otherwise complete the load.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) {
        world.Frame(1.0 / 60);
        // Progress stays at 0.9 however many frames pass, so code waiting on a held load must
        // compare with 0.9 and not wait for 1 or isDone.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    }
    // While held, the load touches neither scene: nothing in Boot is destroyed and nothing in
    // Level_1 gets its creation calls.
    EXPECT_TRUE(g_calls.empty());
    op->allowSceneActivation = true;
    // The release takes effect in the next frame, not at the assignment.
    world.Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level_1");
}

TEST_F(SceneLoading, BackgroundLoadIsNeverActivatedInTheFrameItStarted) {
    Boot();
    // The operation is static and outlives a test; if one were still set, Update would return
    // early and start nothing.
    AsyncStarter::op = nullptr;
    GameObject::Create("Starter")->AddComponent<AsyncStarter>();
    world.Frame(1.0 / 60);  // its Update starts the load
    auto op = AsyncStarter::op;
    AsyncStarter::op = nullptr;
    ASSERT_TRUE(op);
    // The frame count does not move between frames, so equal numbers mean that Update started the
    // load in the frame just run.
    EXPECT_EQ(AsyncStarter::frame, Time::frameCount());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    // Activation comes with the following frame, even though nothing held this load back.
    world.Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level_1");
}

TEST_F(SceneLoading, ScenesOutsideTheBuildListChangeNothing) {
    Boot();
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(7);
    // The background form reports a scene it cannot find by returning null, so callers have to
    // check before using the operation.
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Level_9"), nullptr);
    // Two plain and two background requests, one error line for each.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(R"(no scene "Nope" in the build list)"));
    EXPECT_TRUE(log.Contains("no scene with build index 7 in the build list"));
    // LoadScene acts at the end of a frame, so only after running one is it certain that nothing
    // was queued.
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
}

TEST_F(SceneLoading, BadBuildListEntriesKeepTheLaterIndexes) {
    // Replaces the fixture's list before anything has asked for it. Entries 1, 2 and 3 are
    // refused: a path that climbs out of the folder, a number and an absolute path.
    Put("scenes/build.json", R"({"scenes": ["Boot", "../../etc/passwd", 3, "/abs", "Level_1"]})");
    // Refused entries still take up their place, so Level_1 keeps index 4 instead of moving up to
    // 1.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
    EXPECT_TRUE(
        log.Contains("scenes/build.json: scenes[1] is not a scene name inside the scenes folder"));
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(4).name(), "Level_1");
    log.Clear();
    // Index 1 is inside the list but its entry was refused, so this is one error and the scene
    // stays as it was.
    SceneManager::LoadScene(1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneLoading, BrokenOrMissingSceneFilesStillReplaceTheScene) {
    // Ghost is in the list but has no file, and the file of Broken ends in the middle of an
    // object. Unlike names outside the list, both are accepted as loads.
    Put("scenes/build.json", R"({"scenes": ["Boot", "Ghost", "Broken"]})");
    Put("scenes/Broken.json", R"({"objects": [{"name": "half")");
    Boot();
    for (const char* name : {"Ghost", "Broken"}) {
        SCOPED_TRACE(name);
        log.Clear();
        auto op = SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(op);
        // The error is already logged when the call returns, before any frame has run.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("scenes/") + name + ".json: "));
        world.Frame(1.0 / 60);
        EXPECT_TRUE(op->isDone());
        // The new scene takes over under its own name, but empty.
        EXPECT_EQ(SceneManager::GetActiveScene().name(), name);
        EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
    }
    // Loader became persistent in Boot and outlives both loads.
    EXPECT_NE(GameObject::Find("Loader"), nullptr);
}

TEST_F(SceneLoading, MissingBuildListIsOneLine) {
    std::filesystem::remove(AssetPath("scenes/build.json"));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    // Asked twice on purpose: the failed read is reported the first time only.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("scenes/build.json: cannot read the file"));
}

}  // namespace
}  // namespace eng
