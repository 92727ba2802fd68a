#pragma once
// The engine log. Every room of the engine layer writes through a Log it is handed (never a
// global), so a test can read exactly what one engine instance said.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bi {

enum class LogLevel { info, warning, error };

std::string_view to_string(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    // Lines go to stderr unless `echo` is off; tests switch it off and read `lines()`.
    explicit Log(bool echo = true) : echo_(echo) {}

    void info(std::string_view text) { write(LogLevel::info, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    // Extra receivers, for a log file or an on-screen console. Called under the log's lock.
    void add_sink(Sink sink);
    void set_echo(bool echo);

    // The most recent lines (up to `kept_lines`), for tests and the headless runner's summary.
    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(LogLevel level) const;
    // The text of the oldest kept line of that level; empty when there is none.
    std::string first(LogLevel level) const;
    void clear();

    static constexpr size_t kept_lines = 4096;

private:
    mutable std::mutex mutex_;
    bool echo_;
    std::deque<LogLine> lines_;
    std::vector<Sink> sinks_;
};

}  // namespace bi
