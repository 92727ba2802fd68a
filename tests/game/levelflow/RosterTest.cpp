// The start tap and role assignment: which bots play, which seek, how the player starts, by the
// level's kind, its position and the number of completed levels.

#include <algorithm>

#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/GameStartManager.h"
#include "game/levelflow/Tutorial.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

// Checks how roles are handed out when a level starts. StageTest::start() saves the counters and
// builds the scene, and make_more() adds a player and five bots, each with a hider and a disabled
// seeker on the same object. The tests then call StartGameplay() or drive the roster directly, and
// read the outcome from active flags, enabled components, object names and the roster's two lists.
// Whatever make_more() reads, such as spawn, has to be set before start(), because the scene is
// built inside that call.
constexpr int roster_size = 5;
constexpr float bot_speed = 3.5f;

class RosterTest : public StageTest {
protected:
    GameStartManager* starter = nullptr;
    Tutorial* tutorial = nullptr;
    Hider* player = nullptr;
    Seeker* playerSeeker = nullptr;
    JoystickMovement* movement = nullptr;
    std::vector<bi::GameObject*> bots;
    bool spawn = false;  // level 2 moves the roster

    // Runs inside the scene load, after the stage is built, so roster, clock and seq are already
    // valid here. The characters become children of the roster object.
    void make_more(bi::Scene& scene) override {
        seq.level(2).overridePlayerSpawn = spawn;
        seq.level(2).playerPosition = {5, 0, 3};
        bi::GameObject& rosterObject = roster->game_object();
        bi::GameObject& character = scene.create("Player", &rosterObject);
        player = &character.add_component<Hider>();
        playerSeeker = &character.add_component<Seeker>();
        // Player and bots start with the hider role enabled and the seeker role disabled, so an
        // enabled seeker in a test shows that the roster switched it on.
        playerSeeker->set_enabled(false);
        movement = &character.add_component<JoystickMovement>();
        roster->joystickMovement = movement;
        roster->cam = &scene.create("HiderCam");
        // A second start() builds new bots, so pointers from the earlier scene must not stay in
        // the list.
        bots.clear();
        for (int i = 0; i < roster_size; ++i) {
            bi::GameObject& bot = scene.create("Bot" + std::to_string(i), &rosterObject);
            auto& hider = bot.add_component<Hider_Bot>();
            hider.healthBar = &bot.add_component<HealthBar>();
            // Starts at 1 so that the 3 expected later can only come from the role assignment.
            hider.healthBar->health = hider.healthBar->maxHealth = 1;
            hider.agent = &bot.add_component<bi::NavMeshAgent>();
            hider.agent->speed = bot_speed;
            auto& seeker = bot.add_component<Seeker_Bot>();
            seeker.set_enabled(false);
            // The same clock object the starter gets: in hide-and-seek the seeker shows it after
            // its countdown, while paint war and bonus levels show it at the start tap.
            seeker.timer = &clock->game_object();
            bots.push_back(&bot);
            // Only allHiders is filled by hand; the tests expect hiders to be filled by the roster
            // itself.
            roster->allHiders.emplace_back(&bot);
        }
        starter = &scene.create("Start").add_component<GameStartManager>();
        starter->cam = &scene.create("StartCam").add_component<bi::VirtualCamera>();
        starter->timer = &clock->game_object();
        tutorial = &scene.create("Tutorial").add_component<Tutorial>();
        tutorial->hideTutVideo = &scene.create("Video");
        tutorial->hideTutVideo->set_active(false);
        tutorial->hideWorldSpaceTut = &scene.create("SpotHint");
        tutorial->hideWorldSpaceTut->set_active(false);
    }

    static Seeker_Bot& seeker_of(bi::GameObject* bot) { return *bot->get_component<Seeker_Bot>(); }
    // A started bot takes the name of its role.
    static bool started_as(bi::GameObject* bot, const char* role) { return bot->name() == role; }
    static Hider_Bot& hider_of(bi::GameObject* bot) { return *bot->get_component<Hider_Bot>(); }
    std::vector<int> active_bots() const {
        std::vector<int> out;
        for (int i = 0; i < roster_size; ++i)
            if (bots[i]->active_self()) out.push_back(i);
        return out;
    }
    // The seeker component must be enabled and its object active, so a bot that was switched off
    // does not count.
    std::vector<int> seekers() const {
        std::vector<int> out;
        for (int i = 0; i < roster_size; ++i)
            if (bots[i]->active_self() && seeker_of(bots[i]).enabled()) out.push_back(i);
        return out;
    }
    // Compares component addresses, since names change once a bot has started.
    bool listed_hider(int i) const {
        return std::any_of(
            roster->hiders.begin(), roster->hiders.end(),
            [&](const bi::Ref<Hider_Bot>& h) { return h.get() == &hider_of(bots[i]); });
    }
    bool listed_character(int i) const {
        return std::any_of(roster->allHiders.begin(), roster->allHiders.end(),
                           [&](const bi::Ref<bi::GameObject>& o) { return o.get() == bots[i]; });
    }
};

