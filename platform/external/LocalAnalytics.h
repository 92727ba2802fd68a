#pragma once
// The analytics stand-in: the dependency check answers `dependency_result` (Available unless a
// test says otherwise) on a thread of its own, and every event is kept and appended to
// analytics.jsonl in the data folder (memory only without a data folder).

#include <mutex>
#include <thread>

#include "platform/external/AnalyticsService.h"
#include "platform/external/ServiceEventLog.h"

namespace bi {

class Engine;

class LocalAnalytics : public AnalyticsService {
public:
    static constexpr const char* file_name = "analytics.jsonl";

    explicit LocalAnalytics(Engine& engine);
    // Waits for a check still answering: its callback never outlives the stand-in.
    ~LocalAnalytics() override;

    void check_dependencies(std::function<void(DependencyStatus)> done) override;
    void log_event(std::string_view name, std::vector<ServiceParameter> parameters = {}) override;

    void set_dependency_result(DependencyStatus status);
    // Blocks until every check started so far has answered.
    void wait_for_checks();
    std::vector<ServiceEvent> events() const { return log_.events(); }
    const ServiceEventLog& event_log() const { return log_; }

private:
    mutable std::mutex mutex_;
    DependencyStatus dependency_result_ = DependencyStatus::Available;
    std::vector<std::thread> checks_;
    ServiceEventLog log_;
};

}  // namespace bi
