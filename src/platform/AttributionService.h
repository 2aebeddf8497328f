#pragma once
// Stand-in for the install-attribution service. It has one call: start, once per run.
#include <mutex>
#include <vector>

#include "platform/AnalyticsRecorder.h"

namespace eng {

class AttributionService {
public:
    static AttributionService& Instance();

    // Later calls do nothing.
    void Start();
    bool IsStarted() const;

    std::vector<AnalyticsRecord> Sent() const { return recorder_.Records(); }
    void ResetForTest();

private:
    AttributionService() = default;
    mutable std::mutex mutex_;
    bool started_ = false;
    AnalyticsRecorder recorder_{"attribution"};
};

}  // namespace eng
