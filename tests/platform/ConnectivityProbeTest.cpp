/*
 * Checks a simulated connectivity probe that is started, moved on by ticks and polled for its
 * answer time in milliseconds. TimeMs returns -1 while there is no answer, so 0 is a real result,
 * and no queue drain is needed to see it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StandInTestFixture.h"
#include "platform/ConnectivityProbe.h"

namespace eng {
namespace {

class ConnectivityProbeTest : public StandInTest {};

TEST_F(ConnectivityProbeTest, AnswersAfterTheLatencyOrNever) {
    struct Case {
        const char* name;
        bool reachable;
        double latency;
        const char* address;
        // Ticks add up within a row. In "fast", 0.0 + 0.03 is still short of 0.05, the next 0.02
        // completes it and gives 50, and later ticks leave that answer as it is.
        std::vector<std::pair<double, int>> frames;  // tick, then expected time
    };
    const std::vector<Case> cases = {
        {"fast", true, 0.05, "192.0.2.1", {{0.0, -1}, {0.03, -1}, {0.02, 50}, {1.0, 50}}},
        {"slow", true, 1.5, "192.0.2.1", {{1.0, -1}, {0.4, -1}, {0.1, 1500}}},
        {"instant", true, 0.0, "192.0.2.1", {{0.0, 0}}},
        {"unreachable", false, 0.05, "192.0.2.1", {{0.1, -1}, {10.0, -1}}},
        {"no address", true, 0.05, "", {{0.1, -1}, {10.0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Mutable().connectivityProbeAddress = c.address;
        // Each row starts from a reset service, so no answer from the row before can be left over.
        PlatformServices::ResetForTest();
        ConnectivityProbe& probe = ConnectivityProbe::Instance();
        probe.SetSimulation({c.reachable, c.latency});
        EXPECT_EQ(probe.TimeMs(), -1);
        probe.Start();
        EXPECT_EQ(probe.TimeMs(), -1) << "never answered inside the start call";
        for (const auto& [tick, expected] : c.frames) {
            PlatformServices::Tick(tick);
            EXPECT_EQ(probe.TimeMs(), expected);
        }
    }
}

TEST_F(ConnectivityProbeTest, DisposeAndRestartForgetTheAnswer) {
    ConnectivityProbe& probe = ConnectivityProbe::Instance();
    probe.Start();
    PlatformServices::Tick(0.1);
    ASSERT_EQ(probe.TimeMs(), 50);
    // Starting again discards the earlier 50 at once, before any new time has passed.
    probe.Start();
    EXPECT_EQ(probe.TimeMs(), -1);
    // Lets the second run answer too, so that Dispose has something to forget. The later tick
    // shows that a disposed probe does not answer again.
    PlatformServices::Tick(0.1);
    probe.Dispose();
    EXPECT_EQ(probe.TimeMs(), -1);
    PlatformServices::Tick(0.1);
    EXPECT_EQ(probe.TimeMs(), -1);
}

TEST_F(ConnectivityProbeTest, SimulationComesFromSettings) {
    Settings::Mutable().raw["probe"] = {{"reachable", false}, {"latency", 0.2}};
    PlatformServices::ResetForTest();
    EXPECT_FALSE(ConnectivityProbe::Instance().GetSimulation().reachable);
    EXPECT_DOUBLE_EQ(ConnectivityProbe::Instance().GetSimulation().latency, 0.2);
}

}  // namespace
}  // namespace eng
