// The bonus level's pickups and props, with real trigger volumes: gold adds to the level's
// coins, the spin speeds the character up and ends early in a hiding spot, the freeze stops and
// uncovers the hider bots for 10 s, portals teleport without sending the player back, and a
// platform carries the player only while at rest.

#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingComponents.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/Coins.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/FreezePowerUp.h"
#include "game/levelflow/Gold.h"
#include "game/levelflow/LevelflowComponents.h"
#include "game/levelflow/MovingPlatform.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Portal.h"
#include "game/levelflow/SpinPowerUp.h"
#include "game/levelflow/Trigger.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// Drives the player's character into real trigger boxes and checks what each pickup or prop does
// to it. Each test builds its scene inside build(), with make_player for the character and
// volume() for the boxes, then moves the character with move_player and lets frames or seconds
// pass. Effects are read from the shared player, movement and visual pointers, which are null
// until make_player has run. Volumes stand well apart, so one move touches one of them.
class PickupsTest : public EconomyTest {
protected:
    PickupsTest() {
        bi::install_physics(engine);
        register_levelflow_components(engine.registry());
        register_hiding_components(engine.registry());
    }

    CollosionHandlerPlayer* player = nullptr;
    JoystickMovement* movement = nullptr;
    bi::GameObject* visual = nullptr;

    // The player's character at the origin: a capsule, its movement, its visual root and the
    // spin effect.
    void make_player() {
        bi::GameObject& character = object("Character");
        character.set_tag("Player");
        character.add_component<bi::CapsuleCollider>();
        movement = &character.add_component<JoystickMovement>();
        visual = &object("Body", &character);
        auto& sfx = add<bi::ParticleEffect>("SpinFX", &character);
        // Off, so that is_playing() turning true in the spin test can come only from the pickup.
        sfx.play_on_awake = false;
        player = &character.add_component<CollosionHandlerPlayer>();
        player->main = visual;
        player->spinSFX = &sfx;
    }
    // A trigger box at `where`, tagged `tag`, with component T.
    template <class T>
    T& volume(std::string name, glm::vec3 where, const char* tag = "Collectible") {
        bi::GameObject& o = object(std::move(name));
        o.set_tag(tag);
        o.transform().set_position(where);
        o.add_component<bi::BoxCollider>().set_trigger(true);
        return o.add_component<T>();
    }
    void move_player(glm::vec3 to) {
        // The character is set down at the target without crossing the space between, so going
        // from 30 to 50 or back to 10 touches nothing on the way. The three steps give physics
        // time to report the contact and the component time to react.
        player->transform().set_position(to);
        step(3);
    }
    // Two spins on the way, at x 10 and 20, and the first picked up: the speed before it.
    float pick_up_the_first_of_two_spins() {
        build([&] {
            make_player();
            volume<SpinPowerUp>("Spin1", {10, 0, 0});
            volume<SpinPowerUp>("Spin2", {20, 0, 0});
        });
        step(3);
        // Read before the pickup and returned, so the tests compare against the character's own
        // speed instead of a fixed number.
        const float speed = movement->MoveSpeed;
        move_player({10, 0, 0});
        return speed;
    }
};

TEST_F(PickupsTest, GoldWorthOnePickedUpThreeTimesCountsThreeAndFlattensEachPickup) {
    std::vector<Gold*> gold;
    build([&] {
        make_player();
        auto& parent = add<Coins>("Coins");
        for (int i = 0; i < 3; ++i) {
            gold.push_back(&volume<Gold>("Gold" + std::to_string(i), {10.f * (i + 1), 0, 0}));
            gold.back()->transform().set_parent(&parent.transform());
        }
    });
    step(3);
    for (int i = 0; i < 3; ++i) move_player({10.f * (i + 1), 0, 0});
    // Gives the last pickup time to flatten to zero in x and z. Its collider is switched off too,
    // so the coin left in the scene cannot be counted twice.
    run(0.3);
    EXPECT_EQ(player->collectedCoins, 3);
    EXPECT_EQ(one_shots(), 0u) << "no AudioManager in this scene";
    for (Gold* g : gold) {
        EXPECT_FALSE(g->game_object().get_component<bi::BoxCollider>()->enabled());
        EXPECT_EQ(g->transform().local_scale(), glm::vec3(0, 1, 0));
        EXPECT_TRUE(g->game_object().active_self()) << "it stays in the scene";
    }
    EXPECT_EQ(engine.scene().find("Coins")->get_component<Coins>()->coinsCount, 3);
}

