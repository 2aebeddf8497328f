#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert log lines through LogCapture; echo only when asked.
    eng::Log::SetEcho(std::getenv("TG_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
