// The review prompt: one request at a time, the two waits polled on worker tasks in stepped
// time, the dialog of the stand-in answering the launch, error codes by name, and a request the
// engine abandons.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalReview.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/Review.h"
#include "services/VantrelRuntime.h"

namespace {

using Orvella::Review;

const char* content_root() {
    const char* root = std::getenv("BLENDIN_CONTENT");
    return root ? root : "content";
}

class ReviewTest : public ::testing::Test {
protected:
    std::unique_ptr<bi::Engine> engine = std::make_unique<bi::Engine>(
        bi::EngineOptions{.content_root = content_root(), .echo_log = false});
    bi::LocalReview& review = *bi::install_external(*engine).local_review();

    ReviewTest() {
        bi::install_render(*engine);
        bi::install_ui(*engine);
        Orvella::VantrelSettings settings;
        settings.SetLogLevel(Orvella::LogLevel::Info);
        Orvella::install_services(*engine).use_settings(settings);
    }

    // Steps up to 10 s of frames until `done` holds (the worker tasks keep step with them).
    template <class F>
    bool step_until(F done) {
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            engine->step(1.f / 60);
        }
        return done();
    }
    void tap(const std::string& path) {
        engine->scene().find(path)->get_component<bi::Button>()->click();
    }
    size_t count(const char* text) {
        size_t n = 0;
        for (const bi::LogLine& line : engine->log().lines())
            n += line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(ReviewTest, ARequestWaitsForTheFlowShowsTheDialogAndEndsWhenItIsAnswered) {
    Review::RequestReview();
    ASSERT_TRUE(step_until([&] { return review.dialog_shown(); }));
    // Looked at when asked and 0.2 s later; the flow answers at 0.3 s, seen at 0.4 s.
    EXPECT_EQ(count("[VANTREL][INFO] Waiting for review flow operation to finish"), 2u);
    EXPECT_TRUE(Review::IsWorking());

    Review::RequestReview();
    EXPECT_EQ(count("[VANTREL][WARN] Review is already working"), 1u);

    for (int i = 0; i < 30; ++i) engine->step(1.f / 60);  // the player takes a moment
    tap("RateThisGame/Window/Stars/Star5");
    ASSERT_TRUE(step_until([] { return !Review::IsWorking(); }));
    // Looked at 0, 0.2 and 0.4 s into the dialog, tapped at 0.5 s.
    EXPECT_EQ(count("[VANTREL][INFO] Waiting for launch flow operation to finish"), 3u);
    EXPECT_EQ(review.stars_given, 5);
    EXPECT_FALSE(review.dialog_shown());
    EXPECT_EQ(engine->log().count(bi::LogLevel::error), 0u);
}

TEST_F(ReviewTest, ErrorCodesAreLoggedByNameAndAFailedRequestLaunchesNothing) {
    review.request_error = bi::ReviewErrorCode::PlayStoreNotFound;
    Review::RequestReview();
    ASSERT_TRUE(step_until([] { return !Review::IsWorking(); }));
    EXPECT_FALSE(review.dialog_shown());
    EXPECT_EQ(count("[VANTREL][ERROR] PlayStoreNotFound"), 1u);
    EXPECT_EQ(count("Waiting for launch flow"), 0u);

    review.request_error = bi::ReviewErrorCode::NoError;
    review.launch_error = bi::ReviewErrorCode::ErrorLaunchingFlow;
    Review::RequestReview();
    ASSERT_TRUE(step_until([] { return !Review::IsWorking(); }));
    EXPECT_EQ(count("[VANTREL][ERROR] ErrorLaunchingFlow"), 1u);
    EXPECT_FALSE(review.dialog_shown());
}

TEST_F(ReviewTest, ADialogThatGoesWithItsSceneEndsTheRequest) {
    Review::RequestReview();
    ASSERT_TRUE(step_until([&] { return review.dialog_shown(); }));
    engine->scene().destroy(*engine->scene().find("RateThisGame"));
    ASSERT_TRUE(step_until([] { return !Review::IsWorking(); }));
    EXPECT_EQ(review.stars_given, 0);
}

TEST_F(ReviewTest, ARequestTheEngineAbandonsDoesNotBlockTheNextOne) {
    Review::RequestReview();
    engine->step(1.f / 60);
    EXPECT_TRUE(Review::IsWorking());
    engine.reset();
    EXPECT_FALSE(Review::IsWorking());
}

}  // namespace
