/*
 * Records a single start event per run, with a flag under its own mutex deciding which call gets
 * to send it.
 */
#include "platform/AttributionService.h"

namespace eng {

AttributionService& AttributionService::Instance() {
    static AttributionService instance;
    return instance;
}

void AttributionService::Start() {
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        // Set before the lock is released, so of two concurrent calls only one records.
        started_ = true;
    }
    recorder_.Record({"start", {}, std::nullopt});
}

bool AttributionService::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void AttributionService::ResetForTest() {
    std::lock_guard lock(mutex_);
    started_ = false;
    recorder_.Clear();
}

}  // namespace eng
