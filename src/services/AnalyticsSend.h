#pragma once
// The single entry for analytics events: adds the global event parameters and
// forwards each event to the social app-events service (queued until it is
// initialised) and to the mobile analytics service (sent at once).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/AnalyticsParams.h"

namespace eng {
class MobileAnalytics;
}

namespace tg {

class AnalyticsSend : public eng::Component {
    TG_COMPONENT(AnalyticsSend)
public:
    struct Message {
        std::string message;
        eng::AnalyticsParams param;
    };

    // Waiting events are capped so a social service that never starts cannot
    // grow them without end; the oldest go first.
    static constexpr size_t kMaxQueued = 1000;

    static inline eng::Ref<AnalyticsSend> analytics;
    static inline eng::MobileAnalytics* mobileAnalytics = nullptr;

    std::vector<Message> multiMessage;       // events with parameters waiting for the social service
    std::vector<std::string> singleMessage;  // name-only events waiting for it
    int droppedMessages = 0;                 // queued events dropped by the cap

    void Awake() override;
    void Start() override;
    void Update() override;

    // Takes its own copy of the parameters: a caller that reuses its dictionary
    // cannot change an event that is still queued.
    void SendEvent(const std::string& message, eng::AnalyticsParams param);
    void SendEvent(const std::string& message);

    void InitSocialSdk();

    static void ResetStaticsForTest() {
        analytics = nullptr;
        mobileAnalytics = nullptr;
    }

private:
    void CountDrop();
};

}  // namespace tg
