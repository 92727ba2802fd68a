/*
 * Records service events in memory and, when a file path is set, appends each one to that file as
 * a line of JSON. `add` builds the line before taking the lock, then writes it and stores the
 * event under the lock, so file and memory keep the same order. The stream is opened by the first
 * event that needs it; a failed opening is remembered, and later events go to memory alone.
 */
#include "platform/external/ServiceEventLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Engine.h"

namespace bi {
namespace {

// UTC wall-clock time with milliseconds: the line is read by a person next to other logs.
std::string utc_now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of the second that `seconds` cannot hold: 1700000000345 ms since
    // the epoch leaves 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // `gmtime_r` fills this local struct rather than a shared static one, which matters because
    // lines are formatted outside the lock.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // `tm_year` counts from 1900 and `tm_mon` from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

std::string json_line(const ServiceEvent& event) {
    // Made an object at once, so an event without parameters is written as {} and not null.
    // Parameters keep the order they were given in; a repeated name keeps its first place but
    // takes the last value.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const ServiceParameter& p : event.parameters)
        std::visit([&](const auto& value) { parameters[p.name] = value; }, p.value);
    nlohmann::ordered_json line;
    line["at"] = utc_now();
    line["event"] = event.name;
    line["parameters"] = std::move(parameters);
    // Indent -1 keeps the object on one line, and `replace` substitutes invalid UTF-8, where the
    // default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ServiceEventLog::ServiceEventLog(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {}

// The folder is tested before joining: an empty folder joined with `file_name` would give a
// relative path and a file in the working directory.
ServiceEventLog::ServiceEventLog(Engine& engine, std::string_view file_name)
    : ServiceEventLog(engine.app().data_folder().empty() ? std::filesystem::path()
                                                         : engine.app().data_folder() / file_name,
                      engine.log()) {}

void ServiceEventLog::add(ServiceEvent event) {
    const std::string line = file_.empty() ? std::string() : json_line(event);
    std::lock_guard lock(mutex_);
    if (!line.empty() && open_file()) out_ << line << '\n' << std::flush;
    // Moved only now, after `json_line` has read the event.
    events_.push_back(std::move(event));
}

bool ServiceEventLog::open_file() {
    if (out_.is_open()) return true;
    if (failed_) return false;
    std::error_code error;
    // The error code only keeps this call from throwing; a folder that could not be made shows up
    // as the failed opening below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app);
    if (out_) return true;
    failed_ = true;
    log_.error(file_.string() +
               ": cannot open for appending; service events are kept in memory only");
    return false;
}

// Returns a copy made under the lock, so the caller can walk it while other threads add events.
std::vector<ServiceEvent> ServiceEventLog::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace bi
