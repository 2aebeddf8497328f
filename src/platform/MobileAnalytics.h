#pragma once
// Stand-in for the mobile analytics service: reported events wait in a buffer until
// the buffer is sent; sending writes them out in report order.
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnalyticsRecorder.h"

namespace eng {

class MobileAnalytics {
public:
    static MobileAnalytics& Instance();

    void ReportEvent(std::string name, AnalyticsParams params);
    void SendEventsBuffer();
    size_t BufferedCount() const;

    std::vector<AnalyticsRecord> Sent(size_t from = 0) const { return recorder_.Records(from); }
    void ResetForTest();

private:
    MobileAnalytics() = default;
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> buffer_;
    AnalyticsRecorder recorder_{"mobile"};
};

}  // namespace eng
