// Hider bots: taking, losing and leaving spots, wandering, masks and visibility, freeze and death.

#include <glm/gtc/quaternion.hpp>
#include <set>

#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

// The tolerance absorbs float error: 2.995 counts as 3, while 2.98 does not.
bool whole(float v) {
    return std::abs(v - std::round(v)) < 0.01f;
}

// A wander point is whole-numbered, drawn from -8..9 on both axes, at the bot's height.
void expect_wander_point(const glm::vec3& p) {
    EXPECT_TRUE(whole(p.x) && whole(p.z)) << p.x << ", " << p.z;
    // The limits are widened by the same 0.01 that whole allows, so a point at -8 or 9 with float
    // error still passes.
    EXPECT_GE(p.x, -8.01f);
    EXPECT_LE(p.x, 9.01f);
    EXPECT_GE(p.z, -8.01f);
    EXPECT_LE(p.z, 9.01f);
}

class HiderBotTest : public SeekingTest {
protected:
    Bot& bot() { return bots[0]; }
    // Being in a spot takes all four together: the bot has arrived, hangs under the spot, keeps it
    // from others, and has its navigation agent off.
    bool in_spot(const Bot& b, const HidingSpot& s) const {
        return b.hider->hasReached && b.object->transform().parent() == &s.transform() &&
               !s.isAvailable && !b.agent->enabled();
    }
    // Puts the bot straight into `spot` as the spot would.
    void place_in(Bot& b, HidingSpot& spot, bool wrongMask) {
        // GetInPos is called without the walk that normally leads to it, so the spot is marked as
        // taken and recorded on the bot here first.
        spot.isAvailable = false;
        b.hider->spot = &spot;
        // The two kinds of level use different overloads. Where the player hides, wrongMask is not
        // passed on and has no effect.
        if (roster->isHider)
            b.hider->GetInPos("Sit", {0, 0, 0}, glm::quat(1, 0, 0, 0), spot, nullptr);
        else
            b.hider->GetInPos("Sit", {0, 0, 0}, glm::quat(1, 0, 0, 0), spot, nullptr, wrongMask);
    }
};

TEST_F(HiderBotTest, TakesAFreeSpotThenLeavesItAndWandersWhenItDrawsItAgain) {
    build({.spots = {{5, 0, 0}}});
    bot().hider->OnStart();
    EXPECT_EQ(bot().object->name(), "Hider");
    EXPECT_EQ(bot().hider->currentState, &bot().hider->hiderHidingState);
    EXPECT_EQ(bot().hider->spot.get(), spots[0]);
    // A trigger is used up once the animator changes state, so either the pending trigger or the
    // state itself shows that the run began. The death test checks its animation the same way.
    EXPECT_TRUE(bot().hider->anim->is_trigger_set("Run") || bot().hider->anim->is_in_state("Run"));

    ASSERT_TRUE(run_until([&] { return bot().hider->hasReached; }, 10));
    EXPECT_TRUE(in_spot(bot(), *spots[0]));
    EXPECT_TRUE(bot().hider->isHiding);
    EXPECT_LT(glm::distance(bot().position(), spots[0]->GetCenterPos()), 0.01f);
    EXPECT_EQ(bot().alpha(), 1.f) << "a level where the player hides never conceals a bot";

    // Leaving has to undo everything arrival did: the spot is free again, the agent is back on,
    // and the bot hangs under the roster once more.
    ASSERT_TRUE(run_until([&] { return !bot().hider->hasReached; }, 12));
    EXPECT_TRUE(spots[0]->isAvailable);
    EXPECT_FALSE(bot().hider->isHiding);
    EXPECT_TRUE(bot().agent->enabled());
    EXPECT_EQ(bot().object->transform().parent(), &roster->transform());
    // The only free spot is the one it has just left: it walks to a random point first.
    EXPECT_EQ(bot().hider->currentState, &bot().hider->hiderWanderState);
    EXPECT_EQ(bot().hider->spot.get(), spots[0]);
    step();
    expect_wander_point(bot().agent->destination());
}

