#pragma once
// The single entry for analytics events: adds the global event parameters and
// forwards each event to the social app-events service (queued until it is
// initialised) and to the mobile analytics service.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "platform/AnalyticsParams.h"

namespace tg {

class AnalyticsSend : public eng::Component {
    TG_COMPONENT(AnalyticsSend)
public:
    struct Message {
        std::string message;
        eng::AnalyticsParams param;
    };

    static inline eng::Ref<AnalyticsSend> analytics;

    std::vector<Message> multiMessage;  // waiting for the social service

    void Awake() override;
    void Start() override;
    void Update() override;

    void SendEvent(const std::string& message, eng::AnalyticsParams param);

    static void ResetStaticsForTest() { analytics = nullptr; }

private:
    void InitSocialSdk();
};

}  // namespace tg
