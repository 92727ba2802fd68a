// A whole seek-mode level on the seek tutorial, as the player meets it: the seek control on the
// start screen (free at the seek tutorial), the player seeker's countdown, catching the
// tutorial's two hider bots by touching them, the winning screen and the decline control paying
// the shown coins into the wallet.

#include "game/economy/AdsManagerVexa.h"
#include "game/economy/CurrencyManager.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/WinningScreenStars.h"
#include "tests/game/seeking/SeekingFixture.h"

namespace seeking::test {
namespace {

class SeekLevelTest : public SeekingTest {
protected:
    AdsManagerVexa* offers = nullptr;
    CurrencyManager* wallet = nullptr;
    CollosionHandlerPlayer* pickups = nullptr;
    bi::GameObject* inGame = nullptr;
    bi::GameObject* winStars = nullptr;
    bi::GameObject* noThanks = nullptr;
    bi::Text* coinsShown = nullptr;

    // The seek tutorial comes after three completed levels; five bots stand in the roster, two
    // spots wait for them and the wallet holds 100 coins.
    void make_level() {
        bi::save_store(engine).set_int("currency", 100);
        build({.playerHides = false,
               .bots = 5,
               .spots = {{6, 0, 4}, {-6, 0, 4}},
               .infiniteLevel = 3});
        roster->joystickMovement = player.movement;
        pickups = &player.object->add_component<CollosionHandlerPlayer>();
        bi::GameObject& canvas = *engine.scene().find("Canvas");
        inGame = &object("InGame", &canvas, false);
        ui->inGameScreen = inGame;
        ui->startScreen = &object("Start", &canvas);
        ui->currency = &object("Currency", &canvas);
        noThanks = &object("NoThanks", ui->winningScreen.get(), false);
        ui->noThanksButtonWinScreen = noThanks;
        coinsShown = &object("Coins", ui->winningScreen.get()).add_component<bi::Text>();
        ui->coinsCollected = coinsShown;
        winStars = &object("Stars", ui->winningScreen.get());
        winStars->add_component<WinningScreenStars>();
        wallet = &object("Wallet", &canvas).add_component<CurrencyManager>();
        offers = &object("Offers", &canvas).add_component<AdsManagerVexa>();
        step();
    }
    // Keeps the player touching the bot, wherever it goes, until it is caught (its seeker
    // enabled); at most `seconds`.
    bool chase(const Bot& bot, double seconds) {
        return run_until(
            [&] {
                player.place(bot.position() - glm::vec3(0, 0, 1));
                return bot.seeker->enabled();
            },
            seconds);
    }
    void part() {
        player.place({-10, 0, -10});
        step(3);
    }
};

TEST_F(SeekLevelTest, SeekTutorialWonByCatchingBothHiders) {
    make_level();
    ASSERT_EQ(wallet->TotalAmount(), 100);

    // The seek control: free on the seek tutorial, the tutorial level swapped in, two hiders left.
    offers->SeekmodeButton();
    EXPECT_FALSE(bi::save_store(engine).has("UnlockedSeekMode"));
    EXPECT_TRUE(seekTutorial->active_self());
    EXPECT_FALSE(level->game_object().active_self());
    EXPECT_FALSE(roster->isHider);
    ASSERT_EQ(roster->hiders.size(), 2u);
    EXPECT_TRUE(player.seeker->enabled());
    EXPECT_FALSE(player.hider->enabled());
    EXPECT_TRUE(player.hider->isHiding);
    EXPECT_FALSE(ui->startScreen->active_self());
    EXPECT_TRUE(inGame->active_self());
    for (const auto& bot : roster->hiders) EXPECT_EQ(bot->healthBar->health, 3);
    EXPECT_EQ(goals->hidersCount, 2);
    EXPECT_EQ(goals->killCountText->text, "0/2");

    // The countdown: the player's own camera, no joystick, no catching until it ends.
    start_clock();
    EXPECT_EQ(player.counter->text, "3");
    EXPECT_TRUE(player.camera->active_self());
    EXPECT_FALSE(player.joystick->game_object().active_self());
    EXPECT_FALSE(player.seeker->canKill);
    run_to(1.5);
    EXPECT_EQ(player.counter->text, "2");
    run_to(3.1);
    EXPECT_TRUE(player.seeker->canKill);
    EXPECT_FALSE(player.camera->active_self());
    EXPECT_TRUE(player.joystick->game_object().active_self());
    EXPECT_FALSE(levelTimer->active_self()) << "the seek tutorial shows no clock";

    // Let the bots reach their spots, then catch both: the radar reveals hidden ones.
    EXPECT_TRUE(
        run_until([&] { return roster->hiders[0]->isHiding && roster->hiders[1]->isHiding; }, 20));
    std::vector<Hider_Bot*> hiders = roster_bots();
    for (size_t i = 0; i < hiders.size(); ++i) {
        EXPECT_FALSE(ui->gameOver) << i;
        Hider_Bot* hider = hiders[i];
        auto caught =
            std::find_if(bots.begin(), bots.end(), [&](const Bot& b) { return b.hider == hider; });
        ASSERT_NE(caught, bots.end());
        ASSERT_TRUE(chase(*caught, 3)) << "catch " << i;
        EXPECT_EQ(goals->killCount, int(i) + 1);
        EXPECT_EQ(goals->killCountText->text, std::to_string(i + 1) + "/2");
        part();
    }
    EXPECT_TRUE(roster->hiders.empty());
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_FALSE(ui->failScreen->active_self());

    // The winning screen a second later: 30 to 41 coins, no stars; the decline control at 3 s.
    EXPECT_FALSE(ui->winningScreen->active_self());
    run(1.1);
    ASSERT_TRUE(ui->winningScreen->active_self());
    EXPECT_FALSE(inGame->active_self());
    EXPECT_TRUE(ui->currency->active_self());
    EXPECT_FALSE(winStars->active_self());
    const int coins = pickups->collectedCoins;
    EXPECT_GE(coins, 30);
    EXPECT_LE(coins, 41);
    EXPECT_EQ(coinsShown->text, std::to_string(coins));
    EXPECT_FALSE(noThanks->active_self());
    run(2);
    EXPECT_TRUE(noThanks->active_self());

    offers->GetDoubleCoinsRV(false);
    EXPECT_EQ(wallet->TotalAmount(), 100 + coins);
    EXPECT_EQ(bi::save_store(engine).get_int("currency", 0), 100 + coins);

    // On to the next level; the seek tutorial leaves seek mode locked.
    levels->OnLevelCompleted();
    EXPECT_EQ(bi::save_store(engine).get_int("InfiniteLevel", 0), 4);
    EXPECT_FALSE(bi::save_store(engine).has("UnlockedSeekMode"));
}

}  // namespace
}  // namespace seeking::test
