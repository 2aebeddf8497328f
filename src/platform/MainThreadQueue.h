#pragma once
// Callbacks posted from any thread (SDK stand-ins' workers) and run on the main
// thread when the engine drains the queue at the start of a frame, in post order.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static void Post(std::function<void()> fn);
    // Runs everything posted before the call; callbacks posted while draining wait
    // for the next drain. Returns how many ran.
    static int Drain();
    static size_t Pending();
    static void Clear();
};

}  // namespace eng
