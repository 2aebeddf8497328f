/*
 * Posts callbacks to the main-thread queue from a temporary thread; the join keeps the
 * by-reference batch alive.
 */
#include "platform/WorkerDelivery.h"

#include <thread>

#include "platform/MainThreadQueue.h"

namespace eng {

void WorkerDelivery::PostFromWorker(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    std::thread worker([&batch] {
        for (auto& fn : batch) MainThreadQueue::Post(std::move(fn));
    });
    worker.join();
}

}  // namespace eng
