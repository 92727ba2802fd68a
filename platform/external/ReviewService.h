#pragma once
// The store's in-app review service: ask for a review flow, then launch it with what the first
// step answered. Each step is an operation that another thread may watch: its `done` flag is set
// last, after its error code (and the review information).

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace bi {

enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    PlayStoreVersionOutdated,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    InvalidRequest,
    InternalError,
};
std::string_view to_string(ReviewErrorCode code);

struct ReviewInfo {
    std::string token;
};

struct ReviewOperation {
    std::atomic<bool> done{false};
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;  // the review flow's answer (request operations only)

    // Called once, on the main thread: the answer, then the flag.
    void finish(ReviewErrorCode code, ReviewInfo answer = {}) {
        error = code;
        info = std::move(answer);
        done.store(true, std::memory_order_release);
    }
    bool is_done() const { return done.load(std::memory_order_acquire); }
};

class ReviewService {
public:
    virtual ~ReviewService() = default;

    virtual std::shared_ptr<ReviewOperation> request_review_flow() = 0;
    virtual std::shared_ptr<ReviewOperation> launch_review_flow(const ReviewInfo& info) = 0;
};

}  // namespace bi
