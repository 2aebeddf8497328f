#pragma once
// The engine log. Lines go to stderr (unless muted) and to any active capture, so
// tests can assert what was reported. Thread-safe; the game writes short texts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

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

    // Verbose output to stderr on/off (captures always receive lines).
    static void SetEcho(bool on);
    static bool Echo();
    // Lines below this level are not echoed (captures still receive them).
    static void SetEchoLevel(LogLevel lowest);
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

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::vector<LogLine> lines_;
};

}  // namespace eng
