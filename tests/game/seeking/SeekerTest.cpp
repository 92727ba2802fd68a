// The player seeker: its countdown, the two pickups, catching bots through its trigger volume,
// and the catches a seek level needs.

#include <glm/gtc/quaternion.hpp>

#include "game/levelflow/RadarSizeBooster.h"
#include "game/levelflow/SpeedBoost.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

class SeekerTest : public SeekingTest {
protected:
    // Seek mode as role assignment leaves it: the player's hider disabled and counted as hiding,
    // its seeker enabled and started.
    void start(int botCount = 1, bool tutorial = false) {
        build({.playerHides = false, .bots = botCount, .seekTutorial = tutorial});
        player.hider->isHiding = true;
        player.hider->set_enabled(false);
        player.seeker->set_enabled(true);
        player.seeker->OnStart();
        start_clock();
    }
    void finish_countdown() { run_to(3.05); }
    // A pickup of kind T where the player stands.
    template <class T>
    bi::GameObject& pickup() {
        bi::GameObject& o = object("Pickup");
        o.transform().set_position(player.object->transform().position());
        o.add_component<bi::SphereCollider>().set_trigger(true);
        o.add_component<T>();
        return o;
    }
    // The bot sits in a spot-like pose where it is, blended in (concealed).
    void hide(Bot& bot) {
        bot.hider->isHiding = true;
        bot.rend->material().color.a = 0;
    }
    void touch(const Bot& bot) {
        player.place(bot.position() - glm::vec3(0, 0, 1));
        step(3);
    }
    void part() {
        player.place({-10, 0, -10});
        step(3);
    }
    float catch_radius() const { return player.col->radius(); }
    float catch_forward() const { return player.col->center().z; }
};

class SeekerCountdownTest : public SeekerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SeekerCountdownTest, CountsWithItsOwnCameraThenGivesTheJoystickBack) {
    const bool tutorial = GetParam();
    start(1, tutorial);
    EXPECT_EQ(player.object->name(), "Player_Seeker");
    EXPECT_FALSE(player.seeker->hiderSkin->active_self());
    EXPECT_TRUE(player.seeker->seekerSkin->active_self());
    EXPECT_TRUE(player.radar->active_self());
    EXPECT_TRUE(player.camera->active_self());
    EXPECT_FALSE(player.joystick->game_object().active_self());
    EXPECT_FALSE(player.arrow->active_self());
    EXPECT_TRUE(player.panel->active_self());
    EXPECT_EQ(player.seeker->col.get(), player.col);
    EXPECT_EQ(catch_radius(), 0.75f);
    EXPECT_EQ(player.col->center(), glm::vec3(0, 1, 0.75f));

    for (const auto& [t, digit] :
         std::vector<std::pair<double, const char*>>{{0.5, "3"}, {1.5, "2"}, {2.95, "1"}}) {
        run_to(t);
        EXPECT_EQ(player.counter->text, digit) << t;
        EXPECT_FALSE(player.seeker->canKill);
        EXPECT_FALSE(player.joystick->game_object().active_self());
    }
    finish_countdown();
    EXPECT_EQ(player.counter->text, "0");
    EXPECT_FALSE(player.counter->game_object().active_self());
    EXPECT_TRUE(player.seeker->canKill);
    EXPECT_FALSE(player.camera->active_self());
    EXPECT_TRUE(player.joystick->game_object().active_self());
    EXPECT_TRUE(player.arrow->active_self());
    EXPECT_EQ(levelTimer->active_self(), !tutorial) << "the seek tutorial has no clock";
}

INSTANTIATE_TEST_SUITE_P(SeekTutorial, SeekerCountdownTest, ::testing::Bool());

// Two radar boosters 2 s apart, during the countdown (pickups come before canKill): the reach
// doubles twice; the first reset halves it and puts the visual and the centre back while the
// second still runs.
TEST_F(SeekerTest, RadarBoostersStackAndUndoThemselves) {
    start();
    bi::GameObject& first = pickup<RadarSizeBooster>();
    step(3);
    EXPECT_FALSE(first.active_self());
    EXPECT_EQ(catch_radius(), 1.5f);
    EXPECT_EQ(catch_forward(), 1.5f);
    run_to(0.5);
    EXPECT_EQ(player.radar->transform().local_scale(), glm::vec3(2));
    run_to(2);
    pickup<RadarSizeBooster>();
    step(3);
    EXPECT_EQ(catch_radius(), 3.f);
    run_to(7.5);
    EXPECT_EQ(catch_radius(), 1.5f);
    EXPECT_EQ(catch_forward(), 0.75f);
    EXPECT_EQ(player.radar->transform().local_scale(), glm::vec3(1));
    run_to(9.5);
    EXPECT_EQ(catch_radius(), 0.75f);
}

