// The coin wallet: the short balance text, the saved balance, deductions that stop at 0, the
// change event, the icon pulse and the developer key.

#include <climits>
#include <vector>

#include "game/economy/CurrencyManager.h"
#include "game/economy/Utils.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// The band is chosen before rounding, so 999'999 becomes 999.999 in K and rounds up to "1000K",
// not "1M". K and M keep at most two decimals and B three, with trailing zeros dropped. Halves
// round away from zero on the decimal value: 1'005 gives "1.01K", although 1.005 as a double lies
// slightly below the half. Negative numbers take the band of their magnitude.
TEST(ToKMB, ShortensByBandWithDecimalRounding) {
    const std::pair<int64_t, const char*> cases[] = {
        {999, "999"},
        {1'000, "1K"},
        {1'500, "1.5K"},
        {1'005, "1.01K"},
        {12'345, "12.35K"},
        {999'999, "1000K"},
        {1'000'000, "1M"},
        {1'234'567, "1.23M"},
        {1'005'000, "1.01M"},
        {999'999'999, "1000M"},
        {1'000'000'000, "1B"},
        {1'000'500'000, "1.001B"},
        {2'147'483'647, "2.147B"},
        {-1'500, "-1.5K"},
        {-999, "-999"},
        {-2'147'483'648LL, "-2.147B"},
        {1'999'999'999, "2B"},
        {0, "0"},
        {7, "7"},
    };
    for (const auto& [num, text] : cases) EXPECT_EQ(Utils::ToKMB(num), text) << num;
}

class WalletTest : public EconomyTest {
protected:
    CurrencyManager* wallet = nullptr;
    std::vector<bi::Text*> labels;
    bi::GameObject* icon = nullptr;
    std::vector<int> heard;

    // The event is static and outlives the fixture, while the callback added in make_wallet
    // captures this. Without the removal, a change in a later test would call into a destroyed
    // object.
    ~WalletTest() override { CurrencyManager::OnCurrencyAmountChanged.remove_all_of(this); }

    // Any saved balance has to be in the store before this call. The labels and icon are assigned
    // inside the build so that the wallet has them when it wakes. A second call appends to labels,
    // so the newer wallet also lists the older labels, and the pointers move to the newer objects.
    void make_wallet() {
        build([&] {
            bi::GameObject& root = object("Wallet");
            for (int i = 0; i < 2; ++i)
                labels.push_back(&add<bi::Text>("Label" + std::to_string(i), &root));
            icon = &object("Icon", &root);
            wallet = &root.add_component<CurrencyManager>();
            for (bi::Text* label : labels) wallet->coins.emplace_back(label);
            wallet->coinImage = icon;
        });
        // Subscribing after the build keeps anything raised during loading out of heard, which
        // then holds only changes the test makes.
        CurrencyManager::OnCurrencyAmountChanged.add(
            this, 0, [this](int amount) { heard.push_back(amount); });
    }
    float icon_scale() const { return icon->transform().local_scale().x; }
    // The largest icon scale over `seconds`, frame by frame.
    float peak_scale(double seconds) {
        // Starting from the current scale means an icon that never moves returns its resting
        // value. The call also advances the game, so a check made after it sees the icon at the
        // end of the sampled time.
        float peak = icon_scale();
        for (int i = 0; i < int(seconds / frame); ++i) {
            step();
            peak = std::max(peak, icon_scale());
        }
        return peak;
    }
};

TEST_F(WalletTest, WithoutASavedBalanceItStartsAtZeroOnEveryLabelWithoutAnimation) {
    make_wallet();
    EXPECT_EQ(CurrencyManager::Instance.get(), wallet);
    EXPECT_EQ(wallet->TotalAmount(), 0);
    for (bi::Text* label : labels) EXPECT_EQ(label->text, "$0");
    EXPECT_FALSE(wallet->tween.valid());
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(icon_scale(), 1.f);
}

// 1'450 plus 50 gives 1'500. Subscribers receive the new total, not the 50 that was added, and
// they receive it once.
TEST_F(WalletTest, ASavedBalanceShowsShortAndAdditionsAreSavedAndAnnounced) {
    store.set_int("currency", 1'450);
    make_wallet();
    EXPECT_EQ(labels[0]->text, "$1.45K");
    wallet->AddAmount(50);
    EXPECT_EQ(wallet->TotalAmount(), 1'500);
    EXPECT_EQ(store.get_int("currency"), 1'500);
    EXPECT_EQ(labels[1]->text, "$1.5K");
    EXPECT_EQ(heard, std::vector{1'500});
}

TEST_F(WalletTest, ADeductionOfMoreThanTheBalanceLeavesZeroSavedAndAnnounced) {
    store.set_int("currency", 30);
    make_wallet();
    wallet->DeductAmount(100);
    EXPECT_EQ(wallet->TotalAmount(), 0);
    // The fallback of -1 tells a stored 0 from a missing key, which would also read as 0 with a
    // fallback of 0.
    EXPECT_EQ(store.get_int("currency", -1), 0);
    EXPECT_EQ(labels[0]->text, "$0");
    EXPECT_EQ(heard, std::vector{0});
}

// At the ends of the int range the balance stops instead of wrapping to the other sign.
TEST_F(WalletTest, TheBalanceStopsAtTheEndsOfItsRange) {
    struct Case {
        int saved;
        int add, deduct;
        int expected;
    };
    // Deducting INT_MIN is an addition in effect: 100 + 2'147'483'648 lies above INT_MAX, so the
    // balance stops at the top. Negating INT_MIN as an int would overflow before the limit could
    // be applied.
    const Case cases[] = {
        {INT_MAX - 10, 400'000, 0, INT_MAX},
        {INT_MAX, INT_MAX, 0, INT_MAX},
        {100, 0, INT_MIN, INT_MAX},
        {100, 0, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.add) + " - " +
                     std::to_string(c.deduct));
        store.set_int("currency", c.saved);
        make_wallet();
        // A zero means the call is skipped, so each row exercises one operation on a wallet newly
        // built from its saved value.
        if (c.add) wallet->AddAmount(c.add);
        if (c.deduct) wallet->DeductAmount(c.deduct);
        EXPECT_EQ(store.get_int("currency", -1), c.expected);
    }
}

TEST_F(WalletTest, AnAdditionPulsesTheIconAndItComesBackToRest) {
    make_wallet();
    wallet->AddAmount(10);
    // The peak must pass 1.05 within 0.3 seconds, and the next check needs the pulse to be over by
    // the end of that same time.
    EXPECT_GT(peak_scale(0.3), 1.05f);
    EXPECT_FLOAT_EQ(icon_scale(), 1.f);
}

// A deduction pulses the icon only once an addition has made a punch in this scene. The balance
// goes 500, 400, 410, 405: the first deduction leaves the icon still, and the second pulses it
// even though the earlier tween has ended.
TEST_F(WalletTest, AfterTheLastPulseEndedAChangePulsesAgainAndADeductionBeforeAnyAdditionDoesNot) {
    store.set_int("currency", 500);
    make_wallet();
    wallet->DeductAmount(100);
    EXPECT_FLOAT_EQ(peak_scale(0.3), 1.f) << "no punch was ever made in this scene";
    wallet->AddAmount(10);
    run(0.5);
    ASSERT_FALSE(wallet->tween.valid()) << "the punch has ended";
    wallet->DeductAmount(5);
    EXPECT_GT(peak_scale(0.3), 1.05f);
    EXPECT_FLOAT_EQ(icon_scale(), 1.f);
}

// Reset removes the key instead of storing 0. A subscriber that shows the balance hears nothing
// and keeps its old amount unless it reads the total again.
TEST_F(WalletTest, ResetClearsTheSaveAndLabelsButTellsNoSubscriber) {
    store.set_int("currency", 900);
    make_wallet();
    wallet->ResetCurrency();
    EXPECT_FALSE(store.has("currency"));
    EXPECT_EQ(wallet->TotalAmount(), 0);
    EXPECT_EQ(labels[0]->text, "$0");
    EXPECT_TRUE(heard.empty());
}

TEST_F(WalletTest, TheDeveloperKeyQAddsCoinsOnlyWhenDeveloperKeysAreOn) {
    make_wallet();
    press(bi::Key::q);
    EXPECT_EQ(wallet->TotalAmount(), 200'000);
    EXPECT_EQ(labels[0]->text, "$200K");
    input.set_dev_keys(false);
    press(bi::Key::q);
    EXPECT_EQ(wallet->TotalAmount(), 200'000);
}

TEST_F(WalletTest, TheEventCanBeRaisedWithNoSubscriberOfItsOwn) {
    make_wallet();
    CurrencyManager::OnCurrencyAmountChanged.remove_all_of(this);
    // At least one subscriber remains after the test's own is removed, so the event is not empty
    // when the addition raises it.
    EXPECT_GE(CurrencyManager::OnCurrencyAmountChanged.size(), 1u);
    wallet->AddAmount(1);
    EXPECT_EQ(store.get_int("currency"), 1);
}

TEST_F(WalletTest, ANewSceneStartsFromTheSavedBalance) {
    make_wallet();
    wallet->AddAmount(1'234'567);
    // The new scene's wallet gets its amount only through the store, since nothing passes it from
    // the old one. The load is followed by a step before Instance is read.
    scene(0, [](bi::Engine& e) {
        auto& label = e.scene().create("Label").add_component<bi::Text>();
        auto& next = e.scene().create("Wallet").add_component<CurrencyManager>();
        next.coins.emplace_back(&label);
    });
    engine.scenes().load(0);
    step();
    ASSERT_TRUE(CurrencyManager::Instance);
    EXPECT_NE(CurrencyManager::Instance.get(), wallet);
    EXPECT_EQ(CurrencyManager::Instance->TotalAmount(), 1'234'567);
    EXPECT_EQ(CurrencyManager::Instance->coins[0]->text, "$1.23M");
}

}  // namespace
}  // namespace economy::test
