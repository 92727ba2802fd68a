/*
 * Checks how Mask assembles the three masks used for judging: the single-colour mask from the
 * level, the checker mask from the character, and a double-colour mask built by recolouring the
 * character's template with the level's primary colour. GetMasks picks the template by character
 * and object type, and keeps the newest built mask in Mask.t. Much of the rest concerns ownership:
 * a built texture may be reused when nobody else holds it and its content still fits the request,
 * but never while a caller has it. The last tests call BuildDoubleColorMask directly to compare
 * its parallel and serial paths and its reuse of a passed texture.
 */
#include "HidingFixture.h"

namespace hiding::test {
namespace {

using bi::Color;

class MaskTest : public HidingTest {
public:
    void SetUp() override { build_level(); }
    Color at(const std::shared_ptr<bi::Texture2D>& t, int x, int y) const {
        return t->get_pixel(x, y);
    }
};

TEST_F(MaskTest, OnlyExactlyOpaqueRedTakesThePrimaryColourAlphaIncluded) {
    // A reference, so the pixels written below land in the template that GetMasks reads.
    auto& entry = mask->objectData[1].maskData[int(ObjectType::Toilet)];
    struct Case {
        Color authored;
        bool recoloured;
    };
    // The near misses differ from opaque red in one channel. 1 / 255.f is a single byte step, and
    // 0.99f alpha is stored as 252, so a comparison with any tolerance would recolour them
    // wrongly.
    const Case cases[] = {{{1, 0, 0, 1}, true},
                          {{1, 0, 0, 0.99f}, false},
                          {{0.99f, 0, 0, 1}, false},
                          {{1, 1 / 255.f, 0, 1}, false},
                          {{1, 0, 1 / 255.f, 1}, false},
                          {{0, 0, 0, 0}, false},
                          {{0.3f, 0.7f, 0.1f, 0.5f}, false}};
    for (int i = 0; i < int(std::size(cases)); ++i)
        entry.doubleColor->set_pixel(i, 200, cases[i].authored);
    // The alpha of 0.2 shows that the primary colour replaces all four channels. In bytes the
    // colour is 63.75, 127.5, 191.25 and 51, rounded to 64, 128, 191 and 51.
    level[1]->colors[1] = {0.25f, 0.5f, 0.75f, 0.2f};

    const MaskModel masks = mask->GetMasks(ObjectType::Toilet, 1);
    ASSERT_TRUE(masks.doubleColorMask);
    const bi::Texture2D& built = *masks.doubleColorMask;
    EXPECT_EQ(built.width(), 256);
    EXPECT_EQ(built.height(), 256);
    EXPECT_EQ(built.format(), bi::TextureFormat::ARGB32);
    EXPECT_FALSE(built.mipmaps());
    const Color expected_primary = Color{64, 128, 191, 51} / 255.f;  // the primary colour in bytes
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Pixels left alone are compared with what the template stored, not with the authored
        // floats, since 0.3 and the like are rounded to bytes when set.
        const Color want =
            cases[i].recoloured ? expected_primary : entry.doubleColor->get_pixel(i, 200);
        EXPECT_EQ(built.get_pixel(i, 200), want) << "case " << i;
    }
    // The rest of the template: its red quarter recoloured, the other pixels as authored.
    EXPECT_EQ(built.get_pixel(10, 10), expected_primary);
    EXPECT_EQ(built.get_pixel(200, 10), entry.doubleColor->get_pixel(200, 10));
    EXPECT_EQ(masks.singleColorMask, level[1]->singleColorMask);
    EXPECT_EQ(masks.checkerMask, mask->objectData[1].maskChecker);
}

TEST_F(MaskTest, EachLevelGetsItsOwnPrimaryColour) {
    const MaskModel second = mask->GetMasks(ObjectType::Car, 0);
    EXPECT_EQ(mask->currentLevel.get(), level[1]);
    // Level numbers count from 1 while the level array counts from 0, so number 1 is level[0] and
    // the fixture's starting number 2 is level[1].
    levels->currentLevel = 1;
    const MaskModel first = mask->GetMasks(ObjectType::Car, 0);
    EXPECT_EQ(mask->currentLevel.get(), level[0]);
    EXPECT_EQ(first.singleColorMask, level[0]->singleColorMask);
    EXPECT_EQ(second.singleColorMask, level[1]->singleColorMask);
    // Texture pixels have been through bytes but the level colours are plain floats, so both sides
    // are rounded to whole byte values before comparing.
    const auto bytes = [](const Color& c) { return Color(glm::round(c * 255.f)); };
    EXPECT_EQ(bytes(first.doubleColorMask->get_pixel(0, 0)), bytes(level_colors[0][1]));
    EXPECT_EQ(bytes(second.doubleColorMask->get_pixel(0, 0)), bytes(level_colors[1][1]));
}

TEST_F(MaskTest, TemplatesBelongToTheCharacterAndTheCheckerMaskToTheCharacterAlone) {
    // Character 1's car template is all red; character 0's keeps its red quarter.
    mask->objectData[1].maskData[int(ObjectType::Car)].doubleColor->fill(bi::colors::red);
    // The stored pick is character 1, yet the request for character 0 below must still get
    // character 0's masks: the argument decides, not the store.
    store.set_int("isPickedAuto", 1);
    const MaskModel car1 = mask->GetMasks(ObjectType::Car, 1);
    const MaskModel bed1 = mask->GetMasks(ObjectType::Bed, 1);
    const MaskModel car0 = mask->GetMasks(ObjectType::Car, 0);
    EXPECT_EQ(car1.checkerMask, bed1.checkerMask);
    EXPECT_EQ(car1.checkerMask, mask->objectData[1].maskChecker);
    EXPECT_EQ(car0.checkerMask, mask->objectData[0].maskChecker);
    // Pixel (200, 200) lies outside the red quarter. Character 1's all-red template has it
    // recoloured, while character 0's keeps its authored colour.
    EXPECT_NE(car1.doubleColorMask->get_pixel(200, 200), car0.doubleColorMask->get_pixel(200, 200));
    EXPECT_EQ(car0.doubleColorMask->get_pixel(200, 200), level_colors[1][0]);
}

TEST_F(MaskTest, EveryRequestBuildsANewMaskAndEarlierOnesAreReleasedOrRecycled) {
    // A weak pointer watches the texture without owning it, so it does not change whether the mask
    // counts as held.
    std::weak_ptr<bi::Texture2D> first;
    {
        const MaskModel model = mask->GetMasks(ObjectType::Wall, 0);
        first = model.doubleColorMask;
        EXPECT_EQ(mask->t, model.doubleColorMask);
    }
    EXPECT_FALSE(first.expired()) << "the last mask stays in Mask.t";
    const MaskModel second = mask->GetMasks(ObjectType::Wall, 0);
    // Either outcome is allowed because Mask.t was the last owner once the inner scope ended.
    EXPECT_TRUE(first.expired() || first.lock() == second.doubleColorMask)
        << "no caller held it: released, or recycled as this request's mask";
    EXPECT_EQ(mask->t, second.doubleColorMask);
    const MaskModel third = mask->GetMasks(ObjectType::Wall, 0);
    // The caller still holds the second mask, so recycling it for the third request would change
    // pixels under that caller.
    EXPECT_NE(third.doubleColorMask, second.doubleColorMask);
    EXPECT_EQ(second.doubleColorMask.use_count(), 1) << "held by its caller only";
}

TEST_F(HidingTest, MasksMadeAheadOrLetGoOfComeBackOnlyForWhatTheyWereMadeFrom) {
    build_level([&] {
        make_spot("Spot1", {4, 0, 0}, Pattern::DoubleColor);
        make_spot("Spot2", {-4, 0, 0});
    });
    // This is a reference to the template's own pointer, so edits through it change what later
    // requests are built from.
    const std::shared_ptr<bi::Texture2D>& source =
        mask->objectData[0].maskData[int(ObjectType::Car)].doubleColor;
    // The pixel is made red so that it is certain to be recoloured, which makes the later change
    // to black visible in a comparison.
    source->set_pixel(3, 3, bi::colors::red);
    source->apply();
    // Builds the expected bytes directly, with no texture passed in for reuse. The argument is an
    // array index, so built(1) belongs to level number 2.
    const auto built = [&](int level_index) {
        return Mask::BuildDoubleColorMask(*source, level[level_index]->colors[1])->rgba();
    };
    const auto request = [&] {
        std::shared_ptr<bi::Texture2D> made = mask->GetMasks(ObjectType::Car, 0).doubleColorMask;
        // Mask.t would otherwise count as a second owner, and letting go of the returned pointer
        // would not free the texture for reuse.
        mask->t.reset();  // only the caller holds it
        return made;
    };
    mask->PrepareBotMasks();

    std::shared_ptr<bi::Texture2D> first = request();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgba(), built(1)) << "made ahead";
    // Kept as a bare address for comparison only; an owning pointer would stop the texture from
    // being handed out again.
    const bi::Texture2D* storage = first.get();
    first.reset();
    std::shared_ptr<bi::Texture2D> again = request();
    EXPECT_EQ(again.get(), storage) << "let go of, then handed out again";
    EXPECT_EQ(again->rgba(), built(1));

