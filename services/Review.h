#pragma once
// Asks the store's review service for its in-app review prompt, one request at a time. Each of
// the two steps (request the flow, launch it) is waited for on a worker task that looks at the
// operation every 200 ms of engine time; the flow then goes on on the main thread. Error codes
// are logged by name; a second request while one runs only warns.

#include <atomic>

namespace Orvella {

class Review {
public:
    static constexpr double PollInterval = 0.2;

    Review() = delete;

    static void RequestReview();
    static bool IsWorking() { return _isWorking.load(); }

private:
    static inline std::atomic<bool> _isWorking{false};
};

}  // namespace Orvella
