// Pictures of the shipped game as the window draws it under Xvfb, played by script as a player
// plays: the start screen of a fresh save (the hide tutorial); painting mode after the hide
// button, the tutorial's window and a run with the joystick into the chair; and the winning
// screen, reached with the developer key (painting to a match is beyond a script); the store, its
// character list, the achievements list, the winning screen's leaderboard and the gift screen,
// reached with the mouse from the start screen and a level won. Each picture
// is checked inside the rectangles of the controls it must show and must not show, laid out by
// the interface itself; the colours are the generated interface's (tools/levels). The PNGs stay
// in screenshots/ for a person to look at.

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game/hiding/PlayerMode.h"
#include "platform/core/Scene.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalReview.h"
#include "platform/external/TestAdOverlay.h"
#include "platform/ui/RectTransform.h"
#include "tests/device/GameWindowFixture.h"

namespace bi::test {
namespace {

Color hex(const char* text) {
    const unsigned long rgb = std::strtoul(text + 1, nullptr, 16);
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255,
            float(rgb & 0xFF) / 255, 1};
}

const Color button_green = hex("#2DBE6C");
const Color button_orange = hex("#FF9F1C");
const Color dim_star_tint = hex("#5A6070");
const Color buy_dark = hex("#1C1828");
const Color locked_grey = hex("#C9CED8");
const Color close_grey = hex("#7A8290");
const Color row_light = hex("#F2F4F7");
const Color test_ad_backdrop{0.07f, 0.07f, 0.1f, 1};
// Level 1's paint buckets, the purple and orange set, in bucket order.
const Color level1_buckets[] = {hex("#8E44AD"), hex("#F39C12"), hex("#FFFFFF"), hex("#27AE60")};

auto near(Color expected, float tolerance = 0.06f) {
    return [=](const Color& c) {
        return glm::all(
            glm::lessThanEqual(glm::abs(glm::vec3(c) - glm::vec3(expected)), glm::vec3(tolerance)));
    };
}
// The wallet's panel is a dark translucent plate over a light sky.
bool dark(const Color& c) {
    return glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f)) < 0.35f;
}

class GameScreenshots : public GameInWindow {
protected:
    // The rectangle an object of the interface takes on screen, shown or not.
    Rect rect_of(std::string_view path) {
        const GameObject* found = engine->scene().object_at(path);
        if (!found) {
            ADD_FAILURE() << "no object at " << path;
            return {};
        }
        return RectTransform::placement_of(*found).rect;
    }

    // The share of the pixels in the middle of a control's rectangle (a fifth off each side,
    // clear of rounded corners and outlines) that match. A control drawn in its colour fills
    // more than a third of it (text and icons on top take the rest); one not drawn, almost none.
    template <class F>
    double share(const Texture2D& image, std::string_view path, F&& match) {
        const Rect r = rect_of(path);
        const glm::vec2 margin = r.size() * 0.2f;
        int n = 0, matched = 0;
        for (int y = int(r.min.y + margin.y); y < int(r.max.y - margin.y); ++y)
            for (int x = int(r.min.x + margin.x); x < int(r.max.x - margin.x); ++x, ++n)
                matched += match(image.get_pixel(x, y)) ? 1 : 0;
        return n ? double(matched) / n : 0;
    }
    template <class F>
    void drawn(const Texture2D& image, std::string_view path, F&& match) {
        EXPECT_GT(share(image, path, match), 1 / 3.) << path << " is not drawn";
    }
    template <class F>
    void not_drawn(const Texture2D& image, std::string_view path, F&& match) {
        EXPECT_LT(share(image, path, match), 0.01) << path << " is drawn";
    }

    // The mean brightness of the middle of a control's rectangle.
    double brightness(const Texture2D& image, std::string_view path) {
        const Rect r = rect_of(path);
        const glm::vec2 margin = r.size() * 0.2f;
        double sum = 0;
        int n = 0;
        for (int y = int(r.min.y + margin.y); y < int(r.max.y - margin.y); ++y)
            for (int x = int(r.min.x + margin.x); x < int(r.max.x - margin.x); ++x, ++n)
                sum += glm::dot(glm::vec3(image.get_pixel(x, y)), glm::vec3(0.3f, 0.59f, 0.11f));
        return n ? sum / n : 0;
    }

