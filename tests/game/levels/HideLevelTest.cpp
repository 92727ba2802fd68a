// A whole hide-and-seek level as a hider, as the player meets it: the start tap, the seeker's
// countdown, three spots in turn (run in with the joystick or stop inside, judged, painted to a
// match, done, wait, unhide for the spot's coin), the winning screen with three stars and the
// level's coins, and the decline control paying those coins into the wallet.

#include <algorithm>

#include "game/economy/AdsManagerVexa.h"
#include "game/economy/CurrencyManager.h"
#include "game/hiding/Hider_Bot.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/GameStartManager.h"
#include "game/levelflow/Gold.h"
#include "game/levelflow/WinningScreenStars.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/game/hiding/HidingFixture.h"
#include "tests/game/seeking/SeekingFixture.h"

namespace hiding::test {
namespace {

constexpr int gold_value = 10;
constexpr int wallet_start = 100;

// Level 2 of the hiding world on a walkable floor, with the start tap, the screens, the goal
// bar, the wallet, the offers, four bots in the roster (two are switched off at position 2, one
// becomes the seeker, one hides), four spots and a gold pickup on the way to the first spot.
class HideLevelTest : public HidingTest {
protected:
    GameStartManager* start = nullptr;
    AdsManagerVexa* offers = nullptr;
    CurrencyManager* wallet = nullptr;
    CollosionHandlerPlayer* pickups = nullptr;
    WinningScreenStars* winStars = nullptr;
    bi::GameObject* startScreen = nullptr;
    bi::GameObject* inGame = nullptr;
    bi::GameObject* winScreen = nullptr;
    bi::GameObject* noThanks = nullptr;
    bi::GameObject* clockDisplay = nullptr;
    bi::Text* coinsShown = nullptr;
    std::vector<HidingSpot*> spots;
    std::vector<bi::GameObject*> bots;

    HideLevelTest() { bi::install_nav(engine); }

    void make_scene() {
        store.set_int("InfiniteLevel", 1);
        store.set_int("currency", wallet_start);
        build([&] {
            make_level(2);
            make_floor();
            make_player();
            movement->set_enabled(false);
            roster->isHider = false;
            roster->joystickMovement = movement;
            pickups = &player->add_component<CollosionHandlerPlayer>();
            make_health_bar(*player, hider->healthBar);
            for (int i = 0; i < 4; ++i) make_bot(i);
            spots = {&make_spot("Spot1", {0, 0, 6}),
                     &make_spot("Spot2", {-7, 0, 0}, Pattern::DoubleColor),
                     &make_spot("Spot3", {7, 0, 0}), &make_spot("Spot4", {0, 0, -7})};
            make_gold({0, 0, 3});
            make_screens();
        });
    }

    // The joystick's direction is taken relative to the main camera, which looks along +z.
    bool inside(const HidingSpot& spot) const {
        const glm::vec3 d =
            player->transform().position() - spot.game_object().transform().position();
        return std::abs(d.x) < 1.2f && std::abs(d.z) < 1.2f;
    }
    bool run_until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += frame) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // A free spot the player has not hidden in yet.
    HidingSpot* next_spot() {
        for (HidingSpot* spot : spots)
            if (spot->isAvailable && !spot->collectedCoins) return spot;
        return nullptr;
    }
    // The mask the spot judges against, as the player's character 0 wears it.
    std::shared_ptr<bi::Texture2D> reference(const HidingSpot& spot) {
        MaskModel masks = mask->GetMasks(spot.objectType, 0);
        return spot.pattern == Pattern::DoubleColor ? masks.doubleColorMask : masks.singleColorMask;
    }
    bi::PaintableTexture& paintable() {
        return *hider->currentRend->game_object().get_component<bi::PaintableTexture>();
    }

private:
    std::shared_ptr<bi::AnimatorController> botController = seeking::test::character_controller();

    void make_health_bar(bi::GameObject& character, bi::Ref<HealthBar>& field) {
        bi::GameObject& bar = object("Bar", &character);
        field = &bar.add_component<HealthBar>();
        field->main = &object("Main", &bar);
        field->main->set_active(false);
        field->fill = &object("Fill", field->main.get()).add_component<bi::Image>();
    }

    void make_floor() {
        bi::GameObject& root = level[1]->game_object();
        root.add_component<bi::NavMeshSurface>();
        bi::GameObject& ground = object("Floor", &root);
        ground.add_component<bi::MeshFilter>().mesh = bi::Mesh::plane(30, 30);
        ground.add_component<bi::NavMeshSource>();
        auto& box = ground.add_component<bi::BoxCollider>();
        box.set_size({30, 0.2f, 30});
        box.set_center({0, -0.1f, 0});
    }

