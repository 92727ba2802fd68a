/*
 * Drives a real level with two hiding spots and checks when a spot is taken, when it is freed, and
 * what happens to the character and the cut-out meanwhile. SpotWorld supplies the setup and the
 * two moves the tests share: entering a spot, and leaving it. Control runs through the stick, the
 * player's position and stepped frames, so a check made before enough steps would see the old
 * state. The case table builds a fresh SpotWorld per case because the cases change spot flags and
 * the roster.
 */
#include "HidingFixture.h"

namespace hiding::test {
namespace {

const glm::vec3 spot_a{0, 0, 10}, spot_b{20, 0, 10}, away{0, 0, -20};

// Two spots; the character's paint matches no mask, so entering starts painting.
struct SpotWorld : HidingWorld {
    // Both pointers are filled inside the build_level callback, so they are null until the
    // constructor has run.
    HidingSpot* a = nullptr;
    HidingSpot* b = nullptr;

    SpotWorld() {
        build_level([&] {
            a = &make_spot("SpotA", spot_a);
            b = &make_spot("SpotB", spot_b);
        });
        // A mid grey keeps the entry judgement from passing, which is why the first test finds
        // paintingMode on after entering.
        paint_all({0.5f, 0.5f, 0.5f, 1});
    }
    bi::GameObject& cut_out(HidingSpot& s) { return s.transform().find("CutOut")->game_object(); }
    // Enters `s` the way a player does: runs in with the stick held, then lets go.
    void enter(HidingSpot& s) {
        // The stick has to be held before the character is moved: entry happens on letting go
        // inside the volume, and steering through it does nothing.
        hold_stick();
        place_player(s.transform().position());
        release_stick();
        step(2);
    }
    // Leaves the spot with the unhide button and walks out of its volume.
    void leave_and_walk_out() {
        // The button alone does not free the spot. The character must also leave the volume, so
        // the order here matches the one the first test proves.
        hider->GetOutOfPos();
        place_player(away);
    }
};

struct HidingSpotTest : ::testing::Test, SpotWorld {};

TEST_F(HidingSpotTest, ReleasingTheStickInsideAFreeSpotEntersItAndWalkingOutFreesIt) {
    hold_stick();
    place_player(spot_a);
    EXPECT_FALSE(hider->isHiding) << "steering through a spot does not enter it";
    EXPECT_TRUE(a->isAvailable);

    release_stick();
    step(2);
    EXPECT_TRUE(hider->isHiding);
    EXPECT_EQ(hider->spot.get(), a);
    EXPECT_FALSE(a->isAvailable);
    EXPECT_FALSE(cut_out(*a).active_self());
    EXPECT_EQ(player->transform().parent(), &a->transform());
    EXPECT_TRUE(mode->paintingMode) << "entering judges at once";

    // Still inside the volume after leaving: the spot stays taken until the character walks out.
    hider->GetOutOfPos();
    step(2);
    EXPECT_FALSE(a->isAvailable);
    EXPECT_EQ(hider->spot.get(), a) << "the last spot is kept";
    place_player(away);
    EXPECT_TRUE(a->isAvailable);
    EXPECT_TRUE(cut_out(*a).active_self());
    EXPECT_EQ(player->transform().parent(), &roster->transform());
}

TEST_F(HidingSpotTest, EnteringPosesTheCharacterInTheSpot) {
    enter(*a);
    // During a blend the pose is the next state, and afterwards it is the current one, so
    // whichever applies is compared.
    EXPECT_EQ(animator()->next_state_name().empty() ? animator()->current_state_name()
                                                    : animator()->next_state_name(),
              "Sit");
    // Half a second lets the character reach its place; the position is local because entering
    // makes it a child of the spot.
    run(0.5);
    EXPECT_NEAR(glm::distance(player->transform().local_position(), glm::vec3(0.5f, 0, 0.25f)), 0,
                1e-4f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(player->transform().rotation(), a->transform().rotation())), 1,
                1e-5f);
}

TEST(HidingSpotCases, SpotsThatAreDisabledTakenOrNotTheLastOneAreLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(SpotWorld&)> arrange;
        std::function<void(SpotWorld&)> check;
    };
    const Case cases[] = {
        {"a disabled spot is never entered",
         [](SpotWorld& t) {
             t.a->isEnabled = false;
             t.enter(*t.a);
         },
         [](SpotWorld& t) {
             EXPECT_FALSE(t.hider->isHiding);
             EXPECT_TRUE(t.a->isAvailable);
         }},
        {"a disabled spot is never freed by the player",
         [](SpotWorld& t) {
             t.enter(*t.a);
             t.a->isEnabled = false;
             t.leave_and_walk_out();
         },
         [](SpotWorld& t) { EXPECT_FALSE(t.a->isAvailable); }},
        {"a spot a bot occupies is not entered",
         [](SpotWorld& t) {
             t.a->isAvailable = false;
             t.enter(*t.a);
         },
         [](SpotWorld& t) { EXPECT_FALSE(t.hider->isHiding); }},
        {"leaving another spot's volume changes nothing",
         [](SpotWorld& t) {
             // Hiding in a first makes a the last spot, so the later exit from b comes from a
             // character whose last spot is a different one.
             t.enter(*t.a);
             t.leave_and_walk_out();
             t.b->isAvailable = false;  // a bot sits in b
             t.b->transform().find("CutOut")->game_object().set_active(false);
             // With the stick held the character passes through b without trying to enter it,
             // leaving the exit as the event under test.
             t.hold_stick();
             t.place_player(spot_b);
             t.place_player(away);
         },
         [](SpotWorld& t) {
             EXPECT_FALSE(t.b->isAvailable);
             EXPECT_FALSE(t.cut_out(*t.b).active_self());
         }},
        {"a bot character in a volume has no effect",
         [](SpotWorld& t) {
             bi::GameObject& bot = t.object("Bot");
             // The bot carries the same tag as the player, so the tag alone must not be enough to
             // take or free a spot.
             bot.set_tag("Player");
             bot.add_component<bi::CapsuleCollider>().set_center({0, 1, 0});
             bot.transform().set_position(spot_a);
             t.step(3);
             bot.transform().set_position(away);
             t.step(3);
         },
         [](SpotWorld& t) {
             EXPECT_TRUE(t.a->isAvailable);
             EXPECT_TRUE(t.cut_out(*t.a).active_self());
         }},
        {"where the player seeks, a freed spot shows no cut-out",
         [](SpotWorld& t) {
             // With isHider false, EnableCutout still makes the spot available again but leaves
             // the cut-out inactive.
             t.roster->isHider = false;
             t.a->isAvailable = false;
             t.cut_out(*t.a).set_active(false);
             t.a->EnableCutout();
         },
         [](SpotWorld& t) {
             EXPECT_TRUE(t.a->isAvailable);
             EXPECT_FALSE(t.cut_out(*t.a).active_self());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpotWorld world;
        c.arrange(world);
        c.check(world);
    }
}

}  // namespace
}  // namespace hiding::test
