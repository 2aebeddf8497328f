/*
 * Answers dependency checks later and records events while collection is on. CheckDependencies
 * only stores the callback; the next Tick pairs it with the status of that moment and hands the
 * batch to WorkerDelivery. One mutex guards the switch, the status, the waiting checks and a
 * generation counter, which lets ResetForTest void checks already handed over.
 */
#include "platform/ProductAnalytics.h"

#include "platform/Log.h"
#include "platform/StandInSettings.h"
#include "platform/WorkerDelivery.h"

namespace eng {
namespace {

// The statuses a settings text can select. A new enum value needs an entry here and a name in
// StatusName, or its text falls back to available.
constexpr DependencyStatus kStatuses[] = {DependencyStatus::Available, DependencyStatus::Missing,
                                          DependencyStatus::UpdateRequired, DependencyStatus::Disabled,
                                          DependencyStatus::Other};

}  // namespace

ProductAnalytics& ProductAnalytics::Instance() {
    static ProductAnalytics instance;
    return instance;
}

// Settings are read here and in ResetForTest, so a later settings change has no effect until a
// reset.
ProductAnalytics::ProductAnalytics() : status_(StatusFromSettings()) {}

const char* ProductAnalytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "available";
        case DependencyStatus::Missing: return "missing";
        case DependencyStatus::UpdateRequired: return "updateRequired";
        case DependencyStatus::Disabled: return "disabled";
        case DependencyStatus::Other: return "other";
    }
    return "other";
}

DependencyStatus ProductAnalytics::StatusFromSettings() {
    const std::string text =
        StandInSettings::Text(StandInSettings::Section("analytics"), "dependencyStatus", "available");
    for (DependencyStatus s : kStatuses)
        if (text == StatusName(s)) return s;
    Log::Warning("settings: unknown analytics.dependencyStatus \"" + text + "\"; using available");
    return DependencyStatus::Available;
}

void ProductAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onResult) {
    // An empty function is refused here, since calling it later would throw.
    if (!onResult) return;
    std::lock_guard lock(mutex_);
    pendingChecks_.push_back(std::move(onResult));
}

void ProductAnalytics::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection_ = enabled;
}

bool ProductAnalytics::IsCollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

void ProductAnalytics::LogEvent(std::string name, AnalyticsParams params) {
    {
        std::lock_guard lock(mutex_);
        // Events logged while collection is off are dropped, not kept for later.
        if (!collection_) return;
    }
    recorder_.Record({std::move(name), std::move(params), std::nullopt});
}

void ProductAnalytics::Tick(double) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        for (auto& check : pendingChecks_) {
            batch.push_back([this, generation = generation_, status = status_, check = std::move(check)] {
                {
                    std::lock_guard guard(mutex_);
                    // A check captured at generation 0 is skipped once a reset has raised the
                    // counter to 1.
                    if (generation != generation_) return;
                }
                // Called with the mutex released, so the callback may itself call
                // SetCollectionEnabled, which locks the same non-recursive mutex.
                check(status);
            });
        }
        pendingChecks_.clear();
    }
    // Handed over outside the lock, because the tasks lock the mutex themselves.
    WorkerDelivery::PostFromWorker(std::move(batch));
}

void ProductAnalytics::SetSimulatedStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void ProductAnalytics::ResetForTest() {
    std::lock_guard lock(mutex_);
    ++generation_;
    status_ = StatusFromSettings();
    collection_ = false;
    pendingChecks_.clear();
    recorder_.Clear();
}

}  // namespace eng