TEST_F(SeekerTest, SpeedBoostsStackAndTheTrailStopsAtTheFirstReset) {
    start();
    bi::GameObject& first = pickup<SpeedBoost>();
    step(3);
    EXPECT_FALSE(first.active_self());
    EXPECT_FLOAT_EQ(player.movement->MoveSpeed, 11.5f);
    EXPECT_TRUE(player.trail->is_playing());
    run_to(2);
    pickup<SpeedBoost>();
    step(3);
    EXPECT_FLOAT_EQ(player.movement->MoveSpeed, 13);
    run_to(7.5);
    EXPECT_FLOAT_EQ(player.movement->MoveSpeed, 11.5f);
    EXPECT_FALSE(player.trail->is_playing());
    run_to(9.5);
    EXPECT_FLOAT_EQ(player.movement->MoveSpeed, 10);
}

TEST_F(SeekerTest, CatchesAHiddenBotShowingItAndConcealsItAgainWhenLeft) {
    start();
    Bot& bot = bots[0];
    hide(bot);
    touch(bot);
    EXPECT_FALSE(bot.bar->isTakingDamage) << "no catch during the countdown";
    part();
    finish_countdown();
    touch(bot);
    EXPECT_EQ(player.seeker->hiderBot.get(), bot.hider);
    EXPECT_TRUE(bot.bar->isTakingDamage);
    EXPECT_TRUE(bot.bar->isPlayerDealingDamage);
    EXPECT_EQ(bot.bar->seekerBot.get(), nullptr);
    EXPECT_TRUE(bot.barMain->active_self());
    EXPECT_EQ(bot.alpha(), 1.f);
    part();  // within 0.2 s of the contact
    EXPECT_EQ(bot.bar->health, 3);
    EXPECT_FALSE(bot.bar->isTakingDamage);
    EXPECT_FALSE(bot.barMain->active_self());
    EXPECT_EQ(bot.alpha(), 0.f);
    EXPECT_EQ(player.seeker->hiderBot.get(), bot.hider) << "kept after contact";
}

TEST_F(SeekerTest, DeadBotIsIgnored) {
    start();
    finish_countdown();
    bots[0].hider->isDead = true;
    touch(bots[0]);
    EXPECT_FALSE(bots[0].bar->isTakingDamage);
}

TEST_F(SeekerTest, DoesNothingWhileThePlayerHides) {
    start();
    finish_countdown();
    roster->isHider = true;
    pickup<SpeedBoost>();
    touch(bots[0]);
    EXPECT_FALSE(bots[0].bar->isTakingDamage);
    EXPECT_FLOAT_EQ(player.movement->MoveSpeed, 10);
}

TEST_F(SeekerTest, TheStoresLookGivesTheAnimatorThatCountsAndHits) {
    store_look = true;
    start();
    ASSERT_EQ(player.seeker->SkinAnimator(), player.skinAnim);
    EXPECT_TRUE(player.skinAnim->is_trigger_set("Counting") ||
                player.skinAnim->is_in_state("Counting"));
    finish_countdown();
    touch(bots[0]);
    run(0.25);
    EXPECT_TRUE(player.skinAnim->is_trigger_set("Hit") || player.skinAnim->is_in_state("Hit"));
}

TEST_F(SeekerTest, StrikeOfItsHitPlaysTheBloodOfTheBotLastTouched) {
    start();
    finish_countdown();
    touch(bots[0]);
    part();
    // The skin's animation event "Hit" reaches the relay on the skin.
    BloodFXPlayer& relay = *player.skinAnim->game_object().get_component<BloodFXPlayer>();
    relay.type_info()->methods.at("Hit")(relay);
    EXPECT_TRUE(bots[0].blood->is_playing());
}

// The catches a seek level needs: every caught bot becomes a seeker; the seek tutorial ends with
// three stars at the second catch, other seek levels need five.
class CatchesTest : public SeekerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CatchesTest, EveryHiderCaughtEndsTheLevelWithThreeStars) {
    const bool tutorial = GetParam();
    start(5, tutorial);
    for (Bot& bot : bots) hide(bot);
    goals->OnStart();
    const int needed = tutorial ? 2 : 5;
    EXPECT_EQ(goals->hidersCount, needed);
    finish_countdown();
    for (int i = 0; i < needed; ++i) {
        EXPECT_FALSE(ui->gameOver) << i;
        Bot& bot = bots[size_t(i)];
        touch(bot);
        ASSERT_TRUE(run_until([&] { return bot.seeker->enabled(); }, 2.5)) << i;
        EXPECT_EQ(bot.seeker->currentState, &bot.seeker->playerFollowState);
        EXPECT_EQ(roster->hiders.size(), 5u - size_t(i) - 1);
        part();
    }
    EXPECT_EQ(goals->killCount, needed);
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(ui->CurrentScore, 3);
}

INSTANTIATE_TEST_SUITE_P(SeekTutorial, CatchesTest, ::testing::Bool());

}  // namespace
}  // namespace seeking::test
