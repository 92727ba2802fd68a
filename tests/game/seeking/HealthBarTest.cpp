// The health drain: its 0.2 s then 1 s ticks, one drain per bar, the end of a bot (death or
// catch), the player's death with the revive offer, the revive, and the bar's facing.

#include <glm/gtc/quaternion.hpp>

#include "game/seeking/HealthBarAlligner.h"
#include "platform/render/Camera.h"
#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

// Drives a character's health bar through its drain timer and checks what happens when the count
// reaches zero. Tests call stage() first, since it builds the bots the helpers index, then begin a
// contact and call start_clock(), so the times given to run_to() count from that contact. From 3
// health the ticks fall at 0.2, 1.2 and 2.2 s, and times such as 0.19 and 0.21 bracket a tick from
// both sides. The same bar serves bots and the player: a bot dies or changes sides, while the
// player's death goes on to the UI, which ends the level or offers a revive.
class HealthBarTest : public SeekingTest {
protected:
    // Both helpers index bots on each call, so they are valid only after stage() has filled it,
    // with a count of at least 2.
    Bot& attacker() { return bots[0]; }
    Bot& victim() { return bots[1]; }
    // bots[0] is the level's seeker (not started: it stands still), bots[1] the drained hider.
    void stage(bool playerHides, std::vector<glm::vec3> spotsAt = {}, int count = 2) {
        build({.playerHides = playerHides, .bots = count, .spots = std::move(spotsAt)});
        // The seeker is given its animator by hand, because the tick test reads the hit animation
        // from that same animator.
        make_seeker(attacker()).anim = attacker().seekerAnim;
        // With 5 as the count, the single catch made in these tests stays short of it.
        goals->hidersCount = 5;
    }
    // Accepts the trigger while it is still pending as well as the state it leads to, so the
    // answer does not depend on whether the animator has already consumed the trigger.
    bool hit_fired(const bi::Animator& a) const {
        return a.is_trigger_set("Hit") || a.is_in_state("Hit");
    }
    void show_winning_message_in(bi::GameObject& line) {
        ui->winningMessage = &line.add_component<bi::Text>();
    }
    // Calls the method through the type's method table by name. winningMessage has to be set
    // first, as the tests read the resulting text from it.
    void show_winning_message() { ui->type_info()->methods.at("ShowWinningMessage")(*ui); }
};

TEST_F(HealthBarTest, TicksAFifthOfASecondAfterContactThenEverySecondUntilTheBotDies) {
    stage(true);
    // The bar is hidden first, so finding it shown below proves that the contact itself turned it
    // on.
    victim().hider->ToggleHealthBar(false, false, nullptr);
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, attacker().seeker);
    start_clock();
    EXPECT_TRUE(victim().barMain->active_self());
    EXPECT_TRUE(victim().bar->isTakingDamage);
    // Each pair is a time and the health expected then: 0.19 s still has 3, 0.21 s has 2, and the
    // fill follows as 2/3. The last pair stops just before the fatal tick at 2.2 s.
    for (const auto& [t, health] : std::vector<std::pair<double, int>>{
             {0.19, 3}, {0.21, 2}, {1.19, 2}, {1.21, 1}, {2.19, 1}}) {
        run_to(t);
        EXPECT_EQ(victim().bar->health, health) << t;
        EXPECT_FLOAT_EQ(victim().fill->fill_amount(), float(health) / 3) << t;
        EXPECT_FALSE(victim().hider->isDead) << t;
    }
    EXPECT_TRUE(hit_fired(*attacker().seekerAnim));
    run_to(2.21);
    EXPECT_EQ(victim().bar->health, 0);
    EXPECT_TRUE(victim().hider->isDead);
}

TEST_F(HealthBarTest, ContactEndingBeforeTheFirstTickCostsNothing) {
    stage(true);
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, attacker().seeker);
    start_clock();
    run_to(0.15);
    victim().hider->ToggleHealthBar(false, false, nullptr);
    // Three more seconds pass the times of all three ticks, 0.2, 1.2 and 2.2 s, so a timer left
    // running would show as lost health.
    run(3);
    EXPECT_EQ(victim().bar->health, 3);
    EXPECT_FALSE(victim().bar->isTakingDamage);
    EXPECT_FALSE(victim().barMain->active_self());
}

