/*
 * Buffers reported events in one process-wide instance until SendEventsBuffer hands them to the
 * recorder.
 */
#include "platform/MobileAnalytics.h"

namespace eng {

MobileAnalytics& MobileAnalytics::Instance() {
    static MobileAnalytics instance;
    return instance;
}

void MobileAnalytics::ReportEvent(std::string name, AnalyticsParams params) {
    std::lock_guard lock(mutex_);
    buffer_.push_back({std::move(name), std::move(params), std::nullopt});
}

void MobileAnalytics::SendEventsBuffer() {
    std::vector<AnalyticsRecord> batch;
    {
        std::lock_guard lock(mutex_);
        // Empties the buffer in one step under the lock, so events reported while the batch is
        // being recorded wait for the next send.
        batch.swap(buffer_);
    }
    for (AnalyticsRecord& r : batch) recorder_.Record(std::move(r));
}

size_t MobileAnalytics::BufferedCount() const {
    std::lock_guard lock(mutex_);
    return buffer_.size();
}

void MobileAnalytics::ResetForTest() {
    std::lock_guard lock(mutex_);
    buffer_.clear();
    recorder_.Clear();
}

}  // namespace eng
