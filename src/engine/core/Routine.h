#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the
// world in the frame order (World.h). A sequence waits with
//   co_await WaitForSeconds(t)          game (scaled) time
//   co_await WaitForSecondsRealtime(t)  unscaled time
//   co_await NextFrame()                the next frame's routine pass
//   co_await WaitForEndOfFrame()        this frame's end
//   co_await WaitForFixedUpdate()       after the next physics step's step calls
//   co_await WaitUntil(pred) / WaitWhile(pred)
//   co_await OtherRoutine()             start a child and wait for it to finish
// It stops when its owner's object is deactivated or destroyed, or by handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Component;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedUpdate, Until, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // GameTime / RealTime deadline
    int64_t frame = 0;                // frame in which the wait began
    uint64_t stepCount = 0;           // physics step counter when the wait began
    std::function<bool()> predicate;  // Until (true = resume)
    uint64_t child = 0;               // Child routine id
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another routine starts it as a child of the same
    // owner and resumes the parent when the child ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Handle to a started sequence (0 = none). Stopping a finished one is harmless.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds, std::function<bool()> pred = {});
}

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::GameTime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::RealTime, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), WaitKind::FixedUpdate, 0); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto p = std::move(predicate);
        detail::BeginWait(h.promise(), WaitKind::Until, 0, [p] { return !p(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
