// The rewarded offers while no rewarded ad exists: seek mode on the seek tutorial and once
// unlocked needs no ad, later it opens the offer popup; the declined double coins credit the
// level's coins exactly once; every offer that needs an ad goes to the facade, which shows
// nothing, so nothing is paid; a control greys out while no ad is ready.

#include <vector>

#include "game/economy/AdsManagerVexa.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/RVReady.h"
#include "game/hiding/Hider_Bot.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// Runs the offer buttons against real managers while the ad facade has no rewarded ad. start
// builds the scene, call presses a button by its method name, and the tests then read the wallet,
// the roster, the interface and the log. A request for an ad leaves no trace but a log line, which
// is why rewarded_asks counts lines instead of asking an object.
class OffersTest : public EconomyTest {
protected:
    // The number of bots before seek mode starts; the tests compare the roster with it to tell the
    // tutorial setup from the full one.
    static constexpr int roster_size = 5;

    AdsManagerVexa* offers = nullptr;
    CurrencyManager* wallet = nullptr;
    CollosionHandlerPlayer* pickups = nullptr;
    PlayerManager* roster = nullptr;
    UIManager* ui = nullptr;
    bi::GameObject* level = nullptr;
    bi::GameObject* seekTutorial = nullptr;

    // The game scene's managers with `completed` levels completed; play begins with the step.
    void start(int completed) {
        // completed decides which way the seek button goes: 3 is the seek tutorial, and from 4 on
        // the saved unlock key matters.
        store.set_int("InfiniteLevel", completed);
        store.set_int("CurrentLevel", 1);
        build([&] {
            wallet = &add<CurrencyManager>("Wallet");
            pickups = &add<CollosionHandlerPlayer>("Player");
            bi::GameObject& levels = object("Levels");
            level = &object("Level1", &levels);
            level->add_component<Level>();
            seekTutorial = &object("SeekTutorial", &levels);
            seekTutorial->add_component<Level>();
            seekTutorial->set_active(false);
            auto& sequence = add<LevelManager>("LevelManager");
            sequence.levels.emplace_back(level);
            // The tutorial is kept apart from the levels list and starts inactive, so a test can
            // see it take the place of the normal level.
            sequence.seekTutLevel = seekTutorial;
            roster = &add<PlayerManager>("Characters");
            roster->isHider = true;
            for (int i = 0; i < roster_size; ++i)
                roster->hiders.emplace_back(
                    &add<Hider_Bot>("Bot" + std::to_string(i), &roster->game_object()));
            ui = &add<UIManager>("UI");
            ui->seekModePopup = &object("SeekModePopup", &ui->game_object());
            ui->seekModePopup->set_active(false);
            ui->reviveScreen = &object("Revive", &ui->game_object());
            ui->coinsCollected = &add<bi::Text>("Coins", &ui->game_object());
            offers = &add<AdsManagerVexa>("Ads");
            offers->nextButton = &object("Next", &ui->game_object());
            offers->rvButton = &object("Double", &ui->game_object());
            offers->noThanksButton = &object("NoThanks", &ui->game_object());
            // The next button starts hidden while the double button and the revive screen start
            // visible. A reward paid by mistake would show as a change in one of them.
            offers->nextButton->set_active(false);
        });
        // Must come before any offer is called: rewarded_asks relies on the facade's line reaching
        // the log, and a level that drops it would leave the count at 0.
        services.settings()->SetLogLevel(Orvella::LogLevel::Info);
        step();
    }
    // Goes through the type's method table, as a button bound by name does, so the test also
    // depends on the method being registered under exactly this name.
    void call(const char* method) { offers->type_info()->methods.at(method)(*offers); }
    size_t rewarded_asks() {
        return count_lines("ShowRewarded is called but rewarded ad is not created");
    }
    // Counts matching lines, not matches: a line that holds the fragment twice still adds 1.
    size_t count_lines(std::string_view fragment) {
        size_t n = 0;
        for (const auto& line : engine.log().lines())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

// With 3 levels completed the button switches sides at once. The tutorial replaces the normal
// level and three of the five bots leave the roster, so 2 remain. This free start must not save
// the unlock key, or the offer would be skipped from then on.
TEST_F(OffersTest, OnTheSeekTutorialSeekModeStartsWithoutAnAdOnTheTutorialSetup) {
    start(3);
    call("SeekmodeButton");
    EXPECT_EQ(rewarded_asks(), 0u);
    EXPECT_FALSE(ui->seekModePopup->active_self());
    EXPECT_FALSE(roster->isHider);
    EXPECT_EQ(roster->hiders.size(), size_t(roster_size - 3));
    EXPECT_TRUE(seekTutorial->active_self());
    EXPECT_FALSE(level->active_self());
    EXPECT_FALSE(store.has("UnlockedSeekMode"));
}

// One level past the tutorial the button only opens the popup, and the player stays a hider.
// Accepting the offer asks for an ad once; since none is shown, neither the side nor the saved key
// may change.
TEST_F(OffersTest, AfterTheTutorialWithoutTheKeySeekModeOpensTheOfferAndTheAdPathUnlocksNothing) {
    start(4);
    call("SeekmodeButton");
    EXPECT_TRUE(ui->seekModePopup->active_self());
    EXPECT_TRUE(roster->isHider);
    call("GetSeekModeRV");
    EXPECT_EQ(rewarded_asks(), 1u);
    EXPECT_TRUE(roster->isHider) << "no ad was shown, so no reward";
    EXPECT_FALSE(store.has("UnlockedSeekMode"));
}

// The key is saved before start, as by an earlier session. The normal level stays active and all
// five bots stay, unlike on the tutorial, where the roster shrinks to 2.
TEST_F(OffersTest, OnceUnlockedSeekModeStartsWithoutAnAdOnTheFullRoster) {
    store.set_int("UnlockedSeekMode", 1);
    start(9);
    call("SeekmodeButton");
    EXPECT_EQ(rewarded_asks(), 0u);
    EXPECT_FALSE(ui->seekModePopup->active_self());
    EXPECT_FALSE(roster->isHider);
    EXPECT_EQ(roster->hiders.size(), size_t(roster_size));
    EXPECT_TRUE(level->active_self());
}

// The first decline pays 17. A second decline would make 34 if the payment were not remembered,
// and asking for the double afterwards must not pay either, so both orders of pressing the two
// buttons end at one payment.
TEST_F(OffersTest, DecliningTheDoubleCoinsCreditsTheCollectedCoinsExactlyOnce) {
    start(5);
    pickups->collectedCoins = 17;
    call("DeclineDoubleCoins");
    EXPECT_EQ(wallet->TotalAmount(), 17);
    call("DeclineDoubleCoins");
    call("GetDoubleCoins");
    EXPECT_EQ(wallet->TotalAmount(), 17);
    EXPECT_TRUE(engine.log().contains("the level's coins were already paid"));
}

TEST_F(OffersTest, OffersThatNeedAnAdPayNothingWhileNoneIsReady) {
    start(5);
    pickups->collectedCoins = 20;
    // One request per offer gives the 4 asks below; an offer that paid without asking, or asked
    // twice, would break the count.
    for (const char* offer : {"GetFreeCoinsRV", "GetDoubleCoins", "GetReviveRV", "GetSpeedBoostRV"})
        call(offer);
    EXPECT_EQ(rewarded_asks(), 4u);
    EXPECT_EQ(wallet->TotalAmount(), 0);
    EXPECT_TRUE(offers->rvButton->active_self());
    EXPECT_FALSE(offers->nextButton->active_self());
    EXPECT_TRUE(ui->reviveScreen->active_self());
    // The label is built without text, so an empty string means that no offer wrote a coin total
    // to it.
    EXPECT_EQ(ui->coinsCollected->text, "");
    // The failed double request must not mark the coins as paid, or the player would lose all 20
    // of them.
    call("DeclineDoubleCoins");
    EXPECT_EQ(wallet->TotalAmount(), 20) << "the unpaid double offer leaves the decline open";
}

// Needs none of the game managers, so it builds a single control instead of calling start. One
// step is enough for the component to find that no ad is ready, fade both images and the label to
// an alpha of 0.35, and stop the button from taking taps.
TEST_F(OffersTest, AControlGreysOutAndStopsTakingTapsWhileNoRewardedAdIsReady) {
    RVReady* ready = nullptr;
    std::vector<bi::Image*> images;
    bi::Button* button = nullptr;
    bi::Text* label = nullptr;
    build([&] {
        bi::GameObject& control = object("FreeCoins");
        button = &control.add_component<bi::Button>();
        for (int i = 0; i < 2; ++i)
            images.push_back(&add<bi::Image>("Image" + std::to_string(i), &control));
        label = &add<bi::Text>("Label", &control);
        ready = &control.add_component<RVReady>();
        // The component changes only what is listed here, so each image of the control has to be
        // handed over, not just the first.
        for (bi::Image* image : images) ready->images.emplace_back(image);
        ready->button = button;
        ready->text1 = label;
    });
    step();
    for (bi::Image* image : images) EXPECT_EQ(image->color, bi::Color(1, 1, 1, 0.35f));
    EXPECT_EQ(label->color, bi::Color(1, 1, 1, 0.35f));
    EXPECT_FALSE(button->interactable);
}

}  // namespace
}  // namespace economy::test