TEST_F(HiderBotTest, SecondBotToReachATakenSpotPicksAnotherOnThatFrame) {
    build({.bots = 2, .spots = {{0, 0, 3}, {-5, 0, 0}}});
    bots[0].place({0, 0, 5});
    bots[1].place({0, 0, 9});
    step();
    // With the second spot disabled, both bots can draw only the first. It is enabled again before
    // anyone moves, so the loser has somewhere else to go. Bot 0 starts 2 units from the first
    // spot and bot 1 starts 6 units away, which makes bot 0 arrive first.
    spots[1]->isEnabled = false;  // both draw the first spot
    for (Bot& b : bots) b.hider->OnStart();
    spots[1]->isEnabled = true;
    ASSERT_EQ(bots[1].hider->spot.get(), spots[0]);

    ASSERT_TRUE(run_until([&] { return bots[0].hider->hasReached; }, 5));
    EXPECT_TRUE(in_spot(bots[0], *spots[0]));
    ASSERT_TRUE(run_until([&] { return bots[1].hider->spot.get() != spots[0]; }, 5));
    // The distance shows when the choice changed: bot 1 walks on to the taken spot and picks
    // another only there, not at the moment bot 0 took it.
    EXPECT_LT(glm::distance(bots[1].position(), spots[0]->GetCenterPos()), 0.5f)
        << "changed its mind on arrival";
    EXPECT_EQ(bots[1].hider->spot.get(), spots[1]);
    EXPECT_EQ(bots[1].hider->currentState, &bots[1].hider->hiderHidingState);
    ASSERT_TRUE(run_until([&] { return bots[1].hider->hasReached; }, 10));
    EXPECT_TRUE(in_spot(bots[1], *spots[1]));
}

TEST_F(HiderBotTest, WandersWhileNoSpotIsFreeAndTakesOneOnceFreed) {
    build({.spots = {{4, 0, 4}}});
    spots[0]->isAvailable = false;  // taken by someone else
    bot().hider->OnStart();
    EXPECT_EQ(bot().hider->currentState, &bot().hider->hiderWanderState);
    EXPECT_EQ(bot().hider->spot.get(), nullptr);
    step();
    expect_wander_point(bot().agent->destination());
    // Wandering for three seconds must not count as reaching a spot, even if the bot gets to one
    // of its points.
    run(3);
    EXPECT_FALSE(bot().hider->hasReached);

    spots[0]->isAvailable = true;
    // The limit is generous because the bot may still be walking to a wander point when the spot
    // becomes free.
    ASSERT_TRUE(run_until([&] { return bot().hider->hasReached; }, 30));
    EXPECT_TRUE(in_spot(bot(), *spots[0]));
}

// The state is checked after every step, so even one frame spent heading for a free spot fails the
// test.
TEST_F(HiderBotTest, PaintWarBotsOnlyWander) {
    build({.mode = GameMode::PaintWar, .spots = {{4, 0, 4}, {-4, 0, -4}}});
    bot().hider->OnStart();
    std::set<std::pair<int, int>> points;
    for (int i = 0; i < 30 * 60; ++i) {
        step();
        ASSERT_EQ(bot().hider->currentState, &bot().hider->hiderWanderState);
        const glm::vec3 d = bot().agent->destination();
        // Rounding to whole numbers keeps float noise from counting one destination twice in the
        // set.
        points.insert({int(std::round(d.x)), int(std::round(d.z))});
    }
    EXPECT_GE(points.size(), 3u) << "walks from point to point";
    EXPECT_TRUE(spots[0]->isAvailable && spots[1]->isAvailable);
}

// How long a bot stays: a whole number of seconds, both ends included, by who hides.
struct StayCase {
    bool playerHides;
    int shortest, longest;
};

class StayTest : public HiderBotTest, public ::testing::WithParamInterface<StayCase> {};

// Repeats the stay 60 times and compares the shortest and longest seen with the limits. Both ends
// must turn up at least once, so a much wider range would need more repeats to stay reliable.
TEST_P(StayTest, StaysAWholeNumberOfSecondsInItsRange) {
    const StayCase c = GetParam();
    build({.playerHides = c.playerHides, .spots = {{4, 0, 4}}});
    std::set<int> stays;
    for (int i = 0; i < 60; ++i) {
        place_in(bot(), *spots[0], false);
        // The loop below moves in quarter seconds, which floats hold exactly and which divide a
        // second evenly. A whole-second stay therefore ends on a step, with no rounding up to a
        // later one.
        const double start = engine.time().time();
        while (bot().hider->hasReached) engine.step(0.25f);
        const double stay = engine.time().time() - start;
        EXPECT_NEAR(stay, std::round(stay), 1e-3);
        stays.insert(int(std::round(stay)));
        // Drops the state the bot entered on leaving, so that it does not carry over into the next
        // placement.
        bot().hider->currentState = nullptr;
    }
    // The set is sorted, so its first and last entries are the shortest and longest stays.
    EXPECT_EQ(*stays.begin(), c.shortest);
    EXPECT_EQ(*stays.rbegin(), c.longest);
}

