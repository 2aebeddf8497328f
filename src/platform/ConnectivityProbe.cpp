/*
 * Simulates one ping whose answer appears as engine time passes. Start creates the ping and fixes
 * whether it can answer, Tick adds up time until the latency is reached, and TimeMs reports the
 * result until Dispose drops it. One mutex guards the ping and the simulation.
 */
#include "platform/ConnectivityProbe.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/StandInSettings.h"

namespace eng {

ConnectivityProbe& ConnectivityProbe::Instance() {
    static ConnectivityProbe instance;
    return instance;
}

ConnectivityProbe::ConnectivityProbe() : sim_(SimulationFromSettings()) {}

ConnectivityProbe::Simulation ConnectivityProbe::SimulationFromSettings() {
    const nlohmann::json s = StandInSettings::Section("probe");
    Simulation d;
    Simulation out;
    out.reachable = StandInSettings::Bool(s, "reachable", d.reachable);
    // A negative latency from settings counts as zero.
    out.latency = std::max(0.0, StandInSettings::Number(s, "latency", d.latency));
    return out;
}

void ConnectivityProbe::Start() {
    const bool hasAddress = !Settings::Get().connectivityProbeAddress.empty();
    std::lock_guard lock(mutex_);
    ping_ = Ping{};
    // A ping to nowhere never answers.
    ping_->answerable = sim_.reachable && hasAddress;
    if (!hasAddress && !warnedNoAddress_) {
        warnedNoAddress_ = true;
        Log::Warning("connectivity probe: no probe address is set; the game counts as offline");
    }
}

int ConnectivityProbe::TimeMs() const {
    std::lock_guard lock(mutex_);
    return ping_ ? ping_->answeredMs : -1;
}

void ConnectivityProbe::Dispose() {
    std::lock_guard lock(mutex_);
    ping_.reset();
}

void ConnectivityProbe::Tick(double realSecondsElapsed) {
    const double dt = realSecondsElapsed > 0.0 ? realSecondsElapsed : 0.0;
    std::lock_guard lock(mutex_);
    // Zero is a valid answer, so only a negative value means still waiting.
    if (!ping_ || !ping_->answerable || ping_->answeredMs >= 0) return;
    ping_->elapsed += dt;
    // The slack absorbs rounding: ten ticks of 0.1 add up to slightly less than 1.0. The reported
    // time is the set latency, not the elapsed time, so 0.05 gives 50 whatever the frame length.
    if (ping_->elapsed >= sim_.latency - 1e-9) ping_->answeredMs = static_cast<int>(std::lround(sim_.latency * 1000.0));
}

ConnectivityProbe::Simulation ConnectivityProbe::GetSimulation() const {
    std::lock_guard lock(mutex_);
    return sim_;
}

void ConnectivityProbe::SetSimulation(const Simulation& simulation) {
    std::lock_guard lock(mutex_);
    sim_ = simulation;
}

void ConnectivityProbe::ResetForTest() {
    std::lock_guard lock(mutex_);
    sim_ = SimulationFromSettings();
    ping_.reset();
    warnedNoAddress_ = false;
}

}  // namespace eng
