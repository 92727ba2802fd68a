// The interface as drawn from the canvases' draw lists, and the pointer reaching what is drawn.

#include <SDL.h>

#include "platform/audio/VideoPlayer.h"
#include "platform/device/TextCache.h"
#include "platform/device/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Text.h"
#include "tests/device/DeviceFixture.h"

namespace bi::test {
namespace {

// Builds small interface scenes on the fixture's canvas, draws them with render() and judges the
// result by its pixels: count() tallies those in a rectangle that pass a test and pixel() samples
// one. Expected areas are taken from screen_rect() after a render, and a change to an element
// needs another render() before its pixels are read. Pointer tests hand SDL events to
// events().handle() and then run a frame before looking at the outcome. Screen positions here have
// y up while SDL's mouse has y down, so each event's y is flipped.
class InterfaceRender : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        camera();  // the world behind shows the plain clear colour
    }
    // All three channels must be low, so a half-covered glyph edge over white (about 0.5 grey) is
    // not counted, and neither is a saturated colour such as pure red.
    static bool dark(const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; }
};

TEST_F(InterfaceRender, ATextLabelDrawsDarkPixelsWhereItStands) {
    element<Image>("Panel", {540, 960}, {1080, 1920});  // white behind the text
    Text& label = element<Text>("Label", {540, 1200}, {800, 200});
    label.text = "Blend In";
    label.font_size = 120;
    label.color = colors::black;
    label.alignment = TextAlignment::middle_center;
    render();
    const Rect r = label.screen_rect();
    EXPECT_GT(count(r, dark), 300) << "glyphs inside the label's rect";
    // With y up, the strip from 0 to r.min.y is what lies under the label. The 2 pixel gap keeps
    // rounding at the rectangle's edge from failing the check.
    EXPECT_EQ(count({{0, 0}, {float(size.x), r.min.y - 2}}, dark), 0) << "nothing below it";
    EXPECT_EQ(count({{0, r.max.y + 2}, glm::vec2(size)}, dark), 0) << "nothing above it";
    // Bold is wider: more ink.
    const int regular = count(r, dark);
    // The regular count is taken before this, over the same rectangle r, so the two counts differ
    // by the weight of the glyphs alone.
    label.bold = true;
    render();
    EXPECT_GT(count(r, dark), regular);
}

