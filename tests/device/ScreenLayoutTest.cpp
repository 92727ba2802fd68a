// Every screen of the game scene as shipped, laid out at a phone's portrait 540x960 and a
// landscape 1280x720 window with the fonts the window draws in: no text leaves its rectangle (the
// words wrap and shrink to fit), no shown text runs over a control it is not part of, and every
// shown control takes a tap at its middle rather than something on top of it. Controls and words
// lie on the screen (a list's rows where it shows them, scrolled to either end) and keep clear of
// the test banner's strip where the settings put it (a banner covers them and takes the taps that
// land on it).
// Runtime texts (the failing screen's causes, the warnings, the longest labels the game writes) are
// laid out in their labels too. Layout needs SDL_ttf only, no window.

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include <functional>
#include <string>
#include <vector>

#include "game/levelflow/FailScreenCause.h"
#include "game/levelflow/HiderWarning.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/TextCache.h"
#include "platform/external/TestBannerOverlay.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"
#include "services/VantrelSettings.h"
#include "tests/device/HeadlessGame.h"

namespace {

constexpr int game_scene = 1;

struct Window {
    glm::vec2 size;
    const char* name;
};

// A screen as the player meets it: what is shown (and hidden) over the scene's defaults.
struct Screen {
    const char* name;
    std::vector<const char*> shown;
    std::vector<const char*> hidden = {};
    const char* modal = nullptr;     // a window over the rest: only what lies in it is checked
    const char* scrolled = nullptr;  // a list scrolled to its end
    // Parts that lie whole on the screen, clear of one another and of the banner strip.
    std::vector<const char*> panels = {};
};

bool overlaps(const bi::Rect& a, const bi::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

const std::vector<Screen> screens = {
    {"start", {"Canvas/StartScreen", "Canvas/Currency"}},
    {"running", {"Canvas/InGame", "Canvas/InGame/Countdown", "Canvas/InGame/Warning"}},
    {"hidden",
     {"Canvas/InGame", "Canvas/InGame/Warning", "Canvas/InGame/UnhideButton",
      "Levels/Level1/TutorialCanvas/UnhideHand"}},
    {"painting",
     {"Canvas/InGame", "Canvas/InGame/PaintTools", "Canvas/InGame/PaintTools/Buckets/Bucket1",
      "Canvas/InGame/PaintTools/Buckets/Bucket2", "Canvas/InGame/PaintTools/Buckets/Bucket3",
      "Canvas/InGame/PaintTools/Buckets/Bucket4", "Canvas/InGame/DoneButton",
      "Levels/Level1/TutorialCanvas/PaintHand"},
     {"Canvas/InGame/Joystick", "Canvas/InGame/PaintTools/SprayButton"}},
    {"revive", {"Canvas/InGame", "Canvas/InGame/ReviveScreen"}, {}, "Canvas/InGame/ReviveScreen"},
    {"tutorial video", {"Canvas/TutorialVideo"}},
    {"goal tutorial", {"Canvas/GoalTutorial"}},
    {"winning",
     {"Canvas/WinScreen", "Canvas/Currency", "Canvas/WinScreen/Window/NoThanks",
      "Canvas/WinScreen/Leaderboard"},
     {},
     nullptr,
     nullptr,
     {"Canvas/WinScreen/Window", "Canvas/WinScreen/Leaderboard", "Canvas/Currency"}},
    {"failing", {"Canvas/FailScreen", "Canvas/Currency"}},
    {"seek mode offer", {"Canvas/SeekModePopup"}},
    {"achievements", {"Canvas/Achievements"}},
    {"achievements scrolled to the end",
     {"Canvas/Achievements"},
     {},
     nullptr,
     "Canvas/Achievements/Window/Viewport"},
    // The window round the pages (whose tiles the stores dress as they are bought) in view.
    {"store", {"Canvas/Store"}, {"Canvas/Store/Window/Pages"}},
    {"gift", {"Canvas/GiftScreen"}},
    {"settings", {"Canvas/Settings"}},
    {"toast over the start screen", {"Canvas/StartScreen", "Canvas/Toast"}},
};

class ScreenLayout : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        std::string why;
        engine = bi::test::make_headless_game(why);
        ASSERT_TRUE(engine) << why;
        // A level past the seek tutorial: the start screen holds every control it can show.
        bi::save_store(*engine).set_int("CurrentLevel", 6);
        bi::save_store(*engine).set_int("InfiniteLevel", 5);
        ASSERT_TRUE(engine->scenes().load_now(game_scene));
        engine->run_for(0.1f, 1 / 60.f);
        engine->system<bi::UiSystem>()->set_screen_size(GetParam().size);
        ASSERT_TRUE(fonts.ready());
        for (bi::Canvas* canvas : screen_canvases()) remember_defaults(canvas->transform());
        const Orvella::VantrelSettings* settings = Orvella::VantrelSettings::Instance();
        ASSERT_NE(settings, nullptr);
        banner = std::make_unique<bi::TestBannerOverlay>(
            *engine, bi::BannerPosition(settings->adSettings.bannerPosition));
    }

