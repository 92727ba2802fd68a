// The computer-controlled seeker: its start, the countdown, the follow / scan / wander machine
// with its tie-breaking, and what its trigger volume does.

#include <glm/gtc/quaternion.hpp>
#include <set>

#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

// Drives the first bot of a built scene as the seeker and checks its state, agent and animator and
// the hiders' bars against stepped time. A test builds the scene, then calls make_seeker, which
// takes the bot out of the roster, and, except in NearestTest, OnStart: false begins a countdown,
// true begins the hunt at once. After that the tests change hiding flags and positions and step
// the engine, because the machine reacts inside frames. CountdownTest and NearestTest run one body
// over several parameters, while ScanTest and ContactTest hold the setup their groups share.
class SeekerBotTest : public SeekingTest {
protected:
    Bot& seekerBot() { return bots[0]; }
    Seeker_Bot& seeker() { return *bots[0].seeker; }
    // Tests compare this pointer with the address of a state member of the same seeker, such as
    // playerFollowState. It stays null until the countdown is over.
    ISeeker_State* state() { return seeker().currentState; }
    // Every bot of the roster hides, and so does the player.
    void everyone_hides() {
        // Goes through the roster, so a bot already passed to make_seeker keeps its own flag;
        // called before make_seeker, it marks the seeker too.
        for (Hider_Bot* bot : roster_bots()) bot->isHiding = true;
        player.hider->isHiding = true;
    }
};

// The parameter is the saved InfiniteLevel value, which decides whether the level clock appears
// when the countdown ends.
class CountdownTest : public SeekerBotTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountdownTest, CountsThreeTwoOneStandingStillAndHarmlessThenHunts) {
    const int completed = GetParam();
    build({.bots = 2, .infiniteLevel = completed});
    // Read before OnStart, which changes the speed; the expected value below is relative to it, so
    // the agent's default does not matter here.
    const float base_speed = seekerBot().agent->speed;
    Seeker_Bot& s = make_seeker(seekerBot());
    // An exposed bot stands inside the volume from the start.
    bots[1].place(seekerBot().position() + glm::vec3(0, 0, 1));
    // The resting pose is read after a frame has run, so that settling by the agent or the physics
    // is not taken for movement in the loop below.
    step();
    const glm::vec3 at = seekerBot().position();
    const glm::quat facing = seekerBot().object->transform().rotation();

    s.OnStart(false);
    // No frame runs between OnStart and this mark, so the times below count from the start of the
    // countdown.
    start_clock();
    EXPECT_EQ(seekerBot().object->name(), "Seeker");
    EXPECT_EQ(seekerBot().object->tag(), "Untagged");
    EXPECT_TRUE(seekerBot().seekerSkin->active_self());
    EXPECT_FALSE(seekerBot().hiderSkin->active_self());
    EXPECT_TRUE(s.radar->active_self());
    EXPECT_EQ(seekerBot().rend->shared_material, s.outlineMat);
    EXPECT_EQ(s.anim.get(), seekerBot().seekerAnim);
    EXPECT_EQ(s.col.get(), seekerBot().col);
    // A trigger of radius 0 goes with canKill being false: the exposed bot 1 m away must stay
    // undrained until the radius becomes 0.5 at the end of the count.
    EXPECT_EQ(seekerBot().col->radius(), 0);
    EXPECT_EQ(seekerBot().col->center(), glm::vec3(0, 1, 0.5f));
    EXPECT_EQ(seekerBot().col->height(), 2);
    // A countdown start takes 0.25 off the speed and sets the stopping distance; a start after
    // being caught adds 0.25 and leaves the distance alone.
    EXPECT_FLOAT_EQ(seekerBot().agent->speed, base_speed - 0.25f);
    EXPECT_EQ(seekerBot().agent->stopping_distance, 1.25f);
    EXPECT_TRUE(seekerBot().indicator->enabled());
    EXPECT_TRUE(seekerBot().panel->active_self());

