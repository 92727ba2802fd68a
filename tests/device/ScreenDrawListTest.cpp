// What the window draws over the world, in order, for the game scene as shipped: the start
// screen's cross-promotion poster lies in its place in the interface, so the screens' windows,
// the banner, the review dialog and a fullscreen test ad each cover it, in that order. Headless:
// the draw list is read, not drawn.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/VideoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/ScreenDrawList.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalReview.h"
#include "platform/external/TestAdOverlay.h"
#include "platform/external/TestBannerOverlay.h"
#include "platform/ui/Graphic.h"
#include "tests/device/HeadlessGame.h"

namespace {

constexpr const char* poster = "Canvas/StartScreen/CrossPromo/Video";

class ScreenDrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        engine = bi::test::make_headless_game(why);
        ASSERT_TRUE(engine) << why;
        ASSERT_TRUE(engine->scenes().load_now(1));
        engine->run_for(0.1f, 1 / 60.f);
        const bi::GameObject* video = engine->scene().object_at(poster);
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->get_component<bi::VideoPlayer>()->is_playing());
    }

    // Where the first entry drawn for `prefix` (an object path, or the poster) stands in the
    // list; -1 when nothing of it is drawn.
    int first(const std::string& prefix) const {
        const bi::ScreenDrawList list = bi::screen_draw_list(*engine, {poster});
        for (size_t i = 0; i < list.entries.size(); ++i) {
            const bi::ScreenDrawEntry& e = list.entries[i];
            const std::string path =
                e.video ? e.video->game_object().path() : e.ui.graphic->game_object().path();
            if (path.starts_with(prefix)) return int(i);
        }
        return -1;
    }

    std::unique_ptr<bi::Engine> engine;
};

TEST_F(ScreenDrawOrder, ThePosterStandsInItsPlaceUnderWindowsDialogsAndAds) {
    // Its frame under it, its caption over it: the poster is drawn where its object stands.
    EXPECT_LT(first("Canvas/StartScreen/CrossPromo"), first(poster));
    EXPECT_LT(first(poster), first("Canvas/StartScreen/CrossPromo/Label"));

    engine->scene().object_at("Canvas/Achievements")->set_active(true);
    engine->run_for(1 / 60.f, 1 / 60.f);
    EXPECT_LT(first(poster), first("Canvas/Achievements/Window"))
        << "a window of the same canvas covers the poster";

    bi::TestBannerOverlay banner(*engine, bi::BannerPosition::bottom_center);
    auto& review = *engine->system<bi::ExternalServices>()->local_review();
    review.launch_review_flow({});
    ASSERT_TRUE(review.dialog_shown());
    bi::TestAdOverlay ad(*engine, "Interstitial", [] {});
    const int banner_at = first(bi::TestBannerOverlay::root_name);
    const int dialog_at = first(bi::LocalReview::dialog_name);
    const int ad_at = first(bi::TestAdOverlay::root_name);
    EXPECT_LT(first(poster), banner_at);
    EXPECT_LT(banner_at, dialog_at) << "the review dialog covers the banner";
    EXPECT_LT(dialog_at, ad_at) << "a fullscreen ad covers everything";
    EXPECT_GE(first(poster), 0);
}

}  // namespace
