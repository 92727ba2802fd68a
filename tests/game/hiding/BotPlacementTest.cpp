/*
 * Checks which mask a bot wears after a spot places it, whether it then counts as hiding, and
 * which spots the holder hands out. BotWorld builds a level with one spot of each pattern and one
 * bot. Its place method foresees the spot's random draw on a copy of the generator, then does the
 * real placement, so a test can compare the outcome with the draw. Worn masks are recognised by
 * texture identity or by two sampled pixels. The holder tests leave masks aside and change the
 * spots' flags or active state.
 */
#include <set>
#include "HidingFixture.h"

#include "game/hiding/Hider_Bot.h"

namespace hiding::test {
namespace {

// A single-colour and a double-colour spot, and a computer-controlled hider to place in them.
struct BotWorld : HidingWorld {
    HidingSpot* single = nullptr;
    HidingSpot* doubled = nullptr;
    Hider_Bot* bot = nullptr;

    BotWorld() {
        build_level([&] {
            single = &make_spot("Single", {0, 0, 10});
            doubled = &make_spot("Double", {20, 0, 10}, Pattern::DoubleColor);
            bi::GameObject& o = object("Bot", &roster->game_object());
            o.set_tag("Player");
            bot = &o.add_component<Hider_Bot>();
            bot->rend = &o.add_component<bi::MeshRenderer>();
        });
        // Character 1's templates differ from character 0's: a bot must never wear them.
        for (MaskData& m : mask->objectData[1].maskData) m.doubleColor->fill(bi::colors::red);
        store.set_int("isPickedAuto", 1);
    }
    // Places the bot in `spot`; whether the spot's draw said "wrong mask" (r <= 0.15).
    bool place(HidingSpot& spot) {
        // Copying the generator leaves the engine's own sequence where it was, so the spot draws
        // the same value. The copy must be taken before the placement, and a new draw placed ahead
        // of the mask draw in the spot would break the prediction.
        bi::Random next = engine.random();  // the spot's draw comes first
        const bool wrong = next.value() <= HidingSpot::wrong_mask_chance;
        spot.SetPosAndPoseBot(bot->transform());
        return wrong;
    }
    const std::shared_ptr<bi::Texture2D>& worn() { return bot->rend->material().main_texture; }
    bool single_colour_mask(const std::shared_ptr<bi::Texture2D>& t) {
        // The single-colour mask is one shared texture, so comparing pointers is enough. Index 1
        // is level 2, the level build_level plays by default.
        return t == level[1]->singleColorMask;
    }
    // A double-colour mask of character 0 in this level's primary colour.
    bool double_colour_mask(const std::shared_ptr<bi::Texture2D>& t) {
        // Pixel (0, 0) lies in the quarter that takes the primary colour, and (200, 200) has to
        // lie outside it. Character 1's templates are red all over, so they have no pixel left in
        // the first colour and fail the second test.
        return t && t != level[1]->singleColorMask &&
               t->get_pixel(0, 0) == quantised(level_colors[1][1]) &&
               t->get_pixel(200, 200) == level_colors[1][0];
    }
};

TEST(BotPlacement, WhereThePlayerHidesABotAlwaysWearsTheRightMaskOfCharacterZero) {
    BotWorld w;
    for (int i = 0; i < 40; ++i) {
        HidingSpot& spot = i % 2 ? *w.doubled : *w.single;
        // The returned draw is ignored on purpose: where the player hides, even a draw of 0.15 or
        // less must give the right mask.
        w.place(spot);
        EXPECT_TRUE(w.bot->isHiding);
        EXPECT_EQ(w.bot->transform().parent(), &spot.transform());
        EXPECT_TRUE(i % 2 ? w.double_colour_mask(w.worn()) : w.single_colour_mask(w.worn()))
            << "placement " << i;
        EXPECT_FALSE(spot.transform().find("CutOut")->game_object().active_self());
    }
}

TEST(BotPlacement, WhereThePlayerSeeksADrawOfAtMostFifteenPercentGivesTheWrongMask) {
    BotWorld w;
    w.roster->isHider = false;
    int wrong_draws = 0;
    const int placements = 400;
    for (int i = 0; i < placements; ++i) {
        HidingSpot& spot = i % 2 ? *w.doubled : *w.single;
        const bool wrong = w.place(spot);
        wrong_draws += wrong;
        const bool wears_double = w.double_colour_mask(w.worn());
        ASSERT_TRUE(wears_double || w.single_colour_mask(w.worn())) << "placement " << i;
        // A wrong draw swaps the patterns. Odd placements use the double spot, so the bot wears a
        // double mask there on a right draw, and at the single spot on a wrong one.
        EXPECT_EQ(wears_double, (i % 2 == 1) != wrong) << "placement " << i;
        EXPECT_EQ(w.bot->isHiding, !wrong) << "placement " << i;
    }
    // With a chance of 0.15, about 60 of the 400 draws are wrong; the limits of 20 and 120 leave
    // wide room for chance.
    EXPECT_GT(wrong_draws, placements / 20);
    EXPECT_LT(wrong_draws, placements * 3 / 10);
}

TEST(BotPlacement, OnlyEnabledAndAvailableSpotsAreHandedOutAndNoneWhenThereIsNone) {
    BotWorld w;
    std::set<HidingSpot*> seen;
    for (int i = 0; i < 50; ++i) seen.insert(w.holder->GetEmptyAndAvailableSpot());
    EXPECT_EQ(seen, (std::set<HidingSpot*>{w.single, w.doubled}));
    struct Case {
        bool single_enabled, single_free, double_enabled, double_free;
        // A pointer to member names the expected spot without needing a BotWorld when the table is
        // written.
        HidingSpot* BotWorld::*only;  // nullptr: none
    };
    for (const Case c :
         {Case{false, true, true, true, &BotWorld::doubled},
          Case{true, true, true, false, &BotWorld::single}, Case{false, true, true, false, nullptr},
          Case{true, false, false, true, nullptr}}) {
        w.single->isEnabled = c.single_enabled;
        w.single->isAvailable = c.single_free;
        w.doubled->isEnabled = c.double_enabled;
        w.doubled->isAvailable = c.double_free;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(w.holder->GetEmptyAndAvailableSpot(), c.only ? w.*c.only : nullptr);
    }
    EXPECT_NE(w.holder->GetRandomSpot(), nullptr) << "any spot, taken or not";
}

TEST(BotPlacement, TheHolderGathersTheSpotsOfItsActiveChildrenWhenEnabled) {
    BotWorld w;
    // The spot is switched off before the holder is enabled again, because the holder gathers its
    // list at that moment.
    w.single->game_object().set_active(false);
    w.holder->set_enabled(false);
    w.holder->set_enabled(true);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(w.holder->GetEmptyAndAvailableSpot(), w.doubled);
    EXPECT_EQ(HidingSpotHolder::Instance.get(), w.holder);
}

}  // namespace
}  // namespace hiding::test