    // The share of the pixels in the middle of a control's rectangle, where `texture` is opaque,
    // that show the texture tinted by `tint`, laid over the whole rectangle.
    double shows(const Texture2D& image, std::string_view path, const Texture2D& texture,
                 const Color& tint) {
        const Rect r = rect_of(path);
        const glm::vec2 margin = r.size() * 0.2f;
        int n = 0, matched = 0;
        for (int y = int(r.min.y + margin.y); y < int(r.max.y - margin.y); ++y)
            for (int x = int(r.min.x + margin.x); x < int(r.max.x - margin.x); ++x) {
                const glm::vec2 uv = (glm::vec2(x, y) + 0.5f - r.min) / r.size();
                const Color texel = texture.get_pixel(int(uv.x * float(texture.width())),
                                                      int(uv.y * float(texture.height())));
                if (texel.a < 1) continue;
                ++n;
                matched += near(texel * tint, 0.1f)(image.get_pixel(x, y)) ? 1 : 0;
            }
        return n ? double(matched) / n : 0;
    }
};

TEST_F(GameScreenshots, StartPaintingAndWinningScreensShowTheirControls) {
    probes.add("painting", [](Engine&) -> nlohmann::json {
        return PlayerMode::Instance && PlayerMode::Instance->paintingMode;
    });

    ASSERT_EQ(play("wait-until state.screens.StartScreen == true within 5\n"
                   "wait 1\n"),
              "");
    const auto start = picture("start");
    ASSERT_TRUE(start);
    {
        SCOPED_TRACE("the start screen");
        drawn(*start, "Canvas/StartScreen/StartButtons/HideButton", near(button_green));
        drawn(*start, "Canvas/Currency", dark);
        // The hide tutorial has no seek mode.
        not_drawn(*start, "Canvas/StartScreen/StartButtons/SeekButton", near(button_orange));
    }

    ASSERT_EQ(play("tap Canvas/StartScreen/StartButtons/HideButton\n"
                   "wait 0.2\n"
                   "tap Canvas/TutorialVideo/Window/Close\n"
                   "hold-joystick 0.76 0.65 for 0.6  # into the chair, ahead on the right\n"
                   "wait-until state.painting == true within 2\n"
                   "wait 1.5  # the painting camera settles\n"),
              "");
    const auto painting = picture("painting");
    ASSERT_TRUE(painting);
    {
        SCOPED_TRACE("painting mode");
        for (int i = 0; i < 4; ++i)
            drawn(*painting,
                  "Canvas/InGame/PaintTools/Buckets/Bucket" + std::to_string(i + 1) + "/Icon",
                  near(level1_buckets[i]));
        drawn(*painting, "Canvas/InGame/DoneButton", near(button_green));
        not_drawn(*painting, "Canvas/Currency", dark);
    }

    ASSERT_EQ(play("dev-keys on\n"
                   "key return  # the developer key wins the level with three stars\n"
                   "wait-until state.screens.WinScreen == true within 3\n"
                   "wait 1.5  # the stars light one by one\n"),
              "");
    const auto winning = picture("winning");
    ASSERT_TRUE(winning);
    {
        SCOPED_TRACE("the winning screen");
        std::string why;
        const auto star = engine->assets().load<Texture2D>("textures/ui/star.png", why);
        ASSERT_TRUE(star) << why;
        for (int i = 1; i <= 3; ++i) {
            const std::string path = "Canvas/WinScreen/Window/Stars/Star" + std::to_string(i);
            EXPECT_GT(shows(*winning, path, *star, colors::white), 0.8) << path << " is not lit";
            EXPECT_LT(shows(*winning, path, *star, dim_star_tint), 0.05) << path << " is dimmed";
        }
        drawn(*winning, "Canvas/Currency", dark);
        not_drawn(*winning, "Canvas/InGame/DoneButton", near(button_green));
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScreenshots, StoreAchievementsLeaderboardAndGiftScreensShowTheirContent) {
    ASSERT_EQ(play("set-key currency int 300\n"
                   "set-key CurrentLevel int 6\n"
                   "set-key InfiniteLevel int 5\n"
                   "wait-until state.screens.StartScreen == true within 5\n"
                   "wait 1\n"
                   "tap Canvas/StartScreen/StoreButton\n"
                   "tap Canvas/Store/Window/Pages/SeekerSkins/Tile1/BuyButton\n"
                   "wait 0.3\n"),
              "");
    const std::string skins = "Canvas/Store/Window/Pages/SeekerSkins/";
    const auto store = picture("store");
    ASSERT_TRUE(store);
    {
        SCOPED_TRACE("the store's seeker skins, the ranger bought");
        std::string why;
        const auto ranger =
            engine->assets().load<Texture2D>("textures/ui/store/seeker_ranger.png", why);
        ASSERT_TRUE(ranger) << why;
        EXPECT_GT(shows(*store, skins + "Tile1/Item", *ranger, colors::white), 0.8);
        drawn(*store, skins + "Tile1/PickedButton", near(button_green));
        drawn(*store, skins + "Tile2/BuyButton", near(buy_dark));
        not_drawn(*store, skins + "Tile1/BuyButton", near(buy_dark));
        drawn(*store, "Canvas/Store/Window/Close", near(close_grey));
        drawn(*store, "Canvas/Currency", dark);
    }

    ASSERT_EQ(play("tap Canvas/Store/Window/Tabs/Tab3\nwait 0.3\n"), "");
    const std::string looks = "Canvas/Store/Window/Pages/Characters/";
    const auto characters = picture("characters");
    ASSERT_TRUE(characters);
    {
        SCOPED_TRACE("the character list at 5 levels: bean picked, slim owned, chunky locked");
        drawn(*characters, looks + "Tile0/PickedButton", near(button_green));
        drawn(*characters, looks + "Tile1/BuyButton",
              near(colors::white));  // "TAP TO USE" on white
        drawn(*characters, looks + "Tile2/BuyButton", near(close_grey));
        not_drawn(*characters, skins + "Tile2/BuyButton", near(buy_dark));
    }

    ASSERT_EQ(play("tap Canvas/Store/Window/Close\n"
                   "tap Canvas/StartScreen/Trophy\n"
                   "wait 0.3\n"),
              "");
    const auto achievements = picture("achievements");
    ASSERT_TRUE(achievements);
    {
        SCOPED_TRACE("the achievements list");
        drawn(*achievements, "Canvas/Achievements/Window/Viewport", near(row_light));
        drawn(*achievements, "Canvas/Achievements/Window/Close", near(close_grey));
    }

    ASSERT_EQ(play("tap Canvas/Achievements/Window/Close\n"
                   "dev-keys on\n"
                   "tap Canvas/StartScreen/StartButtons/HideButton\n"
                   "key return\n"
                   "wait-until state.screens.WinScreen == true within 3\n"
                   "wait 3.2  # the decline control shows after 3 s\n"),
              "");
    const auto board = picture("leaderboard");
    ASSERT_TRUE(board);
    {
        SCOPED_TRACE("the winning screen's leaderboard");
        drawn(*board, "Canvas/WinScreen/Leaderboard", dark);
        drawn(*board, "Canvas/WinScreen/Window/NoThanks", near(close_grey));
    }

    ASSERT_EQ(play("tap Canvas/WinScreen/Window/NoThanks\nwait 1\n"), "");
    const auto gift = picture("gift");
    ASSERT_TRUE(gift);
    {
        SCOPED_TRACE("the gift screen, a quarter filled");
        drawn(*gift, "Canvas/GiftScreen/Window/Next", near(button_green));
        not_drawn(*gift, "Canvas/WinScreen/Window/NoThanks", near(close_grey));
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScreenshots, TheReviewDialogAndATestAdCoverTheStartScreensPoster) {
    const std::string poster = "Canvas/StartScreen/CrossPromo/Video";
    ASSERT_EQ(play("wait-until state.screens.StartScreen == true within 5\n"
                   "wait 1\n"),
              "");
    const auto start = picture("poster");
    ASSERT_TRUE(start);
    const double lit = brightness(*start, poster);

    LocalReview& review = *engine->system<ExternalServices>()->local_review();
    review.launch_review_flow({});
    ASSERT_EQ(play("wait 0.2\n"), "");
    const auto dialog = picture("review_over_poster");
    ASSERT_TRUE(dialog);
    EXPECT_LT(brightness(*dialog, poster), lit * 0.5) << "the dialog's backdrop dims the poster";
    drawn(*dialog, std::string(LocalReview::dialog_name) + "/Window/NotNow", near(close_grey));

    auto ad = std::make_unique<TestAdOverlay>(*engine, "Interstitial", [] {});
    ASSERT_EQ(play("wait 0.2\n"), "");
    const auto covered = picture("interstitial_over_review");
    ASSERT_TRUE(covered);
    drawn(*covered, poster, near(test_ad_backdrop));
    drawn(*covered, std::string(LocalReview::dialog_name) + "/Window/NotNow",
          near(test_ad_backdrop));
    ad.reset();
    EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace bi::test