INSTANTIATE_TEST_SUITE_P(ByRole, StayTest,
                         ::testing::Values(StayCase{true, Hider_Bot::stay_min_player_hides,
                                                    Hider_Bot::stay_max_player_hides},
                                           StayCase{false, Hider_Bot::stay_min_player_seeks,
                                                    Hider_Bot::stay_max_player_seeks}));

// Seek levels: the mask decides whether the bot counts as hiding and is concealed; the radar
// shows it and, when it leaves, conceals only a bot that still hides and lives.
struct VisibilityCase {
    const char* name;
    bool wrongMask, dead;
    // The value expected after the optional death; before it, isHiding depends on the mask alone.
    bool hiding;
    // Expected alphas in the order they are checked, where 0 is concealed and 1 is fully shown.
    float placed, radarOn, radarOff;
};

class VisibilityTest : public HiderBotTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, MaskAndRadarSetTheAlpha) {
    const VisibilityCase c = GetParam();
    build({.playerHides = false, .spots = {{4, 0, 4}}});
    place_in(bot(), *spots[0], c.wrongMask);
    EXPECT_EQ(bot().hider->isHiding, !c.wrongMask);
    if (c.dead) bot().hider->Die();
    EXPECT_EQ(bot().hider->isHiding, c.hiding);
    // This is read after Die, so the 0 in the Dead row shows that dying alone does not reveal a
    // blended bot. The radar then shows it, and switching the radar off leaves it at 1 because it
    // no longer lives.
    EXPECT_EQ(bot().alpha(), c.placed);
    bot().hider->ToggleBotVisibility(true);
    EXPECT_EQ(bot().alpha(), c.radarOn);
    bot().hider->ToggleBotVisibility(false);
    EXPECT_EQ(bot().alpha(), c.radarOff);
}

INSTANTIATE_TEST_SUITE_P(SeekLevels, VisibilityTest,
                         ::testing::Values(VisibilityCase{"Blended", false, false, true, 0, 1, 0},
                                           VisibilityCase{"WrongMask", true, false, false, 1, 1, 1},
                                           VisibilityCase{"Dead", false, true, true, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HiderBotTest, FrozenBotStaysInItsSpotExposed) {
    build({.spots = {{4, 0, 4}}});
    place_in(bot(), *spots[0], false);
    bot().hider->FreezeHiddingObj();
    EXPECT_FALSE(bot().hider->isHiding);
    // An unfrozen bot on such a level leaves within the 12 seconds allowed in the first test, so
    // 20 seconds would expose a change of spot that was still pending.
    run(20);
    EXPECT_TRUE(in_spot(bot(), *spots[0]));
}

TEST_F(HiderBotTest, DeadBotIgnoresItsPendingChangeAndVanishesTwoSecondsLater) {
    build({.spots = {{4, 0, 4}}});
    place_in(bot(), *spots[0], false);
    // Lets a frame pass between the placement and the death.
    step();
    bot().hider->Die();
    EXPECT_TRUE(bot().hider->isDead);
    EXPECT_TRUE(bot().hider->isHiding) << "seekers pass a dead bot by";
    EXPECT_FALSE(bot().hider->enabled());
    // Its change of spot falls due before the death effect.
    bot().hider->cancel_invoke("BotChangePos");
    // The pending call has a random delay, so it is replaced by one due after 1 second. At 1.5
    // seconds it has come due and the dead bot must still be in place; at 2.5 seconds the death
    // effect, due at 2, must have happened.
    bot().hider->invoke("BotChangePos", 1);
    run(1.5);
    EXPECT_TRUE(in_spot(bot(), *spots[0]));
    EXPECT_TRUE(bot().hider->anim->is_trigger_set("Die") || bot().hider->anim->is_in_state("Die"));

    run(1);
    EXPECT_FALSE(bot().object->active_self());
    EXPECT_TRUE(bot().deathFX->active_self());
    // The effect no longer hangs under the bot, so switching off the bot's object does not hide
    // it.
    EXPECT_EQ(bot().deathFX->transform().parent(), nullptr);
    EXPECT_TRUE(spots[0]->isAvailable) << "the spot it died in is free again";
}

}  // namespace
}  // namespace seeking::test
