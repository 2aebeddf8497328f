/*
 * Passes each analytics event to two services that differ in readiness. The mobile service gets it
 * at once, while the social service may still be initialising, so its copy then waits in one of
 * two member queues. Start begins the social initialisation, and Update empties both queues in the
 * first frame that finds that service ready. An event sent between readiness and that Update goes
 * out directly, ahead of the queued ones.
 */
#include "services/AnalyticsSend.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Singleton.h"
#include "game/GameManager.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/Settings.h"
#include "platform/SocialAppEvents.h"

namespace tg {

TG_REGISTER_COMPONENT(AnalyticsSend, k) { k.Method("InitSocialSdk", &AnalyticsSend::InitSocialSdk); }

void AnalyticsSend::Awake() {
    // A component that loses the claim leaves analytics pointing at the winner; Start compares
    // against it, so the loser does not initialise the social service.
    if (!eng::ClaimSingleton(analytics, this, eng::SingletonMode::FirstWinsNotKept)) return;
    eng::Log::Info("Mobile analytics service started");
    mobileAnalytics = &eng::MobileAnalytics::Instance();
}

void AnalyticsSend::Start() {
    if (analytics.get() != this) return;
    InitSocialSdk();
}

void AnalyticsSend::InitSocialSdk() {
    eng::Log::Info("Social app-events service init");
    auto& social = eng::SocialAppEvents::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            auto& s = eng::SocialAppEvents::Instance();
            if (s.IsInitialized()) s.ActivateApp();
            else eng::Log::Warning("Failed to initialize the social app-events service");
        },
        [](bool) {});
}

void AnalyticsSend::Update() {
    auto& social = eng::SocialAppEvents::Instance();
    // Name-only events are sent before those with parameters, so order is kept within each queue
    // but not between them.
    if ((singleMessage.empty() && multiMessage.empty()) || !social.IsInitialized()) return;
    auto names = std::move(singleMessage);
    // A moved-from vector has no guaranteed content, so clear makes it definitely empty before new
    // events are queued.
    singleMessage.clear();
    for (auto& n : names) social.LogAppEvent(std::move(n), std::nullopt, {});
    auto waiting = std::move(multiMessage);
    multiMessage.clear();
    for (auto& m : waiting) social.LogAppEvent(std::move(m.message), std::nullopt, std::move(m.param));
}

void AnalyticsSend::CountDrop() {
    ++droppedMessages;
    eng::Log::Warning("Analytics queue full, oldest event dropped (" + std::to_string(droppedMessages) +
                      " dropped)");
}

void AnalyticsSend::SendEvent(const std::string& message, eng::AnalyticsParams param) {
    // The additions go into this call's own copy, so both services receive them and the caller's
    // parameters stay unchanged.
    if (message != "technical" && GameManager::Instance) GameManager::Instance->AddGlobalParamsEvent(param);
    auto& social = eng::SocialAppEvents::Instance();
    if (social.IsInitialized()) {
        social.LogAppEvent(message, std::nullopt, param);
    } else {
        // With 1000 waiting, the oldest is erased before the push, so the size stays at 1000. Each
        // queue has its own cap; droppedMessages counts both.
        if (multiMessage.size() >= kMaxQueued) {
            multiMessage.erase(multiMessage.begin());
            CountDrop();
        }
        multiMessage.push_back({message, param});
    }
    // The pointer is null until Awake has claimed the singleton, hence the fallback.
    auto& mobile = mobileAnalytics ? *mobileAnalytics : eng::MobileAnalytics::Instance();
    mobile.ReportEvent(message, param);
    mobile.SendEventsBuffer();
    eng::Log::Info("Send analytic: " + message);
    // Parameter dumps are for developers only.
    if (eng::Settings::Get().developerBuild) {
        std::string text;
        for (const auto& [key, value] : param) text += ", " + key + " - " + eng::AnalyticsParams::FormatValue(value);
        eng::Log::Info("Send analytic: " + text);
    }
}

void AnalyticsSend::SendEvent(const std::string& message) {
    auto& social = eng::SocialAppEvents::Instance();
    if (social.IsInitialized()) {
        social.LogAppEvent(message, std::nullopt, {});
    } else {
        if (singleMessage.size() >= kMaxQueued) {
            singleMessage.erase(singleMessage.begin());
            CountDrop();
        }
        singleMessage.push_back(message);
    }
    auto& mobile = mobileAnalytics ? *mobileAnalytics : eng::MobileAnalytics::Instance();
    mobile.ReportEvent(message, {});
    mobile.SendEventsBuffer();
}

}  // namespace tg
