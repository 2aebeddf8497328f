/*
 * Imitates an app-events SDK in memory. Init only parks its callback; the next Tick wraps the
 * parked callbacks in closures and sends them to the main-thread queue, and running such a closure
 * is what sets the initialised flag. Before that, ActivateApp and LogAppEvent drop their calls;
 * afterwards they add to the recorder that Sent reads. One mutex guards the flags and the pending
 * list, and a generation number lets a reset cancel closures that are already queued.
 */
#include "platform/SocialAppEvents.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/StandInSettings.h"
#include "platform/WorkerDelivery.h"

namespace eng {
namespace {

// The float as the game wrote it (0.1f stays 0.1, not 0.100000001490116).
double AsWritten(float value) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same float, so
    // parsing it as a double yields the short decimal where a plain cast would carry the float's
    // rounding error along.
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double out = value;
    std::from_chars(buf, end, out);
    return out;
}

}  // namespace

SocialAppEvents& SocialAppEvents::Instance() {
    static SocialAppEvents instance;
    return instance;
}

SocialAppEvents::SocialAppEvents() : initSucceeds_(InitSucceedsFromSettings()) {}

bool SocialAppEvents::InitSucceedsFromSettings() {
    return StandInSettings::Bool(StandInSettings::Section("social"), "initialises", true);
}

void SocialAppEvents::Init(std::function<void()> onInitialized, std::function<void(bool)>) {
    std::lock_guard lock(mutex_);
    pendingInits_.push_back(std::move(onInitialized));
}

bool SocialAppEvents::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void SocialAppEvents::ActivateApp() {
    if (!IsInitialized()) {
        Log::Warning("Social SDK: activate before initialisation; ignored");
        return;
    }
    recorder_.Record({"activate_app", {}, std::nullopt});
}

void SocialAppEvents::LogAppEvent(std::string name, std::optional<float> valueToSum, AnalyticsParams params) {
    if (!IsInitialized()) {
        Log::Warning("Social SDK: app event before initialisation; dropped");
        return;
    }
    std::optional<double> value;
    if (valueToSum) value = AsWritten(*valueToSum);
    recorder_.Record({std::move(name), std::move(params), value});
}

void SocialAppEvents::SetAdvertiserTrackingEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    advertiserTracking_ = enabled;
}

bool SocialAppEvents::IsAdvertiserTrackingEnabled() const {
    std::lock_guard lock(mutex_);
    return advertiserTracking_;
}

void SocialAppEvents::Tick(double) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (pendingInits_.empty()) return;
        for (auto& callback : pendingInits_) {
            // The generation is copied now and compared when the closure runs. If ResetForTest
            // comes in between, the numbers differ, and the old callback neither sets the flag nor
            // reaches its caller.
            batch.push_back([this, generation = generation_, callback = std::move(callback)] {
                {
                    std::lock_guard guard(mutex_);
                    if (generation != generation_) return;
                    if (initSucceeds_) initialized_ = true;
                }
                // Called with the mutex released, because the callback may well ask IsInitialized,
                // which locks the same non-recursive mutex. It also runs when initialisation
                // failed, with the flag left false.
                if (callback) callback();
            });
        }
        pendingInits_.clear();
    }
    WorkerDelivery::PostFromWorker(std::move(batch));
}

void SocialAppEvents::SetSimulatedInitSucceeds(bool succeeds) {
    std::lock_guard lock(mutex_);
    initSucceeds_ = succeeds;
}

void SocialAppEvents::ResetForTest() {
    std::lock_guard lock(mutex_);
    ++generation_;
    initSucceeds_ = InitSucceedsFromSettings();
    initialized_ = false;
    advertiserTracking_ = false;
    pendingInits_.clear();
    recorder_.Clear();
}

}  // namespace eng