    // A computer-controlled character: a hider and a disabled seeker on one object, far from
    // the player's start.
    void make_bot(int index) {
        bi::GameObject& o = object("Bot" + std::to_string(index + 1), &roster->game_object());
        o.set_tag("Player");
        o.transform().set_position({12.f - 1.5f * float(index), 0, 12});
        auto& col = o.add_component<bi::CapsuleCollider>();
        col.set_trigger(true);
        col.set_center({0, 1, 0});
        auto& agent = o.add_component<bi::NavMeshAgent>();
        auto& rend = o.add_component<bi::MeshRenderer>();
        rend.shared_material = std::make_shared<bi::Material>();
        auto& hiderBot = o.add_component<Hider_Bot>();
        auto& seeker = o.add_component<Seeker_Bot>();
        seeker.set_enabled(false);
        hiderBot.agent = seeker.agent = &agent;
        hiderBot.rend = seeker.rend = &rend;
        seeker.outlineMat = std::make_shared<bi::Material>();
        bi::GameObject& hiderSkin = object("HiderSkin", &o);
        hiderBot.anim = &hiderSkin.add_component<bi::Animator>();
        hiderBot.anim->controller = botController;
        bi::GameObject& seekerSkin = object("SeekerSkin", &o);
        seekerSkin.set_active(false);
        object("Skin", &seekerSkin).add_component<bi::Animator>().controller = botController;
        seeker.hiderSkin = &hiderSkin;
        seeker.seekerSkin = &seekerSkin;
        make_health_bar(o, hiderBot.healthBar);
        bi::GameObject& panel = object("Panel", &o);
        panel.set_active(false);
        seeker.counterText = &object("Counter", &panel).add_component<bi::Text>();
        seeker.radar = &object("Radar", &o);
        seeker.warning = &object("Warning", &o);
        seeker.timer = clock_display();
        bots.push_back(&o);
    }

    bi::GameObject* clock_display() {
        if (!clockDisplay) {
            clockDisplay = &object("ClockDisplay");
            clockDisplay->set_active(false);
        }
        return clockDisplay;
    }

    void make_gold(const glm::vec3& at) {
        bi::GameObject& o = object("Gold");
        o.set_tag("Collectible");
        o.transform().set_position(at);
        auto& sphere = o.add_component<bi::SphereCollider>();
        sphere.set_trigger(true);
        sphere.set_center({0, 1, 0});
        o.add_component<Gold>().value = gold_value;
    }

    bi::GameObject& panel(const char* name, bi::GameObject& parent, bool active) {
        bi::GameObject& o = object(name, &parent);
        o.set_active(active);
        return o;
    }

