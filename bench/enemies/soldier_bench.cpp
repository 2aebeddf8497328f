// One frame of 200 alarmed soldiers (ground rules, turning, bursts, their bullets in
// flight) against the plainest work each soldier does every frame: 200 downward
// raycasts in the same world. Prints the ratio at the end.
//   build/bench/bench_soldier_bench
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "enemies/air_foot/Soldier.h"
#include "enemies/air_foot/SoldierBullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "platform/Log.h"

namespace {

using namespace eng;

constexpr int kSoldiers = 200;
constexpr double kFrame = 1.0 / 60;

struct Battle {
    std::unique_ptr<World> world;
    // Starting places, not updated as the soldiers move, so the raycasts repeat the same 200 rays.
    std::vector<Vector3> feet;

    Battle() {
        world = std::make_unique<World>();
        Random::InitState(3);
        Physics::SetGravity({0, -9.81f, 0});
        GameObject::Create("Level")->AddComponent<tg::LevelContainer>();
        tg::Hero::Instance = GameObject::Create("Hero")->AddComponent<tg::Hero>();
        auto* hc = GameObject::Create("HeroCtl")->AddComponent<tg::HeroController>();
        tg::HeroController::Instance = hc;
        auto* targets = GameObject::Create("Targets");
        GameObject::Create("t", targets->transform())->transform()->SetPosition({0, 1.5f, 0});
        hc->targetPoints = targets;
        hc->missPoints = targets;
        auto* ground = GameObject::Create("Ground");
        ground->SetTag("Ground");
        // The box is 1 thick, so a centre at -0.5 puts its top at y = 0, where the soldiers are
        // placed.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        auto tpl = Resources::LoadTemplate("Soldiers/Rifle");
        for (int i = 0; i < kSoldiers; ++i) {
            // Rows of 20, 3 apart in x and 4 in z: soldier 47 is in column 7 of row 2, at x = -9
            // and z = 28.
            const Vector3 at(static_cast<float>(i % 20) * 3 - 30, 0, 20 + static_cast<float>(i / 20) * 4);
            Instantiate(tpl, at, Quaternion::Euler(0, 180, 0));
            feet.push_back(at);
        }
        // A frame passes before the state changes and FirstShoot is raised, so the new objects
        // have had a frame to start in when the alarm comes.
        world->Frame(kFrame);
        tg::GameManager::gameState = tg::GameManager::GameState::InGame;
        hc->isInCover = false;
        tg::GameManager::FirstShoot.Raise();
        // Steady fire: bursts under way and shots in the air.
        for (int f = 0; f < 240; ++f) world->Frame(kFrame);
    }
};

std::unique_ptr<Battle> g_battle;

// Built at first use and shared by both benchmarks, so the raycasts meet the same world as the
// soldiers, wherever the battle stands by then.
Battle& Scene() {
    if (!g_battle) g_battle = std::make_unique<Battle>();
    return *g_battle;
}

void AlarmedSoldiersFrame(benchmark::State& state) {
    Battle& b = Scene();
    // The battle moves on with each iteration, so the times average over different moments of it.
    for (auto _ : state) b.world->Frame(kFrame);
    // Bullets present when the run ends, not an average over its frames.
    state.counters["shots"] = static_cast<double>(FindObjectsOfType<tg::SoldierBullet>().size());
}

void DownwardRaycasts(benchmark::State& state) {
    Battle& b = Scene();
    for (auto _ : state) {
        for (const Vector3& f : b.feet) {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(f + Vector3(0, 0.5f, 0), Vector3::down(), hit));
        }
    }
}

BENCHMARK(AlarmedSoldiersFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DownwardRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    bench::InitializeRepeated(argc, argv, true);
    bench::BestTimeReporter collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Looks for both names first, as [] would add a missing one as 0 and the ratio would divide by
    // it.
    if (collector.ns.count("AlarmedSoldiersFrame") && collector.ns.count("DownwardRaycasts"))
        std::printf("AlarmedSoldiersFrame / DownwardRaycasts = %.1f\n",
                    collector.ns["AlarmedSoldiersFrame"] / collector.ns["DownwardRaycasts"]);
    // Ends the world before main returns, not among the destructors of statics.
    g_battle.reset();
    benchmark::Shutdown();
    return 0;
}
