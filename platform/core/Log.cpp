/*
 * Stores the newest lines in a bounded queue and passes each new one to stderr, if echo is on, and
 * to the sinks. One mutex covers the queue, the sinks and the echo flag, and the queries return
 * copies or counts taken under it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace bi {

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
    // One line comes in, so dropping one is enough: the 4097th pushes out the first.
    if (lines_.size() > kept_lines) lines_.pop_front();
    // The text need not end in a null, so its length is passed; the level names are literals and
    // do.
    if (echo_)
        std::fprintf(stderr, "[%s] %.*s\n", to_string(level).data(), int(text.size()), text.data());
    // The mutex is not recursive, so a sink must not call back into this log. It must copy the
    // line to keep it.
    for (auto& sink : sinks_) sink(lines_.back());
}

void Log::add_sink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::set_echo(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

std::vector<LogLine> Log::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool Log::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

size_t Log::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return size_t(std::count_if(lines_.begin(), lines_.end(),
                                [&](const LogLine& l) { return l.level == level; }));
}

std::string Log::first(LogLevel level) const {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const LogLine& l) { return l.level == level; });
    return it == lines_.end() ? std::string() : it->text;
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace bi
