#include <gtest/gtest.h>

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
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(order.back(), 3);
}

}  // namespace eng
