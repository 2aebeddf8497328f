#include "services/AnalyticsSend.h"

#include "engine/ComponentRegistry.h"
#include "engine/Singleton.h"
#include "game/GameManager.h"
#include "platform/Log.h"
#include "platform/MobileAnalytics.h"
#include "platform/SocialAppEvents.h"

namespace tg {

TG_REGISTER_COMPONENT(AnalyticsSend, k) {}

void AnalyticsSend::Awake() { eng::ClaimSingleton(analytics, this, eng::SingletonMode::FirstWinsNotKept); }

void AnalyticsSend::Start() { InitSocialSdk(); }

void AnalyticsSend::InitSocialSdk() {
    auto& social = eng::SocialAppEvents::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        auto& s = eng::SocialAppEvents::Instance();
        if (s.IsInitialized()) s.ActivateApp();
        else eng::Log::Warning("Social app-events service failed to initialise");
    });
}

void AnalyticsSend::Update() {
    if (multiMessage.empty() || !eng::SocialAppEvents::Instance().IsInitialized()) return;
    auto waiting = std::move(multiMessage);
    multiMessage.clear();
    for (auto& m : waiting) eng::SocialAppEvents::Instance().LogAppEvent(m.message, std::nullopt, std::move(m.param));
}

void AnalyticsSend::SendEvent(const std::string& message, eng::AnalyticsParams param) {
    if (message != "technical" && GameManager::Instance) GameManager::Instance->AddGlobalParamsEvent(param);
    auto& social = eng::SocialAppEvents::Instance();
    if (social.IsInitialized()) social.LogAppEvent(message, std::nullopt, param);
    else multiMessage.push_back({message, param});
    auto& mobile = eng::MobileAnalytics::Instance();
    mobile.ReportEvent(message, param);
    mobile.SendEventsBuffer();
    eng::Log::Info("Send analytic: " + message);
}

}  // namespace tg