    bi::GameObject& object(std::string_view path) {
        bi::GameObject* found = engine->scene().object_at(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }

    std::vector<bi::Canvas*> screen_canvases() const {
        std::vector<bi::Canvas*> out;
        for (bi::GameObject* root : engine->scene().roots())
            for (bi::Canvas* canvas : root->get_components_in_children<bi::Canvas>(true))
                if (!canvas->world_space()) out.push_back(canvas);
        return out;
    }

    // Where the label's words land, and whether they fit, with `text` in it.
    std::string misfit(const bi::Text& label, const std::string& text) {
        const bi::UiPlacement at = bi::RectTransform::placement_of(label.game_object());
        if (at.scale.y <= 0) return "";  // scaled away (a pop-up between its shows): nothing drawn
        const bi::TextLayout layout =
            bi::layout_text(label, text, at.rect.size(), at.scale.y, fonts);
        if (layout.fits) return "";
        return label.game_object().path() + ": \"" + text + "\" needs " +
               std::to_string(int(layout.extent.x)) + "x" + std::to_string(int(layout.extent.y)) +
               " px at size " + std::to_string(layout.size) + ", has " +
               std::to_string(int(at.rect.size().x)) + "x" + std::to_string(int(at.rect.size().y)) +
               "\n";
    }

    // Shows only what `screen` shows over the scene's defaults: its objects and the objects above
    // them, with the banner over all.
    void show(const Screen& screen) {
        for (auto [o, active] : defaults) o->set_active(active);
        for (bi::Canvas* canvas : screen_canvases())
            if (&canvas->transform() != banner->strip()->transform().parent())
                for (bi::Transform* child : canvas->transform().children())
                    child->game_object().set_active(false);
        for (const char* path : screen.shown)
            for (bi::Transform* t = &object(path).transform(); t; t = t->parent())
                t->game_object().set_active(true);
        for (const char* path : screen.hidden) object(path).set_active(false);
        engine->run_for(1 / 60.f, 1 / 60.f);
        if (screen.scrolled) {
            auto* list = object(screen.scrolled).get_component<bi::ScrollRect>();
            list->set_offset(list->max_offset());
            ASSERT_GT(list->offset(), 0) << screen.name << ": nothing to scroll";
            engine->run_for(1 / 60.f, 1 / 60.f);
        }
    }
    void remember_defaults(bi::Transform& t) {
        defaults.emplace_back(&t.game_object(), t.game_object().active_self());
        for (bi::Transform* child : t.children()) remember_defaults(*child);
    }

    bi::Log log{false};
    bi::TextCache fonts{BLENDIN_FONTS, log};
    std::unique_ptr<bi::Engine> engine;
    std::unique_ptr<bi::TestBannerOverlay> banner;
    std::vector<std::pair<bi::GameObject*, bool>> defaults;
};

TEST_P(ScreenLayout, EveryTextFitsItsRectangle) {
    std::string problems;
    for (bi::Canvas* canvas : screen_canvases())
        for (const bi::Text* label :
             canvas->game_object().get_components_in_children<bi::Text>(true))
            if (!label->text.empty()) problems += misfit(*label, label->text);
    // What the game writes into labels as it runs, the longest of each kind.
    const auto& cause = *object("Canvas/FailScreen").get_component<FailScreenCause>();
    for (const std::string* line : {&cause.caughtTitle, &cause.timeUpTitle, &cause.seekTimeUpTitle})
        problems += misfit(*cause.title, *line);
    for (const std::string* line : {&cause.caughtText, &cause.timeUpText, &cause.seekTimeUpText})
        problems += misfit(*cause.text, *line);
    const auto& warning = *object("Canvas/InGame").get_component<HiderWarning>();
    for (const std::string* line :
         {&warning.seekerCloseText, &warning.exposedText, &warning.caughtText})
        problems += misfit(*warning.label, *line);
    const auto& message = *object("Canvas/WinScreen/Window/Message").get_component<bi::Text>();
    for (const char* line :
         {"You fooled the seeker 10 times!", "The seeker caught you, but your stars are kept!",
          "You caught 5 hiders!", "You have collected 100 coins", "You covered maximum area!"})
        problems += misfit(message, line);
    for (const char* path : {"Canvas/StartScreen/LevelLabel", "Canvas/InGame/LevelLabel"})
        for (const char* line : {"Hide Tutorial", "Seek Tutorial", "Level 100"})
            problems += misfit(*object(path).get_component<bi::Text>(), line);
    problems += misfit(*object("Canvas/InGame/PaintTools/Hint").get_component<bi::Text>(),
                       "Blend in with the same colors");
    EXPECT_EQ(problems, "") << GetParam().name;
}

TEST_P(ScreenLayout, EveryShownControlTakesATapAndNoTextRunsOverOne) {
    auto* ui = engine->system<bi::UiSystem>();
    std::string problems;
    for (const Screen& screen : screens) {
        show(screen);
        std::vector<const bi::GameObject*> controls;
        for (bi::Canvas* canvas : ui->canvases()) {
            for (const bi::Button* b :
                 canvas->game_object().get_components_in_children<bi::Button>())
                controls.push_back(&b->game_object());
            for (const bi::FixedJoystick* j :
                 canvas->game_object().get_components_in_children<bi::FixedJoystick>())
                controls.push_back(&j->game_object());
        }
        const auto outside_modal = [&](const bi::GameObject& o) {
            return screen.modal && !o.transform().is_child_of(object(screen.modal).transform());
        };
        std::erase_if(controls, [&](const bi::GameObject* c) { return outside_modal(*c); });
        const bi::Rect strip = bi::RectTransform::placement_of(*banner->strip()).rect;
        const bi::Rect on_screen{{0, 0}, GetParam().size};
        const auto leaves_screen = [&](const bi::Rect& r) {
            return on_screen.intersection(r) != r;
        };
        const auto under_strip = [&](const bi::Rect& r) { return overlaps(r, strip); };
        // What a list has scrolled out of view is neither seen nor tapped.
        std::erase_if(controls, [](const bi::GameObject* c) {
            return bi::ScrollRect::visible_rect_of(*c).empty();
        });
        for (const bi::GameObject* control : controls) {
            const bi::Rect rect = bi::ScrollRect::visible_rect_of(*control);
            if (leaves_screen(rect))
                problems +=
                    std::string(screen.name) + ": " + control->path() + " leaves the screen\n";
            if (under_strip(rect))
                problems += std::string(screen.name) + ": " + control->path() +
                            " lies under the banner strip\n";
            const bi::Graphic* top = ui->raycast(rect.center());
            const bool takes =
                top && (&top->game_object() == control ||
                        top->game_object().transform().is_child_of(control->transform()));
            if (!takes)
                problems += std::string(screen.name) + ": " + control->path() + " is under " +
                            (top ? top->game_object().path() : std::string("nothing")) + "\n";
        }
        for (size_t i = 0; i < screen.panels.size(); ++i) {
            const bi::Rect panel = bi::RectTransform::placement_of(object(screen.panels[i])).rect;
            const std::string name = std::string(screen.name) + ": " + screen.panels[i];
            if (leaves_screen(panel)) problems += name + " runs off the screen\n";
            if (under_strip(panel)) problems += name + " lies under the banner strip\n";
            for (size_t j = i + 1; j < screen.panels.size(); ++j)
                if (overlaps(panel, bi::RectTransform::placement_of(object(screen.panels[j])).rect))
                    problems += name + " overlaps " + screen.panels[j] + "\n";
        }
        // The longest level label the game writes, where it stands among the controls.
        for (const char* path : {"Canvas/StartScreen/LevelLabel", "Canvas/InGame/LevelLabel"})
            object(path).get_component<bi::Text>()->text = "Seek Tutorial";
        for (bi::Canvas* canvas : ui->canvases())
            for (const bi::Text* label :
                 canvas->game_object().get_components_in_children<bi::Text>()) {
                if (label->text.empty()) continue;
                const bi::UiPlacement at = bi::RectTransform::placement_of(label->game_object());
                if (outside_modal(label->game_object())) continue;
                const bi::TextLayout layout =
                    bi::layout_text(*label, at.rect.size(), at.scale.y, fonts);
                // The words' own box, centred as most labels are: close enough to find overlaps.
                const glm::vec2 half = glm::min(layout.extent, at.rect.size()) * 0.5f;
                const bi::Rect words =
                    bi::Rect{at.rect.center() - half, at.rect.center() + half}.intersection(
                        bi::ScrollRect::visible_rect_of(label->game_object()));
                if (words.empty()) continue;
                if (leaves_screen(words))
                    problems += std::string(screen.name) + ": the text of " +
                                label->game_object().path() + " leaves the screen\n";
                if (!label->game_object().transform().is_child_of(
                        *banner->strip()->transform().parent()) &&
                    under_strip(words))
                    problems += std::string(screen.name) + ": the text of " +
                                label->game_object().path() + " lies under the banner strip\n";
                for (const bi::GameObject* control : controls) {
                    if (label->game_object().transform().is_child_of(control->transform()) ||
                        &label->game_object() == control)
                        continue;
                    const bi::Rect c = bi::RectTransform::placement_of(*control).rect;
                    if (overlaps(words, c))
                        problems += std::string(screen.name) + ": the text of " +
                                    label->game_object().path() + " runs over " + control->path() +
                                    "\n";
                }
            }
    }
    EXPECT_EQ(problems, "") << GetParam().name;
}

// The seeker's arrow at the edge of the painting screen, whichever way the seeker is: drawn clear
// of the buckets, done, the picture to match, the hint and the match meter.
TEST_P(ScreenLayout, TheEdgeArrowKeepsClearOfThePaintingControls) {
    auto* ui = engine->system<bi::UiSystem>();
    auto* world = engine->system<bi::RenderWorld>();
    world->set_screen_size(GetParam().size);
    const bi::Camera* camera = world->main_camera();
    ASSERT_TRUE(camera);
    show(*std::find_if(screens.begin(), screens.end(),
                       [](const Screen& s) { return std::string(s.name) == "painting"; }));
    const float size = bi::OffScreenIndicatorTarget::drawn_size(GetParam().size);
    const glm::vec2 centre = GetParam().size * 0.5f;
    std::string problems;
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const float a = glm::radians(float(degrees));
        const glm::vec2 far = centre + glm::vec2(std::cos(a), std::sin(a)) * 4.f * centre.y;
        const bi::ScreenIndicator indicator =
            ui->keep_clear(bi::OffScreenIndicatorTarget::locate(
                               *camera, camera->screen_to_world_point({far.x, far.y, 10}), size),
                           size);
        // The icon and the arrow lie within `size` of the indicator's position.
        const bi::Rect arrow{indicator.edge_position - size, indicator.edge_position + size};
        for (const char* path :
             {"Canvas/InGame/PaintTools/Buckets/Bucket1",
              "Canvas/InGame/PaintTools/Buckets/Bucket2",
              "Canvas/InGame/PaintTools/Buckets/Bucket3",
              "Canvas/InGame/PaintTools/Buckets/Bucket4", "Canvas/InGame/DoneButton",
              "Canvas/InGame/PaintTools/Target", "Canvas/InGame/PaintTools/HintBack",
              "Canvas/InGame/PaintTools/MatchMeter"}) {
            const bi::Rect c = bi::RectTransform::placement_of(object(path)).rect;
            if (overlaps(arrow, c))
                problems += "at " + std::to_string(degrees) + " degrees the arrow sits on " +
                            std::string(path) + "\n";
        }
    }
    EXPECT_EQ(problems, "") << GetParam().name;
}