    void make_screens() {
        bi::GameObject& canvas = object("Canvas");
        startScreen = &panel("Start", canvas, true);
        inGame = &panel("InGame", canvas, false);
        winScreen = &panel("Win", canvas, false);
        noThanks = &panel("NoThanks", *winScreen, false);
        ui->startScreen = startScreen;
        ui->inGameScreen = inGame;
        ui->winningScreen = winScreen;
        ui->noThanksButtonWinScreen = noThanks;
        coinsShown = &object("Coins", winScreen).add_component<bi::Text>();
        ui->coinsCollected = coinsShown;
        ui->winningMessage = &object("Message", winScreen).add_component<bi::Text>();
        ui->failScreen = &panel("Fail", canvas, false);
        ui->ConfettiFX = &panel("Confetti", canvas, false);
        ui->currency = &panel("Currency", canvas, true);
        ui->reviveScreen = &panel("Revive", canvas, false);
        ui->unHideButton = &panel("Unhide", canvas, false).add_component<bi::CanvasGroup>();
        winStars = &object("Stars", winScreen).add_component<WinningScreenStars>();
        for (int i = 0; i < 3; ++i) {
            winStars->dimmedIcons.emplace_back(
                &object("Dim" + std::to_string(i), &winStars->game_object()));
            winStars->starIcons.emplace_back(
                &object("Lit" + std::to_string(i), &winStars->game_object()));
        }

        goal->coinsText = &panel("CoinGoal", canvas, false);
        goal->fill = &object("Bar", goal->coinsText.get()).add_component<bi::Image>();
        goal->star1 = &object("Star1", goal->coinsText.get());
        goal->star2 = &object("Star2", &object("Star2Holder", goal->coinsText.get()));
        goal->star3 = &object("Star3", goal->coinsText.get());
        goal->killCountText = &panel("Kills", canvas, false).add_component<bi::Text>();
        goal->paintWarGoal = &panel("PaintWarGoal", canvas, false);
        goal->runCam = &object("RunCam").add_component<bi::VirtualCamera>();

        start = &object("GameStart").add_component<GameStartManager>();
        start->cam = &object("StartCam").add_component<bi::VirtualCamera>();
        start->timer = clock_display();
        wallet = &object("Wallet", &canvas).add_component<CurrencyManager>();
        offers = &object("Offers", &canvas).add_component<AdsManagerVexa>();
    }
};

TEST_F(HideLevelTest, ThreeSpotsHiddenInWinThreeStarsAndThePickedUpCoinsReachTheWallet) {
    make_scene();
    ASSERT_EQ(wallet->TotalAmount(), wallet_start);

    // The start tap: two bots off at position 2, one seeker counting down, one hider bot.
    start->StartGameplay();
    EXPECT_TRUE(roster->isHider);
    EXPECT_FALSE(startScreen->active_self());
    EXPECT_TRUE(inGame->active_self());
    EXPECT_TRUE(goal->coinsText->active_self());
    EXPECT_FALSE(start->cam->game_object().active_self());
    ASSERT_TRUE(roster->seekerBot);
    Seeker_Bot& seeker = *roster->seekerBot;
    EXPECT_TRUE(seeker.enabled());
    EXPECT_EQ(roster->hiders.size(), 1u);
    EXPECT_EQ(
        std::count_if(bots.begin(), bots.end(), [](bi::GameObject* b) { return b->active_self(); }),
        2);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(hider->healthBar->main->active_self()) << "the player's bar is shown";

    // The seeker's countdown: harmless for 3 s, then the clock display shows.
    EXPECT_EQ(seeker.counterText->text, "3");
    EXPECT_FALSE(seeker.canKill);
    run(1.5);
    EXPECT_EQ(seeker.counterText->text, "2");
    EXPECT_FALSE(seeker.canKill);
    run(1.6);
    EXPECT_TRUE(seeker.canKill);
    EXPECT_TRUE(clockDisplay->active_self());

    for (int coin = 1; coin <= 3; ++coin) {
        SCOPED_TRACE("spot " + std::to_string(coin));
        HidingSpot* spot = coin == 1 ? spots[0] : next_spot();
        ASSERT_NE(spot, nullptr);
        if (coin == 1) {
            // Run into the first spot through the gold, and let go of the stick inside it.
            ASSERT_TRUE(spot->isAvailable);
            hold_stick();
            ASSERT_TRUE(run_until([&] { return inside(*spot); }, 3))
                << "the stick moves the character";
            release_stick();
            EXPECT_EQ(pickups->collectedCoins, gold_value);
        } else {
            hold_stick();
            place_player(spot->game_object().transform().position());
            release_stick();
        }
        ASSERT_TRUE(run_until([&] { return hider->isHiding && hider->spot == spot; }, 1))
            << "entered";
        EXPECT_FALSE(spot->isAvailable);
        ASSERT_TRUE(mode->paintingMode) << "judged exposed on entry";
        EXPECT_TRUE(doneButton->active_self());
        EXPECT_FALSE(movement->enabled());

        // Paint to a match, press done, wait: still hidden, the unhide control back.
        ASSERT_TRUE(paintable().replace(reference(*spot).get(), bi::colors::white));
        mode->TurnOffPaintingMode(false);
        EXPECT_FALSE(mode->paintingMode);
        EXPECT_EQ(mode->timesHidden, coin);
        EXPECT_TRUE(mode->canScan);
        run(2);
        EXPECT_TRUE(hider->isHiding) << "a match is never exposed";
        EXPECT_TRUE(ui->unHideButton->game_object().active_self());
        EXPECT_FALSE(ui->gameOver);

        // Unhide (the control also gives the movement back) and walk out of the volume.
        hider->GetOutOfPos();
        movement->set_enabled(true);
        EXPECT_FALSE(hider->isHiding);
        EXPECT_TRUE(spot->collectedCoins);
        EXPECT_EQ(goal->coinCount, coin);
        EXPECT_EQ(ui->CurrentScore, coin);
        EXPECT_NEAR(goal->fill->fill_amount(), coin / 3.f, 1e-4f);
        if (coin < 3) {
            EXPECT_FALSE(ui->gameOver);
            hold_stick();
            place_player({0, 0, 0});
            EXPECT_TRUE(spot->isAvailable) << "freed when the player walks out";
        }
    }
    EXPECT_FALSE(goal->star1->active_self());
    EXPECT_FALSE(goal->star2->active_self());
    EXPECT_FALSE(goal->star3->active_self());
    EXPECT_GT(hider->healthBar->health, 0) << "the seeker never caught the player in the open";

    // The third coin ends the level: the winning screen a second later, stars lit 0.25 s apart.
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_FALSE(winScreen->active_self());
    run(1.05);
    ASSERT_TRUE(winScreen->active_self());
    EXPECT_FALSE(ui->failScreen->active_self());
    EXPECT_FALSE(inGame->active_self());
    EXPECT_TRUE(ui->currency->active_self());
    EXPECT_EQ(coinsShown->text, std::to_string(gold_value));
    run(0.8);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(winStars->dimmedIcons[i]->active_self()) << "star " << i;
    EXPECT_FALSE(noThanks->active_self());
    run(1.5);
    EXPECT_TRUE(noThanks->active_self());

    // Decline the doubled coins: exactly the level's coins, saved.
    offers->GetDoubleCoinsRV(false);
    EXPECT_EQ(wallet->TotalAmount(), wallet_start + gold_value);
    EXPECT_EQ(store.get_int("currency", 0), wallet_start + gold_value);

    // On to the next level.
    levels->OnLevelCompleted();
    EXPECT_EQ(store.get_int("InfiniteLevel", 0), 2);
}

}  // namespace
}  // namespace hiding::test
