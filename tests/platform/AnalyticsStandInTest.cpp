#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <locale>
#include <string>
#include <thread>
#include <vector>

#include "StandInTestFixture.h"
#include "platform/AnalyticsParams.h"
#include "platform/AttributionService.h"
#include "platform/MobileAnalytics.h"
#include "platform/ProductAnalytics.h"
#include "platform/SocialAppEvents.h"

namespace eng {
namespace {

// A file that cannot be opened gives an empty list, the same as an empty file, so tests that care
// about the difference check for existence separately.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsParams, KeepsInsertionOrderAndReplacesInPlace) {
    AnalyticsParams p{{"b", "x"}, {"a", 1}};
    p.Set("c", 2.5);
    // Replaces the text "x" with a number and keeps b in first place. TryAdd, in contrast, leaves
    // an existing key alone, so a stays 1, and only the new key d is appended.
    p.Set("b", 3);
    EXPECT_FALSE(p.TryAdd("a", 9));
    EXPECT_TRUE(p.TryAdd("d", "y"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : p) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(std::get<int32_t>(*p.Find("b")), 3);
    EXPECT_EQ(std::get<int32_t>(*p.Find("a")), 1);
    EXPECT_EQ(p.Find("z"), nullptr);
    EXPECT_EQ(p.ToJson().dump(), R"({"b":3,"a":1,"c":2.5,"d":"y"})");
}

// Number punctuation with a decimal comma and dots between groups of three digits. A stream that
// used it would print 123456.789 with both marks changed. The locale it is installed in owns and
// deletes it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(AnalyticsParams, FormatsNumbersTheSameWhateverTheLocale) {
    // A comma-decimal global locale (and the C one, where such a locale is installed).
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // If this locale is not installed the call changes nothing, and the C++ global locale set
    // above still exercises the formatting.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Doubles appear in their shortest form, so 1.0 becomes "1" with no decimal part. The smallest
    // int32 is written as a subtraction because the literal 2147483648 does not fit an int.
    const std::vector<std::pair<AnalyticsValue, std::string>> cases = {
        {int32_t{0}, "0"},         {int32_t{-2147483647 - 1}, "-2147483648"}, {0.1, "0.1"},
        {2.5, "2.5"},              {1.0, "1"},                                {-0.0125, "-0.0125"},
        {1e21, "1e+21"},           {123456.789, "123456.789"},                {std::string("level_1"), "level_1"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AnalyticsParams::FormatValue(value), text);
    EXPECT_EQ((AnalyticsParams{{"v", 0.1}}.ToJson().dump()), R"({"v":0.1})");
    // Both locales are process-wide, so they are put back for the tests that run after this one.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
}

class AnalyticsStandInTest : public StandInTest {
protected:
    std::filesystem::path File(const char* service) { return folder_ / ("analytics-" + std::string(service) + ".jsonl"); }
};

TEST_F(AnalyticsStandInTest, MobileSendsBufferedEventsAsOneLineEachInReportOrder) {
    MobileAnalytics& mobile = MobileAnalytics::Instance();
    mobile.ReportEvent("level_start", {{"level_number", 3}, {"level_name", "level_3"}, {"playtime", 12}});
    mobile.ReportEvent("technical", {{"step", "01_start_load_game"}});
    // Reporting only fills the buffer. The file does not even exist until the buffer is sent.
    EXPECT_EQ(mobile.BufferedCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(File("mobile")));
    mobile.SendEventsBuffer();
    EXPECT_EQ(mobile.BufferedCount(), 0u);
    EXPECT_EQ(ReadLines(File("mobile")),
              (std::vector<std::string>{
                  R"({"event":"level_start","params":{"level_number":3,"level_name":"level_3","playtime":12}})",
                  R"({"event":"technical","params":{"step":"01_start_load_game"}})"}));
    ASSERT_EQ(mobile.Sent().size(), 2u);
    EXPECT_EQ(mobile.Sent()[1].event, "technical");
    // Sending an empty buffer appends nothing, and the two earlier lines are not written again.
    mobile.SendEventsBuffer();
    EXPECT_EQ(ReadLines(File("mobile")).size(), 2u);
}

TEST_F(AnalyticsStandInTest, AttributionStartsOnce) {
    AttributionService& attribution = AttributionService::Instance();
    EXPECT_FALSE(attribution.IsStarted());
    attribution.Start();
    // The second call is ignored, so the file holds a single start line.
    attribution.Start();
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_EQ(ReadLines(File("attribution")), (std::vector<std::string>{R"({"event":"start","params":{}})"}));
}

TEST_F(AnalyticsStandInTest, ProductDependencyResultArrivesOnTheMainThreadAfterTheQueueDrains) {
    ProductAnalytics& product = ProductAnalytics::Instance();
    product.SetSimulatedStatus(DependencyStatus::UpdateRequired);
    std::vector<DependencyStatus> results;
    std::thread::id ranOn;
    product.CheckDependencies([&](DependencyStatus s) {
        results.push_back(s);
        ranOn = std::this_thread::get_id();
    });
    // The tick only queues the result; the callback runs inside Drain, on the thread that drains.
    // Its captured locals are still alive then, because the drain happens within this test.
    PlatformServices::Tick(0.0);
    EXPECT_TRUE(results.empty());
    MainThreadQueue::Drain();
    EXPECT_EQ(results, (std::vector<DependencyStatus>{DependencyStatus::UpdateRequired}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_STREQ(ProductAnalytics::StatusName(results[0]), "updateRequired");
}

TEST_F(AnalyticsStandInTest, ProductStatusComesFromSettings) {
    // Written before the reset, which is when the service picks up its simulated status.
    Settings::Mutable().raw["analytics"] = {{"dependencyStatus", "missing"}};
    PlatformServices::ResetForTest();
    // Starts at a different status from the expected one, so the check also proves that the
    // callback ran.
    DependencyStatus got = DependencyStatus::Available;
    ProductAnalytics::Instance().CheckDependencies([&](DependencyStatus s) { got = s; });
    Frame(0.0);
    EXPECT_EQ(got, DependencyStatus::Missing);
}

// The same event is logged while collection is off, on and off again, and only the middle one is
// kept. Events logged while it is off are dropped, not held back until it is switched on.
TEST_F(AnalyticsStandInTest, ProductRecordsEventsOnlyWhileCollectionIsOn) {
    ProductAnalytics& product = ProductAnalytics::Instance();
    const AnalyticsParams revenue{{"adUnitIdentifier", "unit"}, {"currency", "USD"}, {"networkName", "Net"},
                                  {"value", 0.015}, {"location", "US"}};
    product.LogEvent(ProductAnalytics::kEventPurchase, revenue);
    EXPECT_FALSE(product.IsCollectionEnabled());
    product.SetCollectionEnabled(true);
    product.LogEvent(ProductAnalytics::kEventPurchase, revenue);
    product.SetCollectionEnabled(false);
    product.LogEvent(ProductAnalytics::kEventPurchase, revenue);
    EXPECT_EQ(ReadLines(File("product")),
              (std::vector<std::string>{R"({"event":"purchase","params":{"adUnitIdentifier":"unit","currency":"USD",)"
                                        R"("networkName":"Net","value":0.015,"location":"US"}})"}));
    ASSERT_EQ(product.Sent().size(), 1u);
    EXPECT_EQ(product.Sent()[0].params, revenue);
}

// Replacement works on parts of a value as well as on whole values: the unit id is replaced
// entirely, "key=" keeps its prefix, and "Net" passes through unchanged.
TEST_F(AnalyticsStandInTest, FilesNeverHoldTheSdkKeyOrUnitIds) {
    ProductAnalytics& product = ProductAnalytics::Instance();
    product.SetCollectionEnabled(true);
    product.LogEvent(ProductAnalytics::kEventPurchase, {{"adUnitIdentifier", kRewardedUnit},
                                                        {"note", std::string("key=") + kSdkKey},
                                                        {"networkName", "Net"}});
    const std::vector<std::string> lines = ReadLines(File("product"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"event":"purchase","params":{"adUnitIdentifier":"[redacted]","note":"key=[redacted]",)"
                        R"("networkName":"Net"}})");
    // Only the file is redacted. The in-memory record keeps the original value so that tests can
    // check what was logged.
    EXPECT_EQ(std::get<std::string>(*product.Sent()[0].params.Find("adUnitIdentifier")), kRewardedUnit);
}

TEST_F(AnalyticsStandInTest, SocialIsInitialisedWhenItsCallbackRuns) {
    SocialAppEvents& social = SocialAppEvents::Instance();
    int callbacks = 0;
    bool initialisedInCallback = false;
    // The initialised flag is set before the callback runs, so the callback may report events
    // straight away; the activation it sends does reach the file. Neither the Init call nor the
    // tick alone sets the flag.
    social.Init([&] {
        ++callbacks;
        initialisedInCallback = social.IsInitialized();
        social.ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    PlatformServices::Tick(0.0);
    EXPECT_FALSE(social.IsInitialized());
    MainThreadQueue::Drain();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(initialisedInCallback);
    // A further frame must not run the callback again.
    Frame(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ReadLines(File("social")), (std::vector<std::string>{R"({"event":"activate_app","params":{}})"}));
}

// The callback means that initialisation has finished, not that it worked, so callers have to ask
// IsInitialized inside it.
TEST_F(AnalyticsStandInTest, SocialFailedInitStillCallsBack) {
    SocialAppEvents& social = SocialAppEvents::Instance();
    social.SetSimulatedInitSucceeds(false);
    bool called = false;
    social.Init([&] { called = true; });
    Frame(0.0);
    EXPECT_TRUE(called);
    EXPECT_FALSE(social.IsInitialized());
}

TEST_F(AnalyticsStandInTest, SocialQueuesNothingBeforeInitialisation) {
    SocialAppEvents& social = SocialAppEvents::Instance();
    social.LogAppEvent("rate_us", std::nullopt, {{"show_reason", "new_player"}});
    social.ActivateApp();
    // A null callback is accepted. The two events above came too early and are dropped: neither
    // this initialisation nor the extra frame below replays them, and no file is created.
    social.Init(nullptr);
    Frame(0.0);
    ASSERT_TRUE(social.IsInitialized());
    Frame(0.0);
    EXPECT_TRUE(social.Sent().empty());
    EXPECT_FALSE(std::filesystem::exists(File("social")));
}

TEST_F(AnalyticsStandInTest, SocialAppEventsKeepValueAndParameterOrder) {
    SocialAppEvents& social = SocialAppEvents::Instance();
    social.Init(nullptr);
    Frame(0.0);
    // Without a value the line has no "value" field at all, rather than a zero or null.
    social.LogAppEvent("video_ads_watch", std::nullopt,
                       {{"ad_type", "rewarded"}, {"placement", "continue_level"}, {"result", "watched"},
                        {"connection", 1}});
    // The value is a float and must be written as 0.1; widening it to double first would print
    // 0.10000000149011612.
    social.LogAppEvent("soft_currency", 0.1f, {});
    EXPECT_EQ(ReadLines(File("social")),
              (std::vector<std::string>{
                  R"({"event":"video_ads_watch","params":{"ad_type":"rewarded","placement":"continue_level",)"
                  R"("result":"watched","connection":1}})",
                  R"({"event":"soft_currency","value":0.1,"params":{}})"}));
}

TEST_F(AnalyticsStandInTest, SocialAdvertiserTrackingFlag) {
    SocialAppEvents& social = SocialAppEvents::Instance();
    EXPECT_FALSE(social.IsAdvertiserTrackingEnabled());
    social.SetAdvertiserTrackingEnabled(true);
    EXPECT_TRUE(social.IsAdvertiserTrackingEnabled());
}

}  // namespace
}  // namespace eng