// Pure arithmetic, so it needs no device fixture. The rectangle is 200x100 with its lower left at
// (100, 100) and y up: upper left gives y = 200 - 20 = 180, the middle gives 100 + (200 - 50) / 2
// = 175 and 100 + (100 - 20) / 2 = 140, and lower right gives x = 300 - 50 = 250.
TEST(TextPlacement, AlignmentPlacesTheTextInItsRect) {
    const Rect r{{100, 100}, {300, 200}};
    const glm::vec2 text{50, 20};
    struct Case {
        TextAlignment alignment;
        glm::vec2 min;
    } cases[] = {
        {TextAlignment::upper_left, {100, 180}},
        {TextAlignment::middle_center, {175, 140}},
        {TextAlignment::lower_right, {250, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiPainter::place_text(r, text, int(c.alignment)).min, c.min) << int(c.alignment);
}

struct FillCase {
    const char* what;
    FillMethod method;
    // Its meaning depends on the method: 0 and 1 are left and right for horizontal, bottom and top
    // for vertical, while the radial cases use 0 for the bottom and 2 for the top.
    int origin;
    bool clockwise;
    // y is up here too, so {{0, 0}, {1, 0.5f}} is the lower half.
    Rect covered;  // as fractions of the image's rect
};

class FilledImage : public InterfaceRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, HalfFilledCoversHalfItsRectangle) {
    const FillCase& c = GetParam();
    Image& image = element<Image>("Bar", {540, 960}, {800, 800});
    image.color = colors::red;
    image.type = ImageType::filled;
    image.fill_method = c.method;
    image.fill_origin = c.origin;
    image.fill_clockwise = c.clockwise;
    image.set_fill_amount(0.5f);
    render();
    const Rect r = image.screen_rect();
    const auto at = [&](glm::vec2 f) { return r.min + f * r.size(); };
    const auto red = [](const Color& p) { return DeviceTest::near(p, colors::red); };
    const Rect in{at(c.covered.min), at(c.covered.max)};
    const int area = int(in.size().x * in.size().y);
    // The two checks work together: this one fails if the wrong half is filled, the next if the
    // fill spills past its half. For a half of 400x800 pixels, 320000 in all, more than 313600
    // must be red inside it, and the whole image must hold 320000 give or take 9600.
    EXPECT_GT(count(in, red), area * 98 / 100) << c.what << ": the filled half";
    EXPECT_NEAR(count(r, red), area, area * 3 / 100) << c.what << ": and nothing more";
}

// Half of a radial fill sweeps 180 degrees, so starting at the bottom or top it also covers a
// plain rectangle: clockwise from the bottom runs up the left side, clockwise from the top runs
// down the right.
INSTANTIATE_TEST_SUITE_P(
    Methods, FilledImage,
    ::testing::Values(
        FillCase{"horizontal from the left", FillMethod::horizontal, 0, true, {{0, 0}, {0.5f, 1}}},
        FillCase{"horizontal from the right", FillMethod::horizontal, 1, true, {{0.5f, 0}, {1, 1}}},
        FillCase{"vertical from the bottom", FillMethod::vertical, 0, true, {{0, 0}, {1, 0.5f}}},
        FillCase{"vertical from the top", FillMethod::vertical, 1, true, {{0, 0.5f}, {1, 1}}},
        FillCase{"radial from the bottom, clockwise",
                 FillMethod::radial360,
                 0,
                 true,
                 {{0, 0}, {0.5f, 1}}},
        FillCase{"radial from the bottom, anticlockwise",
                 FillMethod::radial360,
                 0,
                 false,
                 {{0.5f, 0}, {1, 1}}},
        FillCase{"radial from the top, clockwise",
                 FillMethod::radial360,
                 2,
                 true,
                 {{0.5f, 0}, {1, 1}}}));

TEST_F(InterfaceRender, SpritesGroupAlphaAndHierarchyOrder) {
    auto sprite = std::make_shared<Texture2D>(2, 1);
    sprite->set_pixel(0, 0, colors::green);
    sprite->set_pixel(1, 0, colors::blue);
    sprite->apply();
    Image& picture = element<Image>("Picture", {540, 1600}, {800, 200});
    picture.sprite = sprite;
    Image& back = element<Image>("Back", {540, 800}, {800, 800});
    back.color = colors::blue;
    Image& front = element<Image>("Front", {540, 800}, {200, 200});  // a later sibling: on top
    front.color = colors::red;
    render();
    const Rect p = picture.screen_rect();
    // Sampled at a tenth and nine tenths of the width, well away from the middle, where the two
    // stretched texels may blend.
    EXPECT_TRUE(near(pixel(p.min + p.size() * glm::vec2(0.1f, 0.5f)), colors::green, 0.05f))
        << "the sprite's left";
    EXPECT_TRUE(near(pixel(p.min + p.size() * glm::vec2(0.9f, 0.5f)), colors::blue, 0.05f))
        << "the sprite's right";
    const glm::vec2 middle = back.screen_rect().center();
    EXPECT_TRUE(near(pixel(middle), colors::red));

    front.game_object().add_component<CanvasGroup>().alpha = 0.5f;
    render();
    // Red at 0.5 over opaque blue: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0, 0.5).
    EXPECT_TRUE(near(pixel(middle), {0.5f, 0, 0.5f, 1}, 0.03f))
        << "half the group's alpha over the blue";
    back.game_object().transform().set_sibling_index(2);  // now last: over the front
    render();
    EXPECT_TRUE(near(pixel(middle), colors::blue));
}

TEST_F(InterfaceRender, AClickAtTheButtonsDrawnPlaceReachesItsListener) {
    Image& play = element<Image>("Play", {300, 1500}, {400, 160});
    play.color = colors::green;
    Button& button = play.game_object().add_component<Button>();
    int clicks = 0;
    button.on_click.add(this, 0, [&] { ++clicks; });
    render();
    // Where green was drawn, in window coordinates (y down).
    Rect drawn{glm::vec2(size), {0, 0}};
    // The box starts inside out, with min at the window's size and max at 0, so the first green
    // pixel sets both corners, and finding none leaves min above max for the assertion below to
    // catch. max is exclusive, hence the + 1.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (near(pixel(x, y), colors::green)) {
                drawn.min = glm::min(drawn.min, glm::vec2(x, y));
                drawn.max = glm::max(drawn.max, glm::vec2(x + 1, y + 1));
            }
    ASSERT_LT(drawn.min.x, drawn.max.x);
    // Press and release each get a frame of their own. The flip maps the bottom row, y 0, to SDL's
    // last row, size.y - 1.
    const auto click_at = [&](glm::vec2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(screen.x);
        e.button.y = size.y - 1 - int(screen.y);
        events().handle(e);
        engine.step(1.f / 60);
        e.type = SDL_MOUSEBUTTONUP;
        events().handle(e);
        engine.step(1.f / 60);
    };
    click_at(drawn.center());
    EXPECT_EQ(clicks, 1);
    click_at(drawn.min + 1.f);  // the drawn corner pixels are on the button too
    click_at(drawn.max - 1.f);
    EXPECT_EQ(clicks, 3);
    click_at({drawn.max.x + 2, drawn.center().y});
    click_at({drawn.center().x, drawn.min.y - 2});
    EXPECT_EQ(clicks, 3) << "just outside what was drawn";
}