// After an interstitial the audio logo shows over its slot for a few seconds: over the final
// screens, or the start screen for a player who has moved on. None of their controls or words lies
// under it.
TEST_P(ScreenLayout, TheAudioLogoSlotIsClearOfTheScreensItShowsOver) {
    auto* ui = engine->system<bi::UiSystem>();
    const bi::Rect slot = bi::RectTransform::placement_of(object("Canvas/AudioLogoSlot")).rect;
    const auto on_slot = [&](const bi::Rect& r) { return overlaps(r, slot); };
    std::string problems;
    for (const Screen& screen : screens) {
        const std::string name = screen.name;
        if (name != "start" && name != "winning" && name != "failing") continue;
        show(screen);
        for (bi::Canvas* canvas : ui->canvases()) {
            for (const bi::Button* b :
                 canvas->game_object().get_components_in_children<bi::Button>())
                if (on_slot(bi::RectTransform::placement_of(b->game_object()).rect))
                    problems += name + ": " + b->game_object().path() + "\n";
            for (const bi::Text* label :
                 canvas->game_object().get_components_in_children<bi::Text>()) {
                if (label->text.empty()) continue;
                const bi::UiPlacement at = bi::RectTransform::placement_of(label->game_object());
                const bi::TextLayout layout =
                    bi::layout_text(*label, at.rect.size(), at.scale.y, fonts);
                const glm::vec2 half = glm::min(layout.extent, at.rect.size()) * 0.5f;
                if (on_slot({at.rect.center() - half, at.rect.center() + half}))
                    problems += name + ": the text of " + label->game_object().path() + "\n";
            }
        }
    }
    EXPECT_EQ(problems, "") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout,
                         ::testing::Values(Window{{540, 960}, "portrait 540x960"},
                                           Window{{1280, 720}, "landscape 1280x720"}),
                         [](const auto& info) {
                             return info.index == 0 ? "Portrait" : "Landscape";
                         });

}  // namespace
