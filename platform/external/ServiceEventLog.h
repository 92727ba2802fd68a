#pragma once
// What a local stand-in received, kept in memory for tests and appended to a file of the data
// folder as one JSON object a line, so a developer can read what the real service would have
// been sent:
//   {"at":"2026-12-25T06:01:02.345Z","event":"Try","parameters":{"Level":"Level 007"}}
// Safe to use from any thread; each line is flushed before `add` returns.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/external/ServiceEvent.h"

namespace bi {

class Engine;
class Log;

class ServiceEventLog {
public:
    // `file` empty: memory only. The file is opened with the first event; one that cannot be
    // is one error line in `log`, and the events are then kept in memory only.
    ServiceEventLog(std::filesystem::path file, Log& log);
    // The file `file_name` in the engine's data folder (memory only without a data folder).
    ServiceEventLog(Engine& engine, std::string_view file_name);

    void add(ServiceEvent event);
    std::vector<ServiceEvent> events() const;
    const std::filesystem::path& file() const { return file_; }

private:
    bool open_file();  // under the lock

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    Log& log_;
    std::ofstream out_;
    bool failed_ = false;
    std::vector<ServiceEvent> events_;
};

}  // namespace bi
