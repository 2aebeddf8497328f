// The frame-rate guard: which half-second period of a measurement switches the
// shadows off, for sequences of frame counts, state changes and pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "game/FpsCheck.h"
#include "game/GameManager.h"

namespace tg {
namespace {

using S = GameManager::GameState;

// A run of periods with the same frame count (frames per half second), after
// which an event may happen.
struct Stretch {
    int frames = 0;
    int periods = 0;
    enum Event { None, Pause, State } event = None;
    S state = S::InGame;
};

struct Row {
    std::string name;
    std::vector<Stretch> runs;
    int offAt;               // measured period that switches shadows off; 0 for none
    float lastFps = 60;      // the guard's previous period rate at the start
};

class FpsCheckTable : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        GameManager::gameState = S::InGame;
        eng::QualitySettings::SetShadows(eng::ShadowQuality::HardOnly);
        check = eng::GameObject::Create("FpsCheck")->AddComponent<FpsCheck>();
        world.Frame(1.0 / 60);  // Start
    }
    void TearDown() override { GameManager::gameState = S::InGame; }

    // Exactly `frames` frames, the last one just past the period's end, so the
    // period closes at 2 x frames per second whatever the float rounding.
    void Period(int frames) {
        const double end = check->m_FpsNextPeriod + 1e-4;
        for (int i = 1; i < frames; ++i) world.Frame(0.5 / frames);
        world.Frame(end - eng::Time::unscaledTime());
    }

    eng::World world;
    FpsCheck* check = nullptr;
};

TEST_P(FpsCheckTable, PeriodThatSwitchesShadowsOff) {
    const Row& row = GetParam();
    check->StartFpsCheck();
    while (!check->isMeasure) Period(30);
    check->lastMeasureFPS = row.lastFps;
    int period = 0, offAt = 0;
    for (const Stretch& run : row.runs) {
        for (int i = 0; i < run.periods; ++i) {
            Period(run.frames);
            ++period;
            EXPECT_EQ(check->m_CurrentFps, 2 * run.frames);
            if (!offAt && eng::QualitySettings::shadows() == eng::ShadowQuality::Disable) offAt = period;
        }
        if (run.event == Stretch::Pause) {
            world.SendApplicationPause(true);
            world.SendApplicationPause(false);
        }
        if (run.event == Stretch::State) GameManager::gameState = run.state;
    }
    EXPECT_EQ(offAt, row.offAt);
    if (!row.offAt) {
        EXPECT_EQ(eng::QualitySettings::shadows(), eng::ShadowQuality::HardOnly);
    }
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

Stretch Low(int periods, Stretch::Event e = Stretch::None, S s = S::InGame) { return {20, periods, e, s}; }

INSTANTIATE_TEST_SUITE_P(
    Sequences, FpsCheckTable,
    ::testing::Values(
        Row{"Steady40", {Low(20)}, 11},
        Row{"Steady44", {{22, 20}}, 11},
        Row{"Steady46KeepsShadows", {{23, 30}}, 0},
        Row{"Previous44CountsTheFirstPeriod", {Low(20)}, 10, 44},
        Row{"Previous45DoesNot", {Low(20)}, 11, 45},
        Row{"One50Restarts", {Low(5), {25, 1}, Low(20)}, 17},
        Row{"LobbyKeepsMeasuring", {Low(3, Stretch::State, S::Lobby), Low(20)}, 11},
        Row{"SlowMoEnds", {Low(3, Stretch::State, S::SlowMo), Low(1, Stretch::State, S::InGame), Low(20)}, 0},
        Row{"PreWinEnds", {Low(3, Stretch::State, S::PreWin), Low(1, Stretch::State, S::InGame), Low(20)}, 0},
        Row{"WinEnds", {Low(3, Stretch::State, S::Win), Low(1, Stretch::State, S::InGame), Low(20)}, 0},
        Row{"LoseEnds", {Low(3, Stretch::State, S::Lose), Low(1, Stretch::State, S::InGame), Low(20)}, 0},
        Row{"PauseEnds", {Low(10, Stretch::Pause), Low(20)}, 0}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(FpsCheck, FirstLiveInstanceIsTheInstanceAndACopyStays) {
    eng::World world;
    auto* first = eng::GameObject::Create("A")->AddComponent<FpsCheck>();
    auto* copy = eng::GameObject::Create("B")->AddComponent<FpsCheck>();
    world.Frame(1.0 / 60);
    EXPECT_EQ(FpsCheck::Instance.get(), first);
    EXPECT_TRUE(eng::Ref<FpsCheck>(copy));
    eng::Object::Destroy(first->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_FALSE(FpsCheck::Instance);
    auto* next = eng::GameObject::Create("C")->AddComponent<FpsCheck>();
    EXPECT_EQ(FpsCheck::Instance.get(), next);
}

TEST(FpsCheck, RegainedFocusClosesThePeriodAtTheNextFrame) {
    eng::World world;
    auto* check = eng::GameObject::Create("A")->AddComponent<FpsCheck>();
    world.Frame(1.0 / 60);
    world.Frame(0.1);
    world.SendApplicationFocus(false);
    EXPECT_EQ(check->m_CurrentFps, 0);
    world.SendApplicationFocus(true);
    world.Frame(0.01);
    EXPECT_EQ(check->m_CurrentFps, 6);  // three frames, doubled
    EXPECT_EQ(check->m_FpsAccumulator, 0);
}

}  // namespace
}  // namespace tg
