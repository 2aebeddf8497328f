#pragma once
// Multicast event. Raising calls a snapshot of the subscribers, so a handler may
// subscribe or unsubscribe (itself or others) during the raise; a handler removed
// during a raise is not called afterwards in that raise. Raising with no
// subscriber does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Token = EventToken;
    using Handler = std::function<void(const Args&...)>;

    EventToken Subscribe(Handler fn) {
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        e->token = ++nextToken_;
        entries_.push_back(e);
        return e->token;
    }
    // Subscribe with an owner key so the owner can later remove all of its handlers.
    EventToken Subscribe(const void* owner, Handler fn) {
        EventToken t = Subscribe(std::move(fn));
        entries_.back()->owner = owner;
        return t;
    }
    // False when the token was not subscribed (already removed, or never).
    bool Unsubscribe(EventToken token) { return Remove([&](const Entry& e) { return e.token == token; }) > 0; }
    void UnsubscribeOwner(const void* owner) {
        Remove([&](const Entry& e) { return owner && e.owner == owner; });
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    int SubscriberCount() const { return static_cast<int>(entries_.size()); }
    bool HasSubscribers() const { return !entries_.empty(); }

    void Raise(const Args&... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }
    void operator()(const Args&... args) const { Raise(args...); }

private:
    struct Entry {
        Handler fn;
        EventToken token = 0;
        const void* owner = nullptr;
        bool alive = true;
    };
    template <class Pred> size_t Remove(Pred pred) {
        auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
            if (pred(*e)) {
                e->alive = false;
                return true;
            }
            return false;
        });
        size_t n = static_cast<size_t>(entries_.end() - it);
        entries_.erase(it, entries_.end());
        return n;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 0;
};

}  // namespace eng
