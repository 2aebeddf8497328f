/*
 * Checks the device layer, which records effects such as opened addresses, vibrations and store
 * visits so that tests can read them back. Its state is static and shared by the whole process, as
 * are the settings behind the device profile, so the fixture resets both around the tests.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::ResetForTest(); }
    void TearDown() override {
        Device::ResetForTest();
        Settings::Reset();
    }
};

// An address needs an http or https scheme in either letter case, a host that is not empty, and no
// spaces or line breaks. Every call logs exactly one line, and a refused address logs it as a
// warning.
TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://tankgame.example/privacy", true},
        {"http://tankgame.example/terms?x=1", true},
        {"HTTPS://tankgame.example", true},
        {"market://details?id=tankgame", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"", false},
        {"https://", false},
        {"http:///path", false},
        {"https://host/with space", false},
        {"https://host/\nInjected log line", false},
        {" https://host", false},
    };
    // Running total of accepted addresses; comparing it with the recorded list after each row
    // shows that refused ones are never added.
    int opened = 0;
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Device::OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(log.Lines().size(), 1u) << c.url;
        if (c.opened) {
            ++opened;
            EXPECT_EQ(Device::OpenedURLs().back(), c.url);
        } else {
            EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
            // The address with a line break in it must not split the log entry into two lines.
            for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
        }
        EXPECT_EQ(Device::OpenedURLs().size(), static_cast<size_t>(opened));
    }
}

TEST_F(DeviceTest, ClockIsFixedUntilMovedByHand) {
    // 2024-01-01 00:00:00 UTC in 100 ns ticks since 0001-01-01.
    EXPECT_EQ(Device::NowTicks(), 638396640000000000);
    EXPECT_EQ(Device::NowTicks(), Device::NowTicks());
    // One second is 10,000,000 ticks of 100 ns, so 90 seconds add the 900,000,000 expected below.
    Device::AdvanceTicks(90 * Device::kTicksPerSecond);
    EXPECT_EQ(Device::NowTicks(), 638396640000000000 + 900000000);
    Device::SetNowTicks(5);
    EXPECT_EQ(Device::NowTicks(), 5);

    // The system clock only takes over while it is switched on. The value set by hand is kept
    // underneath and returns unchanged afterwards.
    Device::UseSystemClock(true);
    EXPECT_GT(Device::NowTicks(), Device::kDefaultNowTicks);
    Device::UseSystemClock(false);
    EXPECT_EQ(Device::NowTicks(), 5);
}

TEST_F(DeviceTest, ProfileComesFromSettingsAndEffectsAreRecorded) {
    Settings::Mutable().deviceMemoryMB = 1024;
    Settings::Mutable().androidApiLevel = 23;
    EXPECT_EQ(Device::SystemMemorySize(), 1024);
    EXPECT_EQ(Device::AndroidApiLevel(), 23);

    Device::Vibrate(VibrationKind::Short);
    Device::Vibrate(VibrationKind::VeryShort);
    EXPECT_EQ(Device::Vibrations(), (std::vector<VibrationKind>{VibrationKind::Short, VibrationKind::VeryShort}));

    Device::SetResolution(720, 1280);
    // A size with a zero side is ignored as a whole, so both the width of 720 and the height of
    // 1280 remain.
    Device::SetResolution(0, 100);  // refused
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::Resolution().height, 1280);

    Device::OpenStorePage();
    EXPECT_EQ(Device::StorePageOpens(), 1);
    // The reset also clears the recorded effects, which keeps the counts of one test out of the
    // next.
    Device::ResetForTest();
    EXPECT_TRUE(Device::Vibrations().empty());
    EXPECT_EQ(Device::StorePageOpens(), 0);
}

}  // namespace
}  // namespace eng
