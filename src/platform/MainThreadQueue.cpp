/*
 * Keeps one mutex-guarded list of callbacks, which Post appends to and Drain takes whole and runs
 * on the calling thread.
 */
#include "platform/MainThreadQueue.h"

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_items;
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_items.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping first lets callbacks run unlocked, so they can Post without deadlocking.
        batch.swap(g_items);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(g_mutex);
    return g_items.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_items.clear();
}

}  // namespace eng
