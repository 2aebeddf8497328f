#pragma once
// The engine log. Lines go to stderr (unless muted) and to any active capture, so
// tests can assert what was reported. Thread-safe; the game writes short texts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// What a message listener is told a line was (numbered as the on-device console expects).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Error-level lines that listeners see as a failed check or an exception.
    static void Assert(std::string_view text);
    static void Exception(std::string_view text);

    // Message listeners (the on-device log console). Every line reaches them on the thread
    // that subscribed (the frame thread); lines from other threads, and lines written by a
    // listener while it is being told, come through the main-thread queue at its next drain,
    // in order, so a listener is never re-entered. The stack trace is empty.
    using MessageHandler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    static uint64_t SubscribeMessages(MessageHandler handler);
    static void UnsubscribeMessages(uint64_t token);

    // Verbose output to stderr on/off (captures always receive lines).
    static void SetEcho(bool on);
    static bool Echo();
    // Lines below this level are not echoed (captures still receive them).
    static void SetEchoLevel(LogLevel lowest);

private:
    static void WriteLine(LogLevel level, std::string_view text);
};

// Collects every line written while it lives (nested captures all receive lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines from index `from` on (all by default).
    std::vector<LogLine> Lines(size_t from = 0) const;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear();
    // The lines so far, leaving none: nothing logged in between is lost.
    std::vector<LogLine> Take();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::vector<LogLine> lines_;
};

}  // namespace eng
