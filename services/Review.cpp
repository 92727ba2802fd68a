/*
 * Runs the review prompt as two chained worker tasks guarded by the _isWorking flag. RequestReview
 * claims the flag, asks the service for a flow and lets wait_for poll the operation; the follow-up
 * step then launches the flow with the info obtained and polls again. Each way out after the claim
 * that is handled here clears the flag: a missing service, an error code, a caught exception, an
 * abandoned task or the end of the launch.
 */
#include "services/Review.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/WorkerTasks.h"
#include "platform/external/ExternalServices.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace Orvella {
namespace {

using Operation = std::shared_ptr<bi::ReviewOperation>;

// On the worker: looks at the operation every 200 ms until it is done.
bool wait_for(const Operation& operation, const char* waiting, bi::WorkerTasks::Context& context) {
    // The check comes before the wait, so a finished operation costs no delay. One that takes 0.5
    // s is looked at at about 0, 0.2, 0.4 and 0.6 s and logs three waiting lines. A false result
    // means the wait was cut short, not that the operation failed.
    while (!operation->is_done()) {
        VantrelLogger::Info(waiting);
        if (!context.wait_seconds(Review::PollInterval)) return false;
    }
    return true;
}

}  // namespace

void Review::RequestReview() {
    // The exchange tests and sets the flag in one atomic step, so two callers cannot both see
    // false and start a flow each.
    if (_isWorking.exchange(true)) {
        VantrelLogger::Warn("Review is already working");
        return;
    }
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    bi::ReviewService* service = runtime ? runtime->external().review.get() : nullptr;
    if (!service) {
        VantrelLogger::Error("The store review service is missing");
        _isWorking = false;
        return;
    }
    bi::WorkerTasks& tasks = bi::install_worker_tasks(runtime->engine());
    auto waiting_for = [](Operation operation, const char* text) {
        // The task owns a share of the operation, which keeps it alive while it is polled. The
        // text is held as a bare pointer, so it must outlive the task, as the string literals
        // passed below do.
        return [operation = std::move(operation), text](bi::WorkerTasks::Context& context) {
            return wait_for(operation, text, context);
        };
    };
    // A flow the engine abandons (it is going) ends the request too.
    auto abandoned = [] { _isWorking = false; };
    // Whatever the flow throws, the next request is not refused for it.
    auto finishing = [](auto step) {
        return [step]() {
            try {
                step();
            } catch (const std::exception& e) {
                VantrelLogger::Error(std::string("Review flow failed: ") + e.what());
                _isWorking = false;
            }
        };
    };

    const Operation request = service->request_review_flow();
    tasks.start(waiting_for(request, "Waiting for review flow operation to finish"),
                finishing([request, service, &tasks, waiting_for, finishing, abandoned] {
                    if (request->error != bi::ReviewErrorCode::NoError) {
                        VantrelLogger::Error(std::string(bi::to_string(request->error)));
                        _isWorking = false;
                        return;
                    }
                    // The info is used once the request has finished without an error. The flag
                    // stays set across this second step, so a new request is still refused while
                    // the prompt is being launched.
                    const Operation launch = service->launch_review_flow(request->info);
                    tasks.start(
                        waiting_for(launch, "Waiting for launch flow operation to finish"),
                        finishing([launch] {
                            if (launch->error != bi::ReviewErrorCode::NoError)
                                VantrelLogger::Error(std::string(bi::to_string(launch->error)));
                            _isWorking = false;
                        }),
                        abandoned);
                }),
                abandoned);
}

}  // namespace Orvella