TEST_F(HealthBarTest, SecondContactOnlyRecordsTheLatestAttacker) {
    stage(true);
    Seeker_Bot& other = *victim().seeker;  // any other seeker will do
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, attacker().seeker);
    start_clock();
    run_to(0.1);
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, &other);
    EXPECT_EQ(victim().bar->seekerBot.get(), &other);
    // A contact that restarted the timer at 0.1 s would move the first tick to 0.3 s, and health
    // would still be 3 here.
    run_to(0.21);
    EXPECT_EQ(victim().bar->health, 2) << "the first tick keeps its time";
    // A second timer begun at 0.1 s would add a tick at 0.3 s, leaving 0 here instead of 1.
    run_to(1.21);
    EXPECT_EQ(victim().bar->health, 1) << "one timer, not two";
}

TEST_F(HealthBarTest, OneSeekerLeavingStopsTheDrainThoughAnotherStillTouches) {
    stage(true, {}, 3);
    Seeker_Bot& first = *attacker().seeker;
    Seeker_Bot& second = make_seeker(bots[2]);
    // stage() starts no seeker, so canKill is set by hand before the trigger callbacks are called
    // directly.
    first.canKill = second.canKill = true;
    first.on_trigger_enter(*victim().col);
    second.on_trigger_enter(*victim().col);
    EXPECT_EQ(victim().bar->seekerBot.get(), &second);
    start_clock();
    run_to(0.5);
    EXPECT_EQ(victim().bar->health, 2);
    // The seeker that leaves is not the recorded attacker, yet its leaving ends the drain: the bar
    // does not count who is touching it. The ticks due at 1.2 and 2.2 s never come.
    first.on_trigger_leave(*victim().col);
    run(3);
    EXPECT_EQ(victim().bar->health, 2);
    EXPECT_FALSE(victim().bar->isTakingDamage);
}

TEST_F(HealthBarTest, DeadBotKeepsBeingDrainedWhileTheSeekerStaysUntilItVanishes) {
    stage(true);
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, attacker().seeker);
    start_clock();
    run_to(2.21);
    ASSERT_TRUE(victim().hider->isDead);
    // Death does not stop a bot's timer, so the tick at 3.2 s takes health from 0 to -1. Code
    // reading a bot's health must therefore not assume it stops at zero.
    run_to(3.21);
    EXPECT_EQ(victim().bar->health, -1);
    EXPECT_TRUE(victim().hider->isDead);
    run_to(4.5);
    EXPECT_FALSE(victim().object->active_self());
    // The value is read rather than fixed, because whether the tick at 4.2 s still counts depends
    // on when the object was switched off.
    const int left = victim().bar->health;
    run(2);
    EXPECT_EQ(victim().bar->health, left) << "its timer ended with its object";
}

TEST_F(HealthBarTest, CaughtBotLeavesItsSpotAndJoinsTheSeekers) {
    stage(false, {{4, 0, 4}});
    HidingSpot& spot = *spots[0];
    // The spot is marked taken and assigned by hand before the bot settles in it, so that the
    // catch has something to release.
    spot.isAvailable = false;
    victim().hider->spot = &spot;
    victim().hider->GetInPos("Sit", {0, 0, 0}, glm::quat(1, 0, 0, 0), spot, nullptr, false);
    ASSERT_EQ(victim().alpha(), 0.f);
    // The player seeker's radar: shown and drained with the player as the attacker.
    victim().hider->ToggleHealthBar(true, true, nullptr);
    victim().hider->ToggleBotVisibility(true);
    start_clock();
    run_to(2.19);
    EXPECT_EQ(goals->killCount, 0);
    run_to(2.21);
    EXPECT_EQ(goals->killCount, 1);
    const auto in_play = roster_bots();
    EXPECT_EQ(std::count(in_play.begin(), in_play.end(), victim().hider), 0);
    EXPECT_FALSE(victim().hider->enabled());
    EXPECT_FALSE(victim().hider->is_invoking("BotChangePos"))
        << "its change of spot cannot steer the seeker";
    EXPECT_TRUE(victim().seeker->enabled());
    EXPECT_EQ(victim().seeker->currentState, &victim().seeker->playerFollowState);
    EXPECT_TRUE(victim().seeker->canKill);
    EXPECT_EQ(victim().object->tag(), "Untagged");
    EXPECT_TRUE(victim().agent->enabled());
    EXPECT_EQ(victim().rend->material().color, bi::colors::white);
    EXPECT_FALSE(victim().barMain->active_self());
    EXPECT_FALSE(victim().bar->isTakingDamage);
    EXPECT_TRUE(spot.isAvailable) << "the spot it was caught in is free";
    EXPECT_EQ(victim().object->transform().parent(), &roster->transform());
    // This second runs past 3.2 s, when a fourth tick would fall; a drain still alive could count
    // the same bot twice.
    run(1);
    EXPECT_EQ(goals->killCount, 1);
}

