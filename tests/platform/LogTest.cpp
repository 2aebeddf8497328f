/*
 * Checks how log lines reach captures, the console and listeners, and how the main thread queue
 * runs posted work. Log settings and queue are shared by the whole process, so the tests that use
 * the queue clear it first, and those that change the echo set it again afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include <utility>

#include <algorithm>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

#include <thread>

namespace eng {

TEST(Log, CaptureSeesLinesWhileAlive) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("file x: bad");
        EXPECT_TRUE(inner.Contains("bad"));
    }
    Log::Info("after");
    // The line was written while both captures lived, and outer holds it too: an inner capture
    // takes nothing away.
    EXPECT_EQ(outer.Count("bad"), 1);
    EXPECT_EQ(outer.CountLevel(LogLevel::Info), 1);
}

TEST(Log, EchoLevelHidesOnlyLowerLinesFromTheConsole) {
    eng::LogCapture capture;
    const bool echo = eng::Log::Echo();
    eng::Log::SetEcho(true);
    eng::Log::SetEchoLevel(eng::LogLevel::Warning);
    testing::internal::CaptureStderr();
    eng::Log::Info("chatter");
    eng::Log::Warning("careful");
    const std::string shown = testing::internal::GetCapturedStderr();
    // The settings go back before the checks, so they are restored even when a check fails.
    eng::Log::SetEchoLevel(eng::LogLevel::Info);
    eng::Log::SetEcho(echo);
    EXPECT_EQ(shown, "warning: careful\n");
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(MainThreadQueue, RunsInPostOrderAndDefersPostsMadeWhileDraining) {
    MainThreadQueue::Clear();
    std::vector<int> order;
    std::thread worker([&] {
        MainThreadQueue::Post([&] { order.push_back(1); });
        MainThreadQueue::Post([&] {
            order.push_back(2);
            MainThreadQueue::Post([&] { order.push_back(3); });
        });
    });
    worker.join();
    EXPECT_EQ(MainThreadQueue::Drain(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Task 2 posted task 3 while the first Drain was running, so it waited for this one. Drain
    // returns how many tasks it ran.
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(order.back(), 3);
}

// Listeners hear every line on their own thread at once; a line a listener writes itself waits
// for the next queue drain, so no listener is re-entered.
TEST(LogListeners, HearLinesOnceAndAreNeverReentered) {
    MainThreadQueue::Clear();
    std::vector<std::pair<std::string, LogType>> heard;
    int depth = 0, deepest = 0;
    const uint64_t token = Log::SubscribeMessages([&](const std::string& m, const std::string& stack, LogType t) {
        ++depth;
        deepest = std::max(deepest, depth);
        EXPECT_TRUE(stack.empty());
        heard.emplace_back(m, t);
        // Written from inside the listener, so it goes to the queue: six lines are heard before
        // Drain and the seventh during it.
        if (m == "echo me") Log::Info("echoed");
        --depth;
    });
    Log::SetEcho(false);
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Assert("a");
    Log::Exception("x");
    Log::Info("echo me");
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    // The listener refers to locals of this test, so it has to be removed before they go out of
    // scope.
    Log::UnsubscribeMessages(token);
    Log::Info("after");
    Log::SetEcho(true);
    EXPECT_EQ(deepest, 1);
    const std::vector<std::pair<std::string, LogType>> expected = {
        {"i", LogType::Log},       {"w", LogType::Warning},  {"e", LogType::Error},  {"a", LogType::Assert},
        {"x", LogType::Exception}, {"echo me", LogType::Log}, {"echoed", LogType::Log}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
}

}  // namespace eng
