// Engine overhead: one frame of components with frame calls, and starting and
// resuming timed sequences, each next to a plain loop doing the same calls.
//   build/bench/bench_engine_bench
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using eng::Component;
using eng::GameObject;
using eng::World;

int64_t g_sink = 0;

class Ticker : public Component {
public:
    void Update() override { ++g_sink; }
};

// A world of `n` objects with one Ticker each, past their Start calls.
std::vector<Component*> MakeTickers(int n) {
    std::vector<Component*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("t")->AddComponent<Ticker>());
    World::Current().RunFrames(3);
    return out;
}

void BM_Frame(benchmark::State& state) {
    World world;
    MakeTickers(static_cast<int>(state.range(0)));
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

// The same components, their Update called straight from a vector.
void BM_PlainUpdateLoop(benchmark::State& state) {
    World world;
    std::vector<Component*> tickers = MakeTickers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Component* c : tickers) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainUpdateLoop)->Arg(1000)->Arg(10000);

// As above, plus the enabled and active-object test the frame makes per call
// (it reads the owning object, a second allocation per component).
void BM_PlainUpdateLoopWithActiveTest(benchmark::State& state) {
    World world;
    std::vector<Component*> tickers = MakeTickers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Component* c : tickers)
            if (c->isActiveAndEnabled()) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainUpdateLoopWithActiveTest)->Arg(1000)->Arg(10000);

// --- timed sequences

class Owner : public Component {};

eng::Routine Forever() {
    for (;;) {
        ++g_sink;
        co_await eng::NextFrame();
    }
}

eng::Routine OneFrame() {
    ++g_sink;
    co_await eng::NextFrame();
}

constexpr int kSequences = 10000;

void BM_SequenceStart(benchmark::State& state) {
    World world;
    Owner* owner = GameObject::Create("o")->AddComponent<Owner>();
    for (auto _ : state) {
        for (int i = 0; i < kSequences; ++i) owner->StartCoroutine(OneFrame());
        state.PauseTiming();
        owner->StopAllCoroutines();
        world.Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_SequenceStart)->Unit(benchmark::kMicrosecond);

void BM_SequenceResume(benchmark::State& state) {
    World world;
    Owner* owner = GameObject::Create("o")->AddComponent<Owner>();
    for (int i = 0; i < kSequences; ++i) owner->StartCoroutine(Forever());
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_SequenceResume)->Unit(benchmark::kMicrosecond);

// A bare coroutine with the same body, its handles kept in a vector.
struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

PlainTask PlainForever() {
    for (;;) {
        ++g_sink;
        co_await std::suspend_always{};
    }
}

PlainTask PlainOneFrame() {
    ++g_sink;
    co_await std::suspend_always{};
}

void BM_PlainCoroutineStart(benchmark::State& state) {
    std::vector<std::coroutine_handle<PlainTask::promise_type>> handles;
    handles.reserve(kSequences);
    for (auto _ : state) {
        for (int i = 0; i < kSequences; ++i) {
            handles.push_back(PlainOneFrame().handle);
            handles.back().resume();  // the first step runs inside the start
        }
        state.PauseTiming();
        for (auto h : handles) h.destroy();
        handles.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_PlainCoroutineStart)->Unit(benchmark::kMicrosecond);

void BM_PlainCoroutineResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<PlainTask::promise_type>> handles;
    for (int i = 0; i < kSequences; ++i) handles.push_back(PlainForever().handle);
    for (auto _ : state) {
        for (auto h : handles) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_PlainCoroutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
