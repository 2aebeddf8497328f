#pragma once
// Shared set-up of the SDK stand-in tests: a private data folder, settings with
// recognisable secrets, fresh stand-ins; everything put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

namespace eng {

class StandInTest : public ::testing::Test {
protected:
    static constexpr const char* kSdkKey = "KEY-abcdefghijklmnopqrstuvwxyz0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ-abcdefghijklmnop";
    static constexpr const char* kRewardedUnit = "0123456789abcdef";
    static constexpr const char* kInterstitialUnit = "fedcba9876543210";

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tg-standin-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        Files::SetDataFolder(folder_);
        Settings::Reset();
        Settings& s = Settings::Mutable();
        s.adSdkKey = kSdkKey;
        s.rewardedUnitId = kRewardedUnit;
        s.interstitialUnitId = kInterstitialUnit;
        s.connectivityProbeAddress = "192.0.2.1";
        PlatformServices::ResetForTest();
    }

    void TearDown() override {
        PlatformServices::ResetForTest();
        Settings::Reset();
        Files::ResetForTest();
        std::filesystem::remove_all(folder_);
    }

    // One engine frame as far as the stand-ins are concerned.
    static void Frame(double realSeconds) {
        PlatformServices::Tick(realSeconds);
        MainThreadQueue::Drain();
    }

    std::filesystem::path folder_;
};

}  // namespace eng