TEST_F(InterfaceRender, TheJoystickIsDrawnAndFollowsADrag) {
    Image& base = element<Image>("Joystick", {540, 400}, {400, 400});
    base.color = {0.5f, 0.5f, 0.5f, 1};
    Image& handle = element<Image>("Handle", {0, 0}, {100, 100}, &base.game_object());
    handle.color = colors::red;
    RectTransform& handle_rect = *handle.game_object().get_component<RectTransform>();
    handle_rect.anchor_min =
        handle_rect.anchor_max = {0.5f, 0.5f};  // the joystick moves it from the centre
    FixedJoystick& stick = base.game_object().add_component<FixedJoystick>();
    stick.handle = &handle_rect;
    render();
    const Rect r = base.screen_rect();
    EXPECT_TRUE(near(pixel(r.center()), colors::red)) << "the handle rests at the centre";
    // Three pixels in from the corner is clear of the handle, which spans only the middle quarter
    // of each side.
    EXPECT_TRUE(near(pixel(r.min + 3.f), base.color)) << "on the background";

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(r.center().x);
    e.button.y = size.y - 1 - int(r.center().y);
    events().handle(e);
    engine.step(1.f / 60);
    // SDL_Event is a union, so the button's fields are cleared before the motion's are set. No
    // release is sent: the drag is still held when the stick is read.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(r.max.x) + 20;  // past the rim
    e.motion.y = size.y - 1 - int(r.center().y);
    events().handle(e);
    render();
    EXPECT_NEAR(stick.horizontal(), 1, 1e-3f);
    // Looser than the horizontal check because the mouse position is cut to whole pixels and may
    // sit slightly off the true centre.
    EXPECT_NEAR(stick.vertical(), 0, 0.02f);
    EXPECT_TRUE(near(pixel(r.max.x - 3, r.center().y), colors::red))
        << "the handle drawn at the rim";
    EXPECT_TRUE(near(pixel(r.center()), base.color));
}

TEST_F(InterfaceRender, APlayingVideoShowsAPlaceholderInItsRect) {
    GameObject& o = ui_object("Intro", &canvas());
    auto& r = o.add_component<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the rectangle over the whole canvas,
    // so the window's centre lies in it.
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {0, 0};
    VideoPlayer& video = o.add_component<VideoPlayer>();
    video.clip = "fonts/LICENSE";  // any file under content/: there is no decoder
    video.play();
    render();
    const Color c = pixel(glm::vec2(size) * 0.5f);
    EXPECT_LT(c.r, 0.15f);
    EXPECT_GT(count({{0, 0}, glm::vec2(size)}, [](const Color& p) { return p.r > 0.6f; }), 20)
        << "its label";
    video.stop();
    render();
    EXPECT_TRUE(near(pixel(glm::vec2(size) * 0.5f), background));
}

TEST_F(InterfaceRender, OverlayLinesDrawInTheTopLeftCorner) {
    renderer().set_overlay({"60 fps"});
    render();
    const auto light = [](const Color& p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; };
    // y is up, so the top 40 rows start at size.y - 40. The next check begins 60 rows down,
    // leaving a band of 20 where stray pixels are not judged.
    EXPECT_GT(count({{0, size.y - 40.f}, {100, float(size.y)}}, light), 10);
    EXPECT_EQ(count({{0, 0}, {float(size.x), size.y - 60.f}}, light), 0);
}

TEST_F(InterfaceRender, StringsNotDrawnForAWhileAreFreed) {
    Text& label = element<Text>("Clock", {540, 960}, {600, 200});
    label.text = "0:10";
    render();
    label.text = "0:09";
    render();
    // One label, but each different string it has shown holds its own entry until it goes unused
    // for long enough.
    EXPECT_EQ(renderer().text().size(), 2u);
    // The <= makes keep_frames + 1 draws, one more than the limit. Each uses "0:09" again, so only
    // "0:10" ages out.
    for (uint64_t i = 0; i <= TextCache::keep_frames; ++i) draw();
    EXPECT_EQ(renderer().text().size(), 1u) << "only the string still shown";
}

}  // namespace
}  // namespace bi::test