    // The samples fall in the middle of the first two seconds and just before the end of the
    // third: 2.95 s is 177 frames, three short of 180.
    for (const auto& [t, digit] :
         std::vector<std::pair<double, const char*>>{{0.5, "3"}, {1.5, "2"}, {2.95, "1"}}) {
        run_to(t);
        EXPECT_EQ(seekerBot().counter->text, digit) << t;
        EXPECT_EQ(state(), nullptr);
        EXPECT_FALSE(s.canKill);
        EXPECT_LT(glm::distance(seekerBot().position(), at), 1e-3f);
        EXPECT_EQ(seekerBot().object->transform().rotation(), facing);
        EXPECT_FALSE(bots[1].bar->isTakingDamage);
        EXPECT_FALSE(levelTimer->active_self());
    }
    // 3.02 s allows 181 frames, ending at about 3.017 s, so the end of the count is checked one
    // frame after the third second.
    run_to(3.02);
    EXPECT_EQ(seekerBot().counter->text, "0");
    EXPECT_FALSE(seekerBot().counter->game_object().active_self());
    EXPECT_TRUE(seekerBot().panel->active_self());
    EXPECT_TRUE(s.canKill);
    EXPECT_EQ(seekerBot().col->radius(), 0.5f);
    EXPECT_EQ(state(), &s.playerFollowState);
    EXPECT_EQ(seekerBot().object->name(), "Following..");
    // The clock display stays hidden when no level has been completed: parameter 0 expects it
    // inactive, 1 expects it active.
    EXPECT_EQ(levelTimer->active_self(), completed > 0);
}

INSTANTIATE_TEST_SUITE_P(CompletedLevels, CountdownTest, ::testing::Values(0, 1));

TEST_F(SeekerBotTest, CaughtBotHuntsAtOnceKeepingItsStoppingDistance) {
    build({.playerHides = false, .bots = 2});
    // Differs from the 1.25 that a countdown start sets, so an overwritten value would show up in
    // the check below.
    seekerBot().agent->stopping_distance = 0.7f;
    const float base_speed = seekerBot().agent->speed;
    Seeker_Bot& s = make_seeker(seekerBot());
    s.OnStart(true);
    EXPECT_EQ(state(), &s.playerFollowState);
    EXPECT_TRUE(s.canKill);
    EXPECT_EQ(seekerBot().col->radius(), 0.5f);
    EXPECT_FLOAT_EQ(seekerBot().agent->speed, base_speed + 0.25f);
    EXPECT_EQ(seekerBot().agent->stopping_distance, 0.7f);
    EXPECT_FALSE(seekerBot().indicator->enabled());
    EXPECT_EQ(seekerBot().object->name(), "Following..");
}

// GetNearestHider: the active, not hiding candidates, bots in roster order then the player; only
// a strictly smaller distance replaces the best.
struct NearestCase {
    const char* name;
    glm::vec3 bot2, bot3, player;
    // A hidden bot 2 and an inactive bot 3 cover the two ways a bot drops out of the candidates.
    bool bot2Hides, bot3Active;
    int expected;  // 2 or 3 for a bot, 0 for the player, -1 for none
};

class NearestTest : public SeekerBotTest, public ::testing::WithParamInterface<NearestCase> {};

