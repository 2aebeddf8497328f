#pragma once
// Multicast notification of an SDK stand-in. Subscribed, unsubscribed and raised on
// the main thread only (the stand-ins raise from callbacks drained off the main-thread
// queue). Raising calls a snapshot of the subscribers in subscription order; a handler
// removed during a raise is not called afterwards in that raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class SdkEvent {
public:
    using Token = uint64_t;
    using Handler = std::function<void(const Args&...)>;

    Token Subscribe(Handler fn) {
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        entry->token = ++nextToken_;
        entries_.push_back(entry);
        return entry->token;
    }
    // False when the token was not subscribed (already removed, or never).
    bool Unsubscribe(Token token) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const std::shared_ptr<Entry>& e) { return e->token == token; });
        if (it == entries_.end()) return false;
        (*it)->alive = false;
        entries_.erase(it);
        return true;
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    int SubscriberCount() const { return static_cast<int>(entries_.size()); }

    void Raise(const Args&... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        Handler fn;
        Token token = 0;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 0;
};

}  // namespace eng
