#pragma once
// Stand-in for the product-analytics service: a dependency check whose result comes
// back off the main thread (through the main-thread queue, after the next Tick), a
// collection switch, and events. Events are recorded only while collection is on;
// it starts off, so nothing is sent before the game has checked the service.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsRecorder.h"

namespace eng {

enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled, Other };

class ProductAnalytics {
public:
    // The predefined event for ad revenue and purchases.
    static constexpr const char* kEventPurchase = "purchase";

    static ProductAnalytics& Instance();
    static const char* StatusName(DependencyStatus status);

    void CheckDependencies(std::function<void(DependencyStatus)> onResult);
    void SetCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const;
    void LogEvent(std::string name, AnalyticsParams params);

    std::vector<AnalyticsRecord> Sent() const { return recorder_.Records(); }

    void Tick(double realSecondsElapsed);
    // The status the next checks report (default from settings "analytics.dependencyStatus").
    void SetSimulatedStatus(DependencyStatus status);
    void ResetForTest();

private:
    ProductAnalytics();
    static DependencyStatus StatusFromSettings();

    mutable std::mutex mutex_;
    uint64_t generation_ = 0;
    DependencyStatus status_ = DependencyStatus::Available;
    bool collection_ = false;
    std::vector<std::function<void(DependencyStatus)>> pendingChecks_;
    AnalyticsRecorder recorder_{"product"};
};

}  // namespace eng
