// The sniper mode's run: `tankgame play --mode sniper --levels 5` on a fresh data
// folder, as a multiple of real time (game seconds simulated per wall second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "app/Cli.h"
#include "platform/Log.h"

namespace {

void BM_PlaySniperFiveLevels(benchmark::State& state) {
    eng::Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "tankgame-sniper-bench";
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        std::ostringstream out, err;
        if (app::Cli::Run({"play", "--mode", "sniper", "--levels", "5", "--seed", "1", "--data", data.string()}, out, err) !=
            0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        std::smatch m;
        const std::string text = out.str();
        if (std::regex_search(text, m, std::regex(R"(([0-9.]+) game s in)"))) gameSeconds += std::stod(m[1]);
    }
    std::filesystem::remove_all(data);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySniperFiveLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
