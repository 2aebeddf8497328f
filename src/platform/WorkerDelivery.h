#pragma once
// How the SDK stand-ins hand their callbacks to the game: a worker thread posts the
// batch to the main-thread queue, as a phone SDK calls back on its own thread. The
// call waits for the worker, so a batch lands in the queue whole and in order before
// the caller goes on; the callbacks themselves run at the next drain.
#include <functional>
#include <vector>

namespace eng {

class WorkerDelivery {
public:
    static void PostFromWorker(std::vector<std::function<void()>> batch);
};

}  // namespace eng