    again->set_pixel(3, 3, bi::colors::black);  // changed while out: not handed out again
    again->apply();
    again.reset();
    EXPECT_EQ(request()->rgba(), built(1));

    // A ready mask made from the old template is now stale and must not be returned, even though
    // level and character are unchanged.
    source->fill(bi::colors::red);  // the template changed
    source->apply();
    EXPECT_EQ(request()->rgba(), built(1));

    levels->currentLevel = 1;  // another level, another colour
    EXPECT_EQ(request()->rgba(), built(0));
    EXPECT_FALSE(logged(bi::LogLevel::error, "Mask"));
}

TEST_F(MaskTest, MissingOrBadAuthoredMasksGiveOneLineAndAnEmptyMask) {
    struct Case {
        const char* what;
        std::function<void(HidingWorld&)> damage;
        int character;
        const char* logged;
        bool single, double_color, checker;
    };
    // The flags show that the masks fail independently. An unknown character still gets the
    // level's single-colour mask, while without a level the checker mask remains, as it comes from
    // the character.
    const Case cases[] = {
        {"no entry for the character", [](HidingWorld&) {}, 7,
         "no objectData entry for character 7", true, false, false},
        {"no template for the object type",
         [](HidingWorld& t) {
             std::erase_if(t.mask->objectData[1].maskData,
                           [](const MaskData& m) { return m.objectType == ObjectType::Car; });
         },
         1, "character 1, object type Car: no template", true, false, true},
        {"a template without texture",
         [](HidingWorld& t) { t.mask->objectData[1].maskData[2].doubleColor.reset(); }, 1,
         "the template has no texture", true, false, true},
        {"a template of another size",
         [](HidingWorld& t) {
             t.mask->objectData[1].maskData[2].doubleColor = filled(bi::colors::red, 128, 256);
         },
         1, "the template is 128x256, not 256x256", true, false, true},
        {"no level in play", [](HidingWorld& t) { t.levels->currentLevel = 9; }, 1,
         "no level in play", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage from the previous case is undone and the log emptied, so an error line found
        // below belongs to the current case.
        mask->objectData = {character_masks(0), character_masks(1)};
        levels->currentLevel = 2;
        engine.log().clear();
        c.damage(*this);
        const MaskModel masks = mask->GetMasks(ObjectType::Car, c.character);
        EXPECT_TRUE(logged(bi::LogLevel::error, c.logged));
        EXPECT_EQ(bool(masks.singleColorMask), c.single);
        EXPECT_EQ(bool(masks.doubleColorMask), c.double_color);
        EXPECT_EQ(bool(masks.checkerMask), c.checker);
        EXPECT_FALSE(mask->t) << "the failed request left no mask behind";
    }
}

TEST(BuildDoubleColorMask, ParallelRecolouringMatchesTheSerialOne) {
    bi::Texture2D source(Mask::mask_size, Mask::mask_size);
    auto& bytes = source.rgba_mut();
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Every third pixel is opaque red; the rest have alpha 254. Where i % 7 is 0, as at pixel
        // 7 (i = 28), alpha is the sole difference from red.
        const bool red = (i / 4) % 3 == 0;
        const uint8_t v[4] = {255, uint8_t(red ? 0 : i % 7), 0, uint8_t(red ? 255 : 254)};
        std::copy(v, v + 4, bytes.begin() + long(i));
    }
    const Color primary{0.1f, 0.2f, 0.3f, 0.4f};
    // The threshold of 1 << 30 is far above the 65536 pixels of a mask, which keeps this reference
    // run serial.
    const auto serial = Mask::BuildDoubleColorMask(source, primary, nullptr, 1 << 30);
    for (int serial_below : {1, 1000, 4096, 65536}) {
        const auto parallel = Mask::BuildDoubleColorMask(source, primary, nullptr, serial_below);
        EXPECT_EQ(parallel->rgba(), serial->rgba()) << "serial below " << serial_below;
    }
    // The primary colour is 25.5, 51, 76.5 and 102 in bytes, and halves round up, giving 26, 51,
    // 77 and 102.
    EXPECT_EQ(serial->get_pixel(0, 0), Color(26, 51, 77, 102) / 255.f);
    EXPECT_EQ(serial->get_pixel(1, 0), source.get_pixel(1, 0));
}

TEST(BuildDoubleColorMask, AMaskSomeoneStillHoldsIsNeverRecolouredAgain) {
    bi::Texture2D source(Mask::mask_size, Mask::mask_size);
    source.fill({1, 0, 0, 1});
    const Color first{0, 1, 0, 1}, second{0, 0, 1, 1};
    auto held = Mask::BuildDoubleColorMask(source, first);
    // Passing a copy of the pointer leaves two owners, so a new texture has to be made.
    auto next = Mask::BuildDoubleColorMask(source, second, held);  // `held` keeps its copy
    EXPECT_NE(next, held);
    EXPECT_EQ(held->get_pixel(5, 5), first);
    bi::Texture2D* storage = next.get();
    // Moving the pointer hands over the sole ownership, which permits writing into the same
    // texture. It held the second colour, so finding the first one proves it was rebuilt from the
    // source.
    auto reused =
        Mask::BuildDoubleColorMask(source, first, std::move(next));  // nobody else held it
    EXPECT_EQ(reused.get(), storage);
    EXPECT_EQ(reused->get_pixel(5, 5), first);
}

}  // namespace
}  // namespace hiding::test