// The player's death: with a star earned the level ends, without one the revive is offered and
// the clock is hidden. Ticks after death do nothing.
struct DeathCase {
    const char* name;
    // Written to ui->CurrentScore before the contact, so it is already in place when the fatal
    // tick chooses between the two endings.
    int stars;
    // True when death ends the level, false when it opens the revive screen instead.
    bool finalScreen;
};

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class PlayerDeathTest : public HealthBarTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeathTest, EndsTheLevelOrOffersTheRevive) {
    const DeathCase c = GetParam();
    stage(true);
    ui->CurrentScore = c.stars;
    // This call links the bar to the player's hider, which is why the damage call below can pass
    // null for the bot.
    player.hider->ToggleHealthBar(true);
    EXPECT_EQ(player.bar->hider.get(), player.hider);
    EXPECT_TRUE(player.bar->main->active_self());
    player.bar->ToggleAndDealDamage(true, nullptr, false, attacker().seeker);
    start_clock();
    run_to(2.19);
    EXPECT_FALSE(player.bar->isDead);
    run_to(2.21);
    EXPECT_TRUE(player.bar->isDead);
    EXPECT_EQ(ui->gameOver, c.finalScreen);
    EXPECT_EQ(reviveScreen->active_self(), !c.finalScreen);
    EXPECT_EQ(clock->game_object().active_self(), c.finalScreen);
    // The tick due at 3.2 s has passed, and the player's health stays at 0 where a dead bot's
    // would have gone to -1.
    run_to(3.5);
    EXPECT_EQ(player.bar->health, 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, PlayerDeathTest,
                         ::testing::Values(DeathCase{"NoStar", 0, false},
                                           DeathCase{"OneStar", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Caught with a star: the level is over at once, and its winning screen waits a beat longer than
// usual, so the player sees the catch before it, and says so.
TEST_F(HealthBarTest, ACatchWithAStarIsSeenBeforeTheWinningScreen) {
    stage(true);
    show_winning_message_in(object("Message", &ui->game_object()));
    ui->CurrentScore = 1;
    player.hider->ToggleHealthBar(true);
    player.bar->ToggleAndDealDamage(true, nullptr, false, attacker().seeker);
    start_clock();
    run_to(2.21);
    ASSERT_TRUE(player.bar->isDead);
    EXPECT_TRUE(ui->gameOver);
    // The fatal tick at 2.2 s, plus the extra beat, plus the usual one-second delay of the winning
    // screen.
    const double screen_at = 2.2 + UIManager::caught_beat_seconds + 1;
    run_to(screen_at - 0.05);
    EXPECT_FALSE(ui->winningScreen->active_self());
    run_to(screen_at + 0.05);
    EXPECT_TRUE(ui->winningScreen->active_self());
    show_winning_message();
    EXPECT_EQ(ui->winningMessage->text, "The seeker caught you, but your stars are kept!");
}

// A seeker that reaches the player behind the winning screen of a level already won changes
// nothing the screen says.
TEST_F(HealthBarTest, ACatchAfterTheWinIsNotTold) {
    stage(true);
    show_winning_message_in(object("Message", &ui->game_object()));
    ui->CurrentScore = 3;
    // The level is won before the contact starts, so the death at 2.2 s finds the game already
    // over.
    ui->TurnOnFinalScreen();
    player.hider->ToggleHealthBar(true);
    player.bar->ToggleAndDealDamage(true, nullptr, false, attacker().seeker);
    start_clock();
    run_to(2.5);
    ASSERT_TRUE(player.bar->isDead);
    show_winning_message();
    // rfind with position 0 matches only at the start, so this checks the opening words and leaves
    // the rest of the message free.
    EXPECT_EQ(ui->winningMessage->text.rfind("You fooled the seeker", 0), 0u)
        << ui->winningMessage->text;
}

TEST_F(HealthBarTest, ReviveWhileStillTouchedResumesTheRunningDrainWithFullHealth) {
    stage(true);
    player.hider->ToggleHealthBar(true);
    player.bar->ToggleAndDealDamage(true, nullptr, false, attacker().seeker);
    start_clock();
    run_to(2.5);
    ASSERT_TRUE(player.bar->isDead);
    player.bar->SetMaxHealth();
    EXPECT_FALSE(player.bar->isDead);
    EXPECT_EQ(player.bar->health, 3);
    EXPECT_FLOAT_EQ(player.bar->fill->fill_amount(), 1);
    EXPECT_TRUE(clock->game_object().active_self());
    // The timer kept its rhythm through death, so the next tick is at 3.2 s. A fresh timer from
    // the revive at 2.5 s would add one at 2.7 s and leave 1 here.
    run_to(3.21);
    EXPECT_EQ(player.bar->health, 2);
}

// The revive of a character that has vanished: its object comes back and the seeker still
// standing there drains it again from its next contact.
TEST_F(HealthBarTest, RevivedCharacterIsDrainedAgainAtTheNextContact) {
    stage(true);
    Seeker_Bot& s = *attacker().seeker;
    s.OnStart(true);
    // Zero speed keeps the started seeker where it is, so contact depends only on where the player
    // is placed.
    attacker().agent->speed = 0;
    for (Hider_Bot* bot : roster_bots()) bot->isHiding = true;
    player.hider->ToggleHealthBar(true);
    player.place(attacker().position() + glm::vec3(0, 0, 1));
    ASSERT_TRUE(run_until([&] { return player.bar->isDead; }, 3));
    player.hider->CancelDieInvoke();
    EXPECT_FALSE(player.object->active_self());
    step(3);
    player.bar->SetMaxHealth();
    EXPECT_TRUE(player.object->active_self());
    ASSERT_TRUE(run_until([&] { return player.bar->isTakingDamage; }, 0.2));
    // The clock restarts at the new contact, so 0.25 s covers the first tick at 0.2 s and not the
    // second at 1.2 s.
    start_clock();
    run_to(0.25);
    EXPECT_EQ(player.bar->health, 2);
}

// Declining the revive after the death effect has switched the character off ends the level
// and asks nothing more of the character that is gone.
TEST_F(HealthBarTest, DecliningTheReviveOfAVanishedCharacterEndsTheLevelQuietly) {
    stage(true);
    player.hider->ToggleHealthBar(true);
    player.bar->ToggleAndDealDamage(true, nullptr, false, attacker().seeker);
    ASSERT_TRUE(run_until([&] { return player.bar->isDead; }, 3));
    ASSERT_TRUE(run_until([&] { return !player.object->active_self(); }, 2.5))
        << "the death effect plays";
    // Warnings are compared with the count just before the call, so earlier ones do not matter.
    const size_t warnings = engine.log().count(bi::LogLevel::warning);
    player.hider->TryKilling();
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(engine.log().count(bi::LogLevel::warning), warnings)
        << engine.log().lines().back().text;
}

TEST_F(HealthBarTest, DrainWhoseTimerStoppedWithItsObjectStartsAgain) {
    stage(true);
    victim().bar->ToggleAndDealDamage(true, victim().hider, false, attacker().seeker);
    victim().bar->game_object().set_active(false);  // stops its timer
    victim().bar->game_object().set_active(true);
    // Switching the object back on does not resume the timer: health is still 3 after two seconds.
    // Only the new DealDamage call starts it, again with a 0.2 s first tick.
    run(2);
    ASSERT_EQ(victim().bar->health, 3);
    victim().bar->DealDamage(true);
    start_clock();
    run_to(0.21);
    EXPECT_EQ(victim().bar->health, 2);
}

TEST_F(HealthBarTest, AlignerFacesTheCanvasTheWayTheCameraFaces) {
    stage(true);
    bi::GameObject& cam = object("Camera");
    cam.set_tag("MainCamera");
    cam.add_component<bi::Camera>();
    // Turned on two axes so that an unrotated canvas would fail: its forward would give a dot
    // product of about 0.61.
    cam.transform().set_rotation(bi::euler_degrees({30, 45, 0}));
    bi::GameObject& canvas = object("Canvas", victim().barMain);
    {
        bi::Scene::Build build(engine.scene());
        bi::GameObject& bar = object("Aligned", victim().object);
        bar.add_component<HealthBarAlligner>().canvas = &canvas;
    }
    step();  // hidden: left as it was
    victim().bar->ToggleHealthBar(true, nullptr);
    step();
    // Both directions are unit vectors, so 0.9999 allows less than one degree between them.
    EXPECT_GT(glm::dot(canvas.transform().forward(), cam.transform().forward()), 0.9999f);
}

}  // namespace
}  // namespace seeking::test
