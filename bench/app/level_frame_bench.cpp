// One frame of the authored boss level with its interface, as the main job runs it (the
// headless player acting after each frame), and the parts of such a frame the engine pays
// for: the camera lookups, a press through interface hit-testing, 10,000 component lookups.
//   build/bench/bench_level_frame_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Cli.h"
#include "app/Commands.h"
#include "app/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerRun = 300;  // 5 s of the level from its first frames; a frame is 1/300 of the time

struct Game {
    std::unique_ptr<eng::World> world;
    app::Player player;

    void Step() {
        world->Frame(kFrame);
        player.Act(kFrame);
    }
    // Boots (the player accepts the consent window), then loads the boss level and runs its first frames.
    bool LoadBoss() {
        for (int i = 0; i < 3600 && eng::SceneManager::GetActiveScene().buildIndex() <= 0; ++i) Step();
        eng::SceneManager::LoadScene("Level_Boss");
        for (int i = 0; i < 600 && eng::SceneManager::GetActiveScene().name() != "Level_Boss"; ++i) Step();
        for (int i = 0; i < 3; ++i) Step();
        return eng::SceneManager::GetActiveScene().name() == "Level_Boss";
    }
};

std::unique_ptr<Game> g_game;

bool Start() {
    eng::Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "tankgame-level-frame-bench";
    std::filesystem::remove_all(data);
    app::CliOptions options;
    options.data = data.string();
    options.seed = 1;
    app::Commands::PrepareRun(options);
    g_game = std::make_unique<Game>();
    g_game->world = std::make_unique<eng::World>();
    g_game->world->Service<eng::PlatformBridge>();
    eng::SceneManager::LoadScene(0);
    return g_game->LoadBoss();
}

void BM_BossLevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!g_game->LoadBoss()) {
            state.SkipWithError("the boss level did not load");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFramesPerRun; ++i) g_game->Step();
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);  // frames per second
}

// Camera::main() and the list of enabled cameras, as game code and the render pass ask each frame.
void BM_CameraLookup(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Camera::main());
        benchmark::DoNotOptimize(eng::Camera::allCameras().size());
    }
}

// The top-most interface element under the centre of the level's first shown button.
void BM_UiPress(benchmark::State& state) {
    eng::Vector2 at{-1, -1};
    for (eng::Button* b : eng::FindObjectsOfType<eng::Button>()) {
        if (auto* r = b->GetComponent<eng::RectTransform>()) {
            const eng::Rect px = r->pixelRect();
            at = {px.x + px.width / 2, px.y + px.height / 2};
            break;
        }
    }
    if (at.x < 0) {
        state.SkipWithError("no shown button");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::EventSystem::RaycastTop(at));
}

// 10,000 lookups by type over the level's objects: kinds an object has and kinds it lacks.
void BM_GetComponent10k(benchmark::State& state) {
    std::vector<eng::GameObject*> objects;
    for (eng::GameObject* go : eng::AllObjects())
        if (go) objects.push_back(go);
    if (objects.empty()) {
        state.SkipWithError("no objects");
        return;
    }
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 10000; i += 4) {
            eng::GameObject* go = objects[static_cast<size_t>(i / 4) % objects.size()];
            found += go->GetComponent<eng::Rigidbody>() != nullptr;
            found += go->GetComponent<eng::Collider>() != nullptr;
            found += go->GetComponent<eng::Graphic>() != nullptr;
            found += go->GetComponent<eng::Camera>() != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

BENCHMARK(BM_CameraLookup);
BENCHMARK(BM_UiPress);
BENCHMARK(BM_GetComponent10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Start()) {
        eng::Log::Error("level frame bench: the boss level did not load");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_game.reset();
    return 0;
}
