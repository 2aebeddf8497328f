/*
 * Checks the two components that tie a button to the state of the rewarded advertisement:
 * AdsCheck, which polls readiness and locks the button after a press, and AdsButton, which enables
 * a button again once an advertisement is loaded. Step drives the simulated advertising service
 * and the game world together, and LoadAd starts a load that completes a few steps later. The SDK
 * needs some steps to start first, so the tests begin with a short Step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/core/Time.h"
#include "platform/AdMediation.h"
#include "platform/PlatformServices.h"
#include "services/AdsButton.h"
#include "services/AdsCheck.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

class AdsCheckTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Settings::Mutable().adSdkKey = "key";
        eng::Settings::Mutable().rewardedUnitId = "00000000000000aa";
        ads = eng::GameObject::Create("Ads")->AddComponent<AdsUnit>();
    }
    // Frames of 0.1 s with the stand-ins ticked.
    void Step(double seconds) {
        // Rounded and not cut off, so that a product just below a whole number does not lose a
        // frame; 3.9 s gives 39 frames.
        const int n = static_cast<int>(std::lround(seconds * 10));
        for (int i = 0; i < n; ++i) {
            // The services go first, so that a load finishing in this tick is already visible to
            // the components in the same frame.
            eng::PlatformServices::Tick(0.1);
            world.Frame(0.1);
        }
    }
    void LoadAd() {
        auto sim = eng::AdMediation::Instance().GetSimulation();
        // The settings are changed in a copy and handed back; changing sim alone would have no
        // effect on the service.
        sim.loadDelay = 0.3;
        eng::AdMediation::Instance().SetSimulation(sim);
        ads->LoadRewardedAd();
    }
    AdsUnit* ads = nullptr;
};

TEST_F(AdsCheckTest, LooksFollowReadinessAndAPressLocksForFourSeconds) {
    Step(0.2);  // the SDK has started
    auto* go = eng::GameObject::Create("AdButton");
    auto* button = go->AddComponent<eng::Button>();
    auto* check = go->AddComponent<AdsCheck>();
    check->online = eng::GameObject::Create("online");
    check->offline = eng::GameObject::Create("offline");
    check->offline->SetActive(false);
    int sceneBound = 0;
    button->onClick.AddListener([&] { ++sceneBound; });  // run-time: removed at the first frame

    Step(0.1);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(check->online->activeSelf());
    EXPECT_TRUE(check->offline->activeSelf());

    LoadAd();
    Step(0.5);  // loaded
    ASSERT_TRUE(ads->IsRewardedAdReady());
    Step(0.6);  // the next check within half a second
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(check->online->activeSelf());
    EXPECT_FALSE(check->offline->activeSelf());

    button->onClick.Invoke();
    EXPECT_EQ(sceneBound, 0);
    EXPECT_TRUE(check->isClicked);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(check->online->activeSelf()) << "looks stay until the next check";
    // Readiness checks pass in this time and find an advertisement, but the lock of four seconds
    // outranks them. The next step reaches 4.3 s and lets a check open the button.
    Step(3.9);
    EXPECT_FALSE(button->interactable()) << "locked although an advertisement is ready";
    Step(0.4);
    EXPECT_TRUE(button->interactable());
}

TEST_F(AdsCheckTest, ChecksAndLockStandStillAtTimeScaleZero) {
    Step(0.2);
    auto* go = eng::GameObject::Create("AdButton");
    auto* button = go->AddComponent<eng::Button>();
    auto* check = go->AddComponent<AdsCheck>();
    LoadAd();
    Step(1.0);
    ASSERT_TRUE(button->interactable());
    // Called directly, without the button's click, to start the same lock.
    check->IsClicked();
    eng::Time::SetTimeScale(0.0f);
    // Ten seconds of frames would outlast the lock if it ran on real time. With the time scale at
    // 0 it does not advance, so nearly the whole four seconds are still to wait afterwards.
    Step(10.0);
    EXPECT_TRUE(check->isClicked);
    EXPECT_FALSE(button->interactable());
    eng::Time::SetTimeScale(1.0f);
    Step(4.2);
    EXPECT_TRUE(button->interactable());
}

class AdButtonTest : public AdsCheckTest {};

TEST_F(AdButtonTest, ReenablesWhenAnAdIsLoadedAndForgetsOnDisable) {
    Step(0.2);
    auto* go = eng::GameObject::Create("Offer");
    auto* button = go->AddComponent<eng::Button>();
    auto* offer = go->AddComponent<AdsButton>();
    button->SetInteractable(false);
    // With an argument this marks the button as waiting for an advertisement; without one it reads
    // the mark.
    offer->IsAdsOnButton(true);
    Step(0.2);
    EXPECT_FALSE(button->interactable());
    LoadAd();
    Step(0.5);
    EXPECT_TRUE(button->interactable());

    // Switching the object off clears the mark. The advertisement stays loaded, so the button
    // remaining disabled below comes down to the missing mark.
    go->SetActive(false);
    EXPECT_FALSE(offer->IsAdsOnButton());
    go->SetActive(true);
    button->SetInteractable(false);
    Step(0.3);
    EXPECT_FALSE(button->interactable()) << "cleared until something offers an advertisement again";
}

}  // namespace
}  // namespace tg
