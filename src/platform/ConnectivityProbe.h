#pragma once
// Stand-in for the platform ping used as a connectivity probe: start a ping to the
// configured address, poll its measured time (-1 until it has answered), dispose of
// it. Nothing goes on the network: the answer comes from the simulation (settings
// "probe": reachable, latency in seconds) once that much time has passed in Ticks.
// One ping at a time; starting again replaces the previous one.
#include <mutex>
#include <optional>

namespace eng {

class ConnectivityProbe {
public:
    struct Simulation {
        bool reachable = true;
        double latency = 0.05;  // seconds
    };

    static ConnectivityProbe& Instance();

    void Start();
    // Milliseconds the ping took, or -1 while unanswered (forever when unreachable).
    int TimeMs() const;
    void Dispose();

    void Tick(double realSecondsElapsed);
    Simulation GetSimulation() const;
    void SetSimulation(const Simulation& simulation);
    void ResetForTest();

private:
    struct Ping {
        double elapsed = 0.0;
        int answeredMs = -1;
        bool answerable = false;
    };
    ConnectivityProbe();
    static Simulation SimulationFromSettings();

    mutable std::mutex mutex_;
    Simulation sim_;
    std::optional<Ping> ping_;
    bool warnedNoAddress_ = false;
};

}  // namespace eng