TEST_F(RosterTest, TheHideTutorialIsThePlayerAndTheThirdBotWhichWaitsForTheVideo) {
    start(1, 0);
    starter->StartGameplay();
    // Index 2 is the third bot; the other four are switched off.
    EXPECT_EQ(active_bots(), std::vector<int>{2});
    EXPECT_EQ(seekers(), std::vector<int>{2});
    EXPECT_EQ(roster->seekerBot.get(), &seeker_of(bots[2]));
    for (const auto& bot : roster->hiders) EXPECT_FALSE(bot->game_object().active_self());
    // A bot that becomes the seeker leaves both lists, so it is not treated as someone to be
    // found.
    EXPECT_FALSE(listed_hider(2));
    EXPECT_FALSE(listed_character(2));
    EXPECT_TRUE(roster->isHider);
    EXPECT_TRUE(tutorial->hideTutVideo->active_self());
    EXPECT_TRUE(tutorial->hideWorldSpaceTut->active_self());
    EXPECT_FALSE(shown("Start"));
    run(0.2);
    EXPECT_EQ(bots[2]->transform().local_scale(), glm::vec3(1.15f));
    EXPECT_EQ(bots[2]->name(), "Bot2") << "the seeker waits for the video";

    tutorial->ToggleHideTutVideo(false);
    EXPECT_FALSE(tutorial->hideTutVideo->active_self());
    EXPECT_TRUE(started_as(bots[2], "Seeker"));
    // Longer than the 3 s after which an ordinary level shows its clock.
    run(4);
    EXPECT_FALSE(shown("Clock")) << "the hide tutorial has no clock";
}

// The saved counters and the line-up expected from them. Bots in neither group are switched off:
// position 2 with 1 completed gives 2 hiders and 1 seeker, so 2 of the 5 are off.
struct LineUpCase {
    int position, completed;
    size_t hiders, seekers;
};

class LineUpTest : public RosterTest, public ::testing::WithParamInterface<LineUpCase> {};

// The second seeker comes out of the hiders and not on top of them: position 2 has three active
// bots with 1 completed (2 + 1) and with 21 completed (1 + 2).
TEST_P(LineUpTest, ThinsByPositionAndAddsASecondSeekerPastTwenty) {
    const LineUpCase c = GetParam();
    start(c.position, c.completed);
    starter->StartGameplay();
    run(0.2);
    EXPECT_EQ(roster->hiders.size(), c.hiders);
    const std::vector<int> seeking = seekers();
    ASSERT_EQ(seeking.size(), c.seekers);
    // Proves that no active bot is left without a role.
    EXPECT_EQ(active_bots().size(), c.hiders + c.seekers);
    for (int i : seeking) {
        EXPECT_TRUE(started_as(bots[i], "Seeker"));
        EXPECT_FALSE(listed_hider(i));
        EXPECT_FALSE(listed_character(i));
        EXPECT_EQ(bots[i]->transform().local_scale(), glm::vec3(1.15f));
    }
    for (const auto& bot : roster->hiders) {
        EXPECT_TRUE(started_as(&bot->game_object(), "Hider"));
        EXPECT_TRUE(bot->enabled());
        EXPECT_EQ(bot->healthBar->health, 3);
        EXPECT_EQ(bot->healthBar->maxHealth, 3);
        // Bots hiding beside the player are slowed, 3.5 to 3.25; in seek mode they are sped up to
        // 4.0 instead.
        EXPECT_FLOAT_EQ(bot->agent->speed, bot_speed - 0.25f);
    }
    EXPECT_TRUE(roster->isHider);
    EXPECT_FALSE(starter->cam->game_object().active_self());
    EXPECT_FALSE(shown("Start"));
    EXPECT_FALSE(shown("Clock")) << "the seeker shows the clock after its count-down";
    // Brings the time since the tap to 2.9 s, and the next run to 3.1 s, so the two checks sit on
    // either side of the 3 s countdown.
    run(2.7);
    EXPECT_FALSE(shown("Clock"));
    run(0.2);
    EXPECT_TRUE(shown("Clock"));
    EXPECT_EQ(clock->timerText->text, "01:00");
}

