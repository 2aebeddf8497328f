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
