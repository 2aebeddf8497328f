/*
 * Checks the services at a coarser grain than the dedicated analytics tests: parameters and order
 * of sent events, the consent step that holds back loading, and the interstitial callback. State
 * lives in singletons and statics such as MainValues::mv, LoadSave::ls and PlayerPrefs, so the
 * order of set-up, call and check inside a test matters. Frames are run just where a service needs
 * time to start.
 */
#include <gtest/gtest.h>

#include "engine/core/PlatformBridge.h"
#include "platform/AdMediation.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Prefs.h"
#include "platform/SocialAppEvents.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

class ServicesTest : public test::GameFixture {
protected:
    AnalyticsSend* MakeAnalytics() { return eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>(); }
};

TEST_F(ServicesTest, GlobalParametersOnEveryEventButTechnical) {
    MakeGameManager();
    AnalyticsSend* a = MakeAnalytics();
    // The record is created after the component here, so AnalyticsSend has to look it up when
    // sending rather than once at creation.
    MainValues::mv = std::make_unique<MainValues>();
    MainValues::mv->level_count = 4;
    MainValues::mv->coins = 300;
    MainValues::mv->globalTimer = 59.9f;
    eng::LogCapture log;
    a->SendEvent("technical", {{"step_name", std::string("x")}});
    a->SendEvent("soft_currency", {{"category", std::string("c")}});
    a->SendEvent("level_start", {{"level_count", 9}});
    const auto sent = eng::MobileAnalytics::Instance().Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].params, (eng::AnalyticsParams{{"step_name", std::string("x")}}));
    EXPECT_EQ(sent[1].params, (eng::AnalyticsParams{{"category", std::string("c")},
                                                    {"level_count", 4},
                                                    {"soft_balance", 300},
                                                    {"playtime", 59}}));
    EXPECT_EQ(sent[2].params, (eng::AnalyticsParams{{"level_count", 9}, {"soft_balance", 300}, {"playtime", 59}}));
    // One name line per send makes 3. A parameter line, which uses the same prefix, would raise
    // the count.
    EXPECT_EQ(log.Count("Send analytic: "), 3);
    EXPECT_TRUE(log.Contains("Send analytic: soft_currency"));
}

TEST_F(ServicesTest, NoGlobalParametersBeforeTheRecordIsLoaded) {
    MakeGameManager();
    AnalyticsSend* a = MakeAnalytics();
    // This test creates no record, so the level number is the lone parameter expected.
    a->SendEvent("main_window", {{"level_number", 1}});
    EXPECT_EQ(eng::MobileAnalytics::Instance().Sent().at(0).params, (eng::AnalyticsParams{{"level_number", 1}}));
}

TEST_F(ServicesTest, SocialCopiesWaitForItsInitialisationInOrder) {
    world.Service<eng::PlatformBridge>();
    AnalyticsSend* a = MakeAnalytics();
    a->SendEvent("technical", {{"n", 1}});
    a->SendEvent("technical", {{"n", 2}});
    EXPECT_TRUE(eng::SocialAppEvents::Instance().Sent().empty());
    EXPECT_EQ(eng::MobileAnalytics::Instance().Sent().size(), 2u);
    world.RunFrames(5);  // first frame starts the service; it answers on a later tick
    ASSERT_TRUE(eng::SocialAppEvents::Instance().IsInitialized());
    // Sent directly, since the service is ready. It must land behind the two queued events, giving
    // 1, 2, 3; a queue still waiting at this point would break the order.
    a->SendEvent("technical", {{"n", 3}});
    auto social = eng::SocialAppEvents::Instance().Sent();
    std::vector<int> order;
    // The list may hold other events as well, so technical ones are picked out by name before
    // their n values are compared.
    for (const auto& r : social)
        if (r.event == "technical") order.push_back(std::get<int32_t>(*r.params.Find("n")));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ServicesTest, ConsentLayerReleasesTheHeldLoad) {
    auto* go = eng::GameObject::Create("Ads");
    // The object is inactive while the component is added, so gdprLayer is assigned before
    // activation can run code that uses it.
    go->SetActive(false);
    auto* ads = go->AddComponent<AdsUnit>();
    ads->gdprLayer = eng::GameObject::Create("Gdpr");
    ads->gdprLayer->SetActive(false);
    go->SetActive(true);

    // No consent yet: the layer shows and the load stays held until accepted.
    LoadSave::ls->PauseLoad(true);
    ads->CheckGDPR();
    EXPECT_TRUE(ads->gdprLayer->activeSelf());
    EXPECT_TRUE(LoadSave::ls->PauseLoad());
    ads->AcceptGdpr();
    EXPECT_FALSE(ads->gdprLayer->activeSelf());
    EXPECT_FALSE(LoadSave::ls->PauseLoad());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("IsGDPRShown"), 1);
    EXPECT_TRUE(eng::AdMediation::Instance().HasUserConsent());
    EXPECT_TRUE(ads->IsInvoking("InitOtherAds"));

    // Given before: released at once, the layer stays hidden, set-up scheduled once only.
    LoadSave::ls->PauseLoad(true);
    // The stored answer from AcceptGdpr, IsGDPRShown = 1, decides this second call, so the load is
    // released without touching the layer.
    ads->CheckGDPR();
    EXPECT_FALSE(LoadSave::ls->PauseLoad());
    EXPECT_FALSE(ads->gdprLayer->activeSelf());

    // Stored as 0 counts as not given.
    eng::PlayerPrefs::SetInt("IsGDPRShown", 0);
    ads->CheckGDPR();
    EXPECT_TRUE(ads->gdprLayer->activeSelf());
}

TEST_F(ServicesTest, InterstitialStepCompletesAtOnce) {
    auto* ads = eng::GameObject::Create("Ads")->AddComponent<AdsUnit>();
    int calls = 0;
    // No frame is run before the count is checked, so the callback must fire inside the call
    // itself, once and with true.
    ads->ShowInterstitial([&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tg
