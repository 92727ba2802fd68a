// The legacy player on the example file's clips.

#include <gmock/gmock.h>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Log.h"
#include "tests/platform/anim/AnimTest.h"

namespace bi::test {
namespace {

// Plays clips of character.json by name through LegacyAnimation, with no states or triggers
// involved. make_player builds Character > Body > Head, and the tests then step frames of 0.125 s
// and read Head's scale or ask whether the clip still plays. Only head is set among the fixture's
// object pointers; body, arm and receiver stay null.
class LegacyPlayer : public AnimTest {
protected:
    // The Hit clip scales Body/Head from 1 to 2 over 0.5 s.
    LegacyAnimation& make_player(bool play_automatically) {
        Scene::Build build(engine.scene());  // fields first, then the enable that plays
        GameObject& character = engine.scene().create("Character");
        GameObject& body_part = engine.scene().create("Body", &character);
        head = &engine.scene().create("Head", &body_part);
        LegacyAnimation& player = character.add_component<LegacyAnimation>();
        std::string why;
        player.clips = engine.assets().load<AnimatorController>("character.json", why);
        player.clip = "Hit";
        player.play_automatically = play_automatically;
        return player;
    }
};

TEST_F(LegacyPlayer, PlaysAutomaticallyAndStopsAtTheEndOfAClipThatDoesNotLoop) {
    LegacyAnimation* player = &make_player(true);
    EXPECT_TRUE(player->is_playing("Hit"));
    // Playing began when the player was enabled, so two frames are 0.25 s, half of the clip: scale
    // 1.5. Two more reach its end.
    frames(2);
    EXPECT_FLOAT_EQ(head->transform().local_scale().x, 1.5f);
    frames(2);
    EXPECT_FALSE(player->is_playing());
    frames(2);
    EXPECT_EQ(head->transform().local_scale(), glm::vec3(2)) << "holds its last pose";
}

TEST_F(LegacyPlayer, PlaysByNameAndLoopingClipsKeepPlaying) {
    LegacyAnimation* player = &make_player(false);
    EXPECT_FALSE(player->is_playing());
    ASSERT_TRUE(player->play("Spin"));
    // 3 s, three turns of the 1 s clip, so a player that ignored looping would have stopped.
    frames(24);
    EXPECT_TRUE(player->is_playing("Spin"));
    player->stop();
    EXPECT_FALSE(player->is_playing());

    EXPECT_FALSE(player->play("Fly"));
    EXPECT_EQ(engine.log().count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.log().contains(
        "LegacyAnimation on 'Character': cannot play \"Fly\": character.json has no such clip"));
}

TEST_F(LegacyPlayer, TimeScaleZeroFreezesIt) {
    LegacyAnimation* player = &make_player(true);
    frames(1);
    engine.time().set_time_scale(0);
    // Eight frames would be 1 s and run past the end of the 0.5 s clip. Frozen, the scale stays at
    // 1 + 0.125 / 0.5 = 1.25 and the clip still counts as playing.
    frames(8);
    EXPECT_TRUE(player->is_playing());
    EXPECT_FLOAT_EQ(head->transform().local_scale().x, 1.25f);
}

}  // namespace
}  // namespace bi::test