TEST_F(PickupsTest, ASpinActsTenSecondsAndASecondPickupOnlyStartsTheTimeAgain) {
    const float speed = pick_up_the_first_of_two_spins();
    EXPECT_TRUE(player->isSpinning);
    EXPECT_FLOAT_EQ(player->col->radius(), 1);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, speed + 1);
    EXPECT_TRUE(player->spinSFX->is_playing());
    EXPECT_FALSE(engine.scene().find("Spin1"));
    run(0.2);
    EXPECT_NE(visual->transform().local_rotation(), glm::quat(1, 0, 0, 0));
    run(5);
    move_player({20, 0, 0});
    EXPECT_FLOAT_EQ(movement->MoveSpeed, speed + 1) << "one step of speed for one spin";
    // The second pickup came about 5.2 s after the first, so this reaches about 14.2 s: beyond the
    // first spin's 10 s, but short of the new end near 15.2 s. The 1.2 s that follow pass it.
    run(9);
    EXPECT_TRUE(player->isSpinning) << "the second pickup started the 10 s again";
    run(1.2);
    EXPECT_FALSE(player->isSpinning);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, speed);
    EXPECT_FLOAT_EQ(player->col->radius(), 0.5f);
    EXPECT_EQ(visual->transform().local_rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PickupsTest, StoppingTheSpinEarlyUndoesItAtOnceAndTheOldTimerCannotCutALaterSpin) {
    const float speed = pick_up_the_first_of_two_spins();
    run(1);
    player->StopSpinning();  // the player entered a hiding spot
    EXPECT_FALSE(player->isSpinning);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, speed);
    EXPECT_EQ(visual->transform().local_rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(player->spinSFX->is_playing());
    // The added speed may be taken off once only; without a check for a running spin, a second
    // stop would leave the character slower than it began.
    player->StopSpinning();
    EXPECT_FLOAT_EQ(movement->MoveSpeed, speed) << "a second stop changes nothing";
    run(5);
    move_player({20, 0, 0});
    // The second spin starts about 6 s after the first, so this is about 12 s on the first one's
    // clock. A timer left over from it would have fired at 10 s and ended the new spin.
    run(6);
    EXPECT_TRUE(player->isSpinning) << "the first spin's 10 s are over but this one has 4 s left";
}

TEST_F(PickupsTest, AFreezeStopsAndUncoversTheBotsForTenSecondsAndTheyStayExposed) {
    std::vector<Hider_Bot*> bots;
    build([&] {
        make_player();
        auto& roster = add<PlayerManager>("Characters");
        for (int i = 0; i < 2; ++i) {
            bi::GameObject& o = object("Bot" + std::to_string(i), &roster.game_object());
            o.transform().set_position({-20.f - 5 * i, 0, 0});
            Hider_Bot& bot = o.add_component<Hider_Bot>();
            bot.anim = &o.add_component<bi::Animator>();
            bot.freezeObj = &object("Ice", &o);
            bot.freezeObj->set_active(false);
            // Hiding from the start, so that the pickup has something to uncover.
            bot.isHiding = true;
            roster.hiders.emplace_back(&bot);
            bots.push_back(&bot);
        }
        volume<FreezePowerUp>("Freeze", {10, 0, 0});
    });
    step(3);
    move_player({10, 0, 0});
    EXPECT_FALSE(engine.scene().find("Freeze"));
    for (Hider_Bot* bot : bots) {
        EXPECT_FALSE(bot->isHiding);
        EXPECT_TRUE(bot->freezeObj->active_self());
        EXPECT_FALSE(bot->anim->enabled());
    }
    // 9.8 s falls just inside the ten seconds and the further 0.3 s just outside, which brackets
    // the end of the freeze without relying on one exact frame.
    run(9.8);
    EXPECT_TRUE(bots[0]->freezeObj->active_self());
    run(0.3);
    for (Hider_Bot* bot : bots) {
        EXPECT_FALSE(bot->freezeObj->active_self());
        EXPECT_TRUE(bot->anim->enabled());
        EXPECT_FALSE(bot->isHiding) << "exposed for the rest of the level";
    }
}