// The thinning steps lie between positions 4 and 5 and between 9 and 10: two bots off, then one,
// then none. The pair 20 and 21 completed marks the edge for the second seeker, as 20 still gives
// one.
INSTANTIATE_TEST_SUITE_P(HideAndSeek, LineUpTest,
                         ::testing::Values(LineUpCase{2, 1, 2, 1}, LineUpCase{4, 20, 2, 1},
                                           LineUpCase{5, 4, 3, 1}, LineUpCase{9, 8, 3, 1},
                                           LineUpCase{10, 9, 4, 1}, LineUpCase{2, 21, 1, 2},
                                           LineUpCase{5, 25, 2, 2}, LineUpCase{10, 40, 3, 2},
                                           // after the wrap the position decides, not the count
                                           LineUpCase{3, 12, 2, 1}));

TEST_F(RosterTest, APaintWarStartsEveryBotThenKeepsTwoPainters) {
    start(2, 6, GameMode::PaintWar);
    starter->StartGameplay();
    EXPECT_EQ(active_bots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(roster->hiders.size(), 2u);
    // Goes over all five bots, including the three now switched off: their changed names show that
    // they were started before being removed.
    for (bi::GameObject* bot : bots) EXPECT_TRUE(started_as(bot, "Hider"));
    EXPECT_TRUE(seekers().empty());
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 11);
    EXPECT_TRUE(shown("Clock"));
    EXPECT_TRUE(roster->isHider);
}

TEST_F(RosterTest, ABonusLevelIsThePlayerAlone) {
    start(2, 6, GameMode::Bonus);
    starter->StartGameplay();
    EXPECT_TRUE(active_bots().empty());
    EXPECT_TRUE(roster->hiders.empty());
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 12);
    EXPECT_TRUE(shown("Clock"));
    EXPECT_FALSE(shown("Start"));
}

TEST_F(RosterTest, InSeekModeEveryBotHidesStrongerAndFasterFromThePlayer) {
    start(2, 6);
    roster->SetPlayerAsSeeker();
    run(0.2);
    EXPECT_FALSE(roster->isHider);
    EXPECT_FALSE(player->enabled());
    // The player counts as hiding although the Hider component is disabled.
    EXPECT_TRUE(player->isHiding);
    EXPECT_TRUE(playerSeeker->enabled());
    EXPECT_TRUE(started_as(&playerSeeker->game_object(), "Player_Seeker"));
    EXPECT_EQ(playerSeeker->transform().local_scale(), glm::vec3(1.15f));
    EXPECT_FALSE(roster->cam->active_self());
    EXPECT_TRUE(movement->enabled());
    // Nobody is thinned out in seek mode, although position 2 would lose two bots when the player
    // hides.
    EXPECT_EQ(roster->hiders.size(), size_t(roster_size));
    for (const auto& bot : roster->hiders) {
        EXPECT_TRUE(started_as(&bot->game_object(), "Hider"));
        EXPECT_EQ(bot->healthBar->health, 3);
        EXPECT_FLOAT_EQ(bot->agent->speed, bot_speed + 0.5f);
    }
    EXPECT_TRUE(seekers().empty());
}

TEST_F(RosterTest, ARosterTooSmallIsLoggedNotOverrun) {
    start(2, 25);
    // Asks for seven bots to be switched off where only five exist; the list must end up empty.
    roster->TurnOffBots(4);
    roster->TurnOffBots(3);
    EXPECT_TRUE(roster->hiders.empty());
    // With 25 completed this would pick two seekers, but no bot remains, so seekerBot stays null
    // and the log says why.
    roster->SetPlayerAsHider();
    EXPECT_FALSE(roster->seekerBot);
    EXPECT_TRUE(engine.log().contains("no bot in the roster"));
}

TEST_F(RosterTest, TheLevelMayMoveTheRosterToItsSpawnPoint) {
    // Must come before start(), which copies the flag into level 2 through make_more().
    spawn = true;
    start(2, 1);
    EXPECT_EQ(roster->transform().position(), glm::vec3(5, 0, 3));
}

TEST_F(RosterTest, SpaceMakesThePlayerFaster) {
    start(2, 1);
    press(bi::Key::space);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 12);
}

}  // namespace
}  // namespace levelflow::test
