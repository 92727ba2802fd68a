/*
 * Answers dependency checks on threads of their own and passes events on to a ServiceEventLog. One
 * mutex guards the answer to give and the list of threads; wait_for_checks joins the threads
 * started so far, and the destructor relies on it.
 */
#include "platform/external/LocalAnalytics.h"

#include "platform/core/Engine.h"

namespace bi {

std::string_view to_string(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators.
    return "UnavailableOther";
}

LocalAnalytics::LocalAnalytics(Engine& engine) : log_(engine, file_name) {}

LocalAnalytics::~LocalAnalytics() {
    wait_for_checks();
}

void LocalAnalytics::check_dependencies(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    // Copied under the lock, so a later set_dependency_result does not change a check already
    // started.
    const DependencyStatus result = dependency_result_;
    checks_.emplace_back([result, done = std::move(done)] { done(result); });
}

void LocalAnalytics::log_event(std::string_view name, std::vector<ServiceParameter> parameters) {
    log_.add({std::string(name), std::move(parameters)});
}

void LocalAnalytics::set_dependency_result(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    dependency_result_ = status;
}

void LocalAnalytics::wait_for_checks() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex_);
        // The threads are taken out under the lock but joined without it: a callback that starts
        // another check or sets the result needs the mutex, and would deadlock with a join that
        // held it.
        running.swap(checks_);
    }
    for (std::thread& t : running) t.join();
}

}  // namespace bi