TEST_F(PickupsTest, APortalTeleportsOnceAndThePairWorksAgainAfterWalkingOut) {
    Portal* a = nullptr;
    Portal* b = nullptr;
    build([&] {
        make_player();
        a = &volume<Portal>("PortalA", {10, 0, 0}, "Untagged");
        b = &volume<Portal>("PortalB", {30, 0, 0}, "Untagged");
        // Linked both ways, because the arrival portal must know it is receiving someone.
        a->otherPortal = b;
        b->otherPortal = a;
    });
    step(3);
    move_player({10, 0, 0});
    EXPECT_NEAR(player->transform().position().x, 30, 1e-4);
    step(3);
    EXPECT_NEAR(player->transform().position().x, 30, 1e-4) << "not sent back";
    // inUse marks the portal the player arrived in. While it is set, contact with that portal does
    // not teleport; walking out clears it, and without that the pair would stay blocked.
    EXPECT_TRUE(b->inUse);
    EXPECT_TRUE(movement->enabled()) << "the arrival gives the movement back";
    move_player({50, 0, 0});
    EXPECT_FALSE(b->inUse);
    move_player({10, 0, 0});
    EXPECT_NEAR(player->transform().position().x, 30, 1e-4) << "the pair works again";
}

TEST_F(PickupsTest, APlatformAtRestCarriesThePlayerAndOneMovingDoesNot) {
    Trigger* slide = nullptr;
    MovingPlatform* platform = nullptr;
    build([&] {
        make_player();
        // The platform hears the step before its own slide starts.
        platform = &volume<MovingPlatform>("Slide", {10, 0, 0}, "Untagged");
        slide = &platform->game_object().add_component<Trigger>();
        // The slide runs 5 along z and back at 1 s each way, so the 2.1 s run below sees it
        // finished and at rest.
        slide->target = {10, 0, 5};
        slide->tweenDuration = 1;
        platform->trigger = slide;
    });
    bi::Transform& roster = object("Characters").transform();
    // Gives the player a parent of its own, so that "keeps its parent" can be told from being
    // detached, which leaves null.
    player->transform().set_parent(&roster);
    step();
    EXPECT_TRUE(slide->isMoving) << "it slides once when play begins";
    // Contact made during the opening slide must not attach the player, and leaving must then not
    // detach it from a parent the platform never set.
    move_player({10, 0, 0});
    EXPECT_EQ(player->transform().parent(), &roster);
    move_player({50, 0, 0});
    EXPECT_EQ(player->transform().parent(), &roster)
        << "leaving a platform that did not carry it keeps its parent";
    run(2.1);
    EXPECT_FALSE(slide->isMoving);
    EXPECT_NEAR(slide->transform().local_position().z, 0, 1e-4) << "there and back";
    move_player({10, 0, 0});
    EXPECT_EQ(player->transform().parent(), &slide->transform());
    EXPECT_TRUE(slide->isMoving) << "the player's step starts it again";
    // Moving 30 along z takes the player clear of the platform, even at the slide's far end.
    // Having carried it, the platform now lets go, and the parent becomes null, not the earlier
    // roster.
    move_player({10, 0, 30});
    EXPECT_EQ(player->transform().parent(), nullptr);
}

}  // namespace
}  // namespace economy::test
