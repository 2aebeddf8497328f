// The game's main jobs: `tankgame play --levels 5` (and `--mode sniper`) on a fresh data
// folder, as a multiple of real time (game seconds simulated per wall second) and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "platform/Log.h"

namespace {

// Runs `tankgame play` with these arguments on a fresh data folder each iteration.
void PlayFresh(benchmark::State& state, std::vector<std::string> args) {
    eng::Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "tankgame-play-bench";
    args.insert(args.end(), {"--data", data.string()});
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        std::ostringstream out, err;
        if (app::Cli::Run(args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        std::smatch m;
        const std::string text = out.str();
        if (std::regex_search(text, m, std::regex(R"(([0-9.]+) game s in)"))) gameSeconds += std::stod(m[1]);
    }
    std::filesystem::remove_all(data);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PlayFiveLevels(benchmark::State& state) { PlayFresh(state, {"play", "--levels", "5", "--seed", "1"}); }
BENCHMARK(BM_PlayFiveLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sniper mode: the loader, the privacy window and five sniper levels.
void BM_PlaySniperFiveLevels(benchmark::State& state) {
    PlayFresh(state, {"play", "--mode", "sniper", "--levels", "5", "--seed", "1"});
}
BENCHMARK(BM_PlaySniperFiveLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
