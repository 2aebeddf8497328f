/*
 * Routes a log line two ways: at once to the live captures and stderr under g_mutex, then to
 * message listeners through Tell. Write, Assert and Exception share that path and differ just in
 * the level and the LogType passed on. Listeners are told directly on the thread that last
 * subscribed; lines from other threads, or written during a dispatch, go through MainThreadQueue
 * and wait for a Drain. g_mutex guards the captures and their lines, g_listenMutex the listener
 * state, and neither is held here while a handler runs.
 */
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
std::atomic<bool> g_echo{true};
std::atomic<int> g_echoLevel{static_cast<int>(LogLevel::Info)};

// Shared ownership makes Dispatch's copy of the list cheap and keeps a handler alive while it
// runs, even if it unsubscribes itself.
struct Listener {
    uint64_t token;
    std::shared_ptr<Log::MessageHandler> handler;
};
std::mutex g_listenMutex;
std::vector<Listener> g_listeners;
uint64_t g_nextToken = 0;
// Overwritten by each subscription, so the latest subscriber's thread serves all listeners.
std::thread::id g_frameThread;
thread_local bool t_dispatching = false;

struct Message {
    std::string text;
    LogType type;
};

void Dispatch(const Message& m) {
    // Handlers run from a copy with the lock released, so they may subscribe, unsubscribe or log
    // without deadlocking. A listener added meanwhile is not told this line.
    std::vector<Listener> now;
    {
        std::lock_guard lock(g_listenMutex);
        now = g_listeners;
    }
    t_dispatching = true;
    static const std::string kNoStack;
    for (const Listener& l : now) {
        bool still;
        {
            std::lock_guard lock(g_listenMutex);
            // An earlier handler may have removed a later one: if A unsubscribes B, B is still in
            // the copy but is skipped here.
            still = std::any_of(g_listeners.begin(), g_listeners.end(), [&](const Listener& x) { return x.token == l.token; });
        }
        if (still) (*l.handler)(m.text, kNoStack, m.type);
    }
    t_dispatching = false;
}

void Tell(std::string_view text, LogType type) {
    bool here;
    {
        std::lock_guard lock(g_listenMutex);
        // Without listeners nothing is queued, so earlier lines are not replayed to a later
        // subscriber.
        if (g_listeners.empty()) return;
        here = std::this_thread::get_id() == g_frameThread;
    }
    Message m{std::string(text), type};
    if (here && !t_dispatching) Dispatch(m);
    else MainThreadQueue::Post([m = std::move(m)] { Dispatch(m); });
}

LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return LogType::Error;
        case LogLevel::Warning: return LogType::Warning;
        case LogLevel::Info: break;
    }
    return LogType::Log;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::WriteLine(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    for (LogCapture* c : g_captures) c->Add(level, text);
    // Relies on LogLevel rising with severity: with the lowest level at Warning (1), Info (0) is
    // not echoed.
    if (g_echo && static_cast<int>(level) >= g_echoLevel) {
        const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    WriteLine(level, text);
    Tell(text, TypeOf(level));
}

void Log::Assert(std::string_view text) {
    WriteLine(LogLevel::Error, text);
    Tell(text, LogType::Assert);
}

void Log::Exception(std::string_view text) {
    WriteLine(LogLevel::Error, text);
    Tell(text, LogType::Exception);
}

uint64_t Log::SubscribeMessages(MessageHandler handler) {
    std::lock_guard lock(g_listenMutex);
    g_frameThread = std::this_thread::get_id();
    g_listeners.push_back({++g_nextToken, std::make_shared<MessageHandler>(std::move(handler))});
    return g_nextToken;
}

void Log::UnsubscribeMessages(uint64_t token) {
    std::lock_guard lock(g_listenMutex);
    g_listeners.erase(std::remove_if(g_listeners.begin(), g_listeners.end(),
                                     [&](const Listener& l) { return l.token == token; }),
                      g_listeners.end());
}

void Log::SetEcho(bool on) { g_echo = on; }
void Log::SetEchoLevel(LogLevel lowest) { g_echoLevel = static_cast<int>(lowest); }
bool Log::Echo() { return g_echo; }

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

// Log::WriteLine calls this with g_mutex held; locking again here would deadlock.
void LogCapture::Add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<LogLine> LogCapture::Lines(size_t from) const {
    std::lock_guard lock(g_mutex);
    // Also keeps the iterator arithmetic below within the vector.
    if (from >= lines_.size()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(g_mutex);
    lines_.clear();
}

std::vector<LogLine> LogCapture::Take() {
    std::vector<LogLine> out;
    std::lock_guard lock(g_mutex);
    out.swap(lines_);
    return out;
}

}  // namespace eng