// Calls the search directly, without OnStart, and runs no frame after placing the candidates, so
// the distances are exactly those in the table. The seeker stands at the origin, which makes a
// position's length its distance.
TEST_P(NearestTest, PicksTheNearestWithTiesToTheEarlierCandidate) {
    const NearestCase c = GetParam();
    build({.bots = 3});
    make_seeker(seekerBot());
    seekerBot().place({0, 0, 0});
    bots[1].place(c.bot2);
    bots[2].place(c.bot3);
    player.place(c.player);
    bots[1].hider->isHiding = c.bot2Hides;
    bots[2].object->set_active(c.bot3Active);
    // The table has no column for the player hiding; expecting nobody implies it, since an exposed
    // player would be found at whatever distance.
    if (c.expected == -1) player.hider->isHiding = true;
    bi::Transform* nearest = seeker().playerFollowState.GetNearestHider(seeker());
    // Bot numbers in the table start at 1 and the vector at 0, so 2 means bots[1] and 3 means
    // bots[2].
    const bi::Transform* expected = c.expected == 0 ? &player.object->transform()
                                    : c.expected == -1
                                        ? nullptr
                                        : &bots[size_t(c.expected - 1)].object->transform();
    EXPECT_EQ(nearest, expected);
}

// In TwoBotsTied both bots are 3 away; bot 2 is looked at first and 3 < 3 fails for bot 3, so bot
// 2 stays. In InactiveBotPassedBy bot 3 is 1 away but switched off, so bot 2 at 8 beats the player
// at about 12.7.
INSTANTIATE_TEST_SUITE_P(
    Candidates, NearestTest,
    ::testing::Values(
        NearestCase{"TwoBotsTied", {3, 0, 0}, {0, 0, 3}, {9, 0, 9}, false, true, 2},
        NearestCase{"NearerBotWins", {4, 0, 0}, {0, 0, 3}, {9, 0, 9}, false, true, 3},
        NearestCase{"BotBeatsPlayerOnATie", {8, 0, 8}, {0, 0, 3}, {3, 0, 0}, false, true, 3},
        NearestCase{"NearerPlayerWins", {8, 0, 8}, {0, 0, 5}, {3, 0, 0}, false, true, 0},
        NearestCase{"HidingBotPassedBy", {1, 0, 0}, {0, 0, 4}, {9, 0, 9}, true, true, 3},
        NearestCase{"InactiveBotPassedBy", {8, 0, 0}, {0, 0, 1}, {9, 0, 9}, false, false, 2},
        NearestCase{"Nobody", {8, 0, 0}, {0, 0, 1}, {9, 0, 9}, true, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The warning depends on the target, not on the player being exposed: the player stays in the open
// throughout, but once a bot appears 1 m away it becomes the nearer target and the warning goes
// off.
TEST_F(SeekerBotTest, WarningShowsWhileThePlayerIsChased) {
    build({.bots = 2});
    Seeker_Bot& s = make_seeker(seekerBot());
    s.OnStart(true);
    player.place(seekerBot().position() + glm::vec3(2, 0, 0));
    bots[1].hider->isHiding = true;
    step();
    EXPECT_TRUE(seekerBot().warning->active_self());
    EXPECT_LT(
        glm::distance(seekerBot().agent->destination(), player.object->transform().position()),
        0.05f);
    bots[1].hider->isHiding = false;
    bots[1].place(seekerBot().position() + glm::vec3(0, 0, -1));
    step();
    EXPECT_FALSE(seekerBot().warning->active_self());
}

// Inside the stopping distance the agent no longer turns the body, so the follow state has to do
// it; update_rotation shows which of the two is in charge. Moving the target 8 m off must hand
// rotation back and restart the run.
TEST_F(SeekerBotTest, StandsFacingItsTargetWithinStoppingDistance) {
    build({.bots = 2});
    Seeker_Bot& s = make_seeker(seekerBot());
    s.OnStart(true);
    seekerBot().agent->stopping_distance = 2;
    player.hider->isHiding = true;
    bots[1].place(seekerBot().position() + glm::vec3(6, 0, 0));
    ASSERT_TRUE(run_until(
        [&] { return glm::distance(seekerBot().position(), bots[1].position()) < 2; }, 5));
    // The distance condition holds as soon as the bot crosses 2 m; these frames let it stop, turn
    // and switch its animation before the checks.
    step(5);
    EXPECT_FALSE(seekerBot().agent->update_rotation);
    EXPECT_EQ(seekerBot().seekerAnim->current_state_name(), "Idle");
    glm::vec3 toward = bots[1].position() - seekerBot().position();
    // Facing is judged on the ground plane, so a height difference does not count. A dot product
    // above 0.999 means within about 2.6 degrees.
    toward.y = 0;
    EXPECT_GT(glm::dot(seekerBot().object->transform().forward(), glm::normalize(toward)), 0.999f);

    bots[1].place(seekerBot().position() + glm::vec3(-8, 0, 0));
    step(3);
    EXPECT_TRUE(seekerBot().agent->update_rotation);
    EXPECT_EQ(seekerBot().seekerAnim->current_state_name(), "Run");
}

// The player hides here without a spot and without canScan being set, so the seeker goes to
// wandering and not to scanning as in ScanTest.
TEST_F(SeekerBotTest, WandersWhileEveryoneHidesAndFollowsTheFirstToStepOut) {
    build({.bots = 3});
    Seeker_Bot& s = make_seeker(seekerBot());
    s.OnStart(true);
    everyone_hides();
    step();
    EXPECT_EQ(state(), &s.wanderState);
    EXPECT_EQ(seekerBot().object->name(), "Wandering..");
    std::set<std::pair<int, int>> points;
    // 1200 frames are 20 s of wandering. The state is asserted after every one, so even a single
    // frame spent in another state fails the test.
    for (int i = 0; i < 20 * 60; ++i) {
        step();
        ASSERT_EQ(state(), &s.wanderState);
        const glm::vec3 d = seekerBot().agent->destination();
        // Rounding to whole metres keeps tiny differences in one destination from counting as
        // several points.
        points.insert({int(std::round(d.x)), int(std::round(d.z))});
    }
    EXPECT_GE(points.size(), 3u) << "a new random point each time the last is reached";
    bots[2].hider->isHiding = false;
    step();
    EXPECT_EQ(state(), &s.playerFollowState);
}

class ScanTest : public SeekerBotTest {
protected:
    // The player hides in a spot at (4, 0, 4) and has finished painting there.
    void hide_player() {
        build({.bots = 2, .spots = {{4, 0, 4}}});
        everyone_hides();
        player.place({4, 0, 4});
        player.hider->spot = spots[0];
        // Marks the spot as taken; a later test sets it back to true to stand for the player
        // leaving.
        spots[0]->isAvailable = false;
        PlayerMode::Instance->canScan = true;
        make_seeker(seekerBot()).OnStart(true);
        // OnStart(true) begins in the follow state; this frame lets it find nobody exposed and
        // move on to the scan.
        step();
    }
};

TEST_F(ScanTest, WalksToThePlayersSpotScansAndWandersTwoSecondsLater) {
    hide_player();
    Seeker_Bot& s = seeker();
    EXPECT_EQ(state(), &s.scanState);
    EXPECT_EQ(seekerBot().object->name(), "Scanning..");
    EXPECT_TRUE(seekerBot().warning->active_self());
    EXPECT_LT(glm::distance(seekerBot().agent->destination(), spots[0]->GetCenterPos()), 0.05f);
    // The agent being stopped marks the arrival, so the clock started next measures the scan alone
    // and not the walk.
    ASSERT_TRUE(run_until([&] { return seekerBot().agent->is_stopped(); }, 10));
    EXPECT_LT(glm::distance(seekerBot().position(), player.object->transform().position()), 2.f);
    start_clock();
    step();
    EXPECT_EQ(seekerBot().seekerAnim->current_state_name(), "Scan");
    run_to(1.9);
    EXPECT_EQ(state(), &s.scanState);
    EXPECT_TRUE(PlayerMode::Instance->canScan);
    run_to(2.05);
    EXPECT_EQ(state(), &s.wanderState);
    // The flag is cleared as the scan ends, while the player is still in its spot, and the seeker
    // goes on to wander.
    EXPECT_FALSE(PlayerMode::Instance->canScan);
    EXPECT_FALSE(seekerBot().agent->is_stopped());
    EXPECT_FALSE(seekerBot().warning->active_self());
}

// A body lying high on a bed, beyond the spot's centre: where the seeker stops it is still more
// than 2 from the player, and it scans there rather than stand for the rest of the level.
TEST_F(ScanTest, ScansOnArrivingWhereThePlayerLiesOutOfReach) {
    hide_player();
    const glm::vec3 from_seeker = spots[0]->GetCenterPos() - seekerBot().position();
    // The height is dropped before normalizing, so the offset below runs along the ground. A
    // seeker stopping on the near side of the centre is then at least 2.5 from the player, outside
    // the reach of 2.
    const glm::vec3 away = glm::normalize(glm::vec3(from_seeker.x, 0, from_seeker.z));
    player.place(spots[0]->GetCenterPos() + away * 2.5f + glm::vec3(0, 0.8f, 0));
    Seeker_Bot& s = seeker();
    ASSERT_TRUE(run_until([&] { return seekerBot().agent->is_stopped(); }, 10));
    EXPECT_GT(glm::distance(seekerBot().position(), player.object->transform().position()), 2.f);
    EXPECT_EQ(seekerBot().seekerAnim->current_state_name(), "Scan");
    ASSERT_TRUE(run_until([&] { return state() == &s.wanderState; }, 2.1));
    EXPECT_FALSE(PlayerMode::Instance->canScan);
}

// Leaving the spot ends the scan at once but does not cancel its two-second end, which still
// forces wandering later, even out of a chase begun meanwhile.
TEST_F(ScanTest, PlayerLeavingDuringTheScanSendsItWanderingAtOnceAndAgainTwoSecondsOn) {
    hide_player();
    Seeker_Bot& s = seeker();
    ASSERT_TRUE(run_until([&] { return seekerBot().agent->is_stopped(); }, 10));
    start_clock();
    run_to(0.5);
    spots[0]->isAvailable = true;  // the player has left its spot
    step();
    EXPECT_EQ(state(), &s.wanderState);
    EXPECT_FALSE(PlayerMode::Instance->canScan);
    EXPECT_FALSE(seekerBot().agent->is_stopped());
    // Meanwhile it starts following a bot that stepped out.
    bots[1].hider->isHiding = false;
    step();
    ASSERT_EQ(state(), &s.playerFollowState);
    run_to(1.95);
    ASSERT_EQ(state(), &s.playerFollowState);
    // The scan's end switches it to wander whatever it does (the exposed bot takes it back to
    // following on the next frame).
    ASSERT_TRUE(run_until([&] { return state() == &s.wanderState; }, 0.1));
    EXPECT_EQ(seekerBot().object->name(), "Wandering..");
    // Frames end at about 1.983 s and 2.0 s, so 1.99 accepts the 120th frame and rejects the one
    // before, with room for rounding.
    EXPECT_GE(engine.time().time() - clock_start_, 1.99);
    step();
    EXPECT_EQ(state(), &s.playerFollowState);
}

// Contacts through the physics room: only "Player"-tagged hiders that are not hiding start a
// drain; floors and the seeker's own child trigger are heard and ignored; leaving stops the drain.
class ContactTest : public SeekerBotTest {
protected:
    void SetUp() override {
        build({.bots = 2});
        make_seeker(seekerBot()).OnStart(true);
        // Has to come after OnStart(true), which adds 0.25 to the speed; set earlier, the seeker
        // would creep away from its place.
        seekerBot().agent->speed = 0;  // stands where it is put
        everyone_hides();
        bots[1].hider->isHiding = false;
        step();
    }
    // The three frames give the physics time to notice the new overlap and report it; a transform
    // change alone starts no drain.
    void touch() {
        bots[1].place(seekerBot().position() + glm::vec3(0, 0, 1));
        step(3);
    }
    void part() {
        bots[1].place(seekerBot().position() + glm::vec3(0, 0, 8));
        step(3);
    }
};

TEST_F(ContactTest, ExposedBotStartsItsDrainAndLeavingStopsIt) {
    touch();
    EXPECT_TRUE(bots[1].bar->isTakingDamage);
    EXPECT_TRUE(bots[1].barMain->active_self());
    EXPECT_EQ(bots[1].bar->seekerBot.get(), &seeker());
    EXPECT_EQ(bots[1].bar->hiderBot.get(), bots[1].hider);
    EXPECT_EQ(seeker().hiderBot.get(), bots[1].hider);
    part();
    EXPECT_FALSE(bots[1].bar->isTakingDamage);
    EXPECT_FALSE(bots[1].barMain->active_self());
    // The bot seeker forgets its hider when contact ends, whereas the player's seeker keeps the
    // last one touched.
    EXPECT_EQ(seeker().hiderBot.get(), nullptr);
    // Touching and parting take six frames, 0.1 s in all, which is too short to cost any health.
    EXPECT_EQ(bots[1].bar->health, 3);
}

TEST_F(ContactTest, HidingBotIsPassedBy) {
    bots[1].hider->isHiding = true;
    touch();
    EXPECT_FALSE(bots[1].bar->isTakingDamage);
    EXPECT_FALSE(bots[1].barMain->active_self());
}

// Starting a drain depends on canKill, but stopping it must not: otherwise a bar already draining
// would go on after the contact was over.
TEST_F(ContactTest, LeavingStopsTheDrainEvenWhenItMayNotHarm) {
    touch();
    seeker().canKill = false;
    part();
    EXPECT_FALSE(bots[1].bar->isTakingDamage);
}

TEST_F(ContactTest, FloorsAndOwnChildTriggersAreIgnored) {
    // The child carries the "Player" tag but no hider component, so the tag alone must not be
    // enough to start a drain or to log an error.
    bi::GameObject& child = object("Sensor", seekerBot().object);
    child.set_tag("Player");
    auto& sphere = child.add_component<bi::CapsuleCollider>();
    sphere.set_trigger(true);
    step(3);
    EXPECT_EQ(seeker().hiderBot.get(), nullptr);
    EXPECT_EQ(seeker().hiderPlayer.get(), nullptr);
    for (const Bot& b : bots) EXPECT_FALSE(b.bar->isTakingDamage);
    EXPECT_EQ(engine.log().count(bi::LogLevel::error), 0u);
}

// The player's bar is shown beforehand and must outlast the contact, unlike a bot's bar, which is
// hidden again when the seeker leaves.
TEST_F(ContactTest, ExposedPlayerIsDrainedAndKeepsItsBarShownAfterContact) {
    player.hider->ToggleHealthBar(true);
    player.hider->isHiding = false;
    player.place(seekerBot().position() + glm::vec3(0, 0, 1));
    step(3);
    EXPECT_TRUE(player.bar->isTakingDamage);
    EXPECT_EQ(player.bar->seekerBot.get(), &seeker());
    EXPECT_EQ(seeker().hiderPlayer.get(), player.hider);
    player.place(seekerBot().position() + glm::vec3(9, 0, 0));
    step(3);
    EXPECT_FALSE(player.bar->isTakingDamage);
    EXPECT_TRUE(player.bar->main->active_self());
}

TEST_F(ContactTest, HitStrikePlaysTheBloodOfTheTouchedHider) {
    touch();
    run(0.25);  // the first tick fires "Hit"; its strike comes 0.1 s in
    // Ten frames are about 0.167 s, enough to pass the strike at 0.1 s into the animation.
    step(10);
    EXPECT_TRUE(bots[1].blood->is_playing());
}

}  // namespace
}  // namespace seeking::test
