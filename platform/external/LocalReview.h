#pragma once
// The review service on this machine. A request answers after `answer_delay` seconds (stepped,
// unscaled) with `request_error`; a launch shows a "Rate this game" dialog over everything, whose
// stars and "Not now" close it and finish the launch (with `launch_error`, or at once with it when
// that is not NoError). A dialog that goes with its scene finishes the launch too. Scripts tap
// "RateThisGame/Window/NotNow" or "RateThisGame/Window/Stars/Star5".

#include <vector>

#include "platform/core/Ref.h"
#include "platform/external/ReviewService.h"

namespace bi {

class Engine;
class GameObject;

class LocalReview : public ReviewService {
public:
    static constexpr const char* dialog_name = "RateThisGame";

    explicit LocalReview(Engine& engine) : engine_(engine) {}

    std::shared_ptr<ReviewOperation> request_review_flow() override;
    std::shared_ptr<ReviewOperation> launch_review_flow(const ReviewInfo& info) override;

    // Answers the requests that are due and notices a dialog gone with its scene.
    void step();

    double answer_delay = 0.3;
    ReviewErrorCode request_error = ReviewErrorCode::NoError;
    ReviewErrorCode launch_error = ReviewErrorCode::NoError;
    int stars_given = 0;  // the last rating tapped, 0 for "Not now"
    bool dialog_shown() const { return bool(dialog_); }

private:
    void show_dialog();
    void close_dialog(int stars);

    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        double due;
    };
    Engine& engine_;
    std::vector<Pending> requests_;
    std::shared_ptr<ReviewOperation> launch_;
    Ref<GameObject> dialog_;
};

}  // namespace bi
