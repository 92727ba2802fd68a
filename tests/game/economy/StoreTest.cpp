// The skin store: a store's first start (tile 0 owned and picked, nothing paid), buying with
// enough and too few coins, price colours that follow the wallet, picks followed by the looks,
// the free random unlock, the character list's unlocks by level, and damaged saved lists.

#include <string>
#include <utility>
#include <vector>

#include "game/economy/CurrencyManager.h"
#include "game/economy/SkinSelector.h"
#include "game/economy/Store.h"
#include "game/economy/StoreAutoUnlock.h"
#include "game/economy/StoreExclamation.h"
#include "game/economy/StoreTile.h"
#include "game/economy/StoreTileAutoUnlock.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// Prices of the test store's tiles, by id.
const std::vector<int> prices = {0, 100, 250, 400};

// Runs a seeker-skin store, its wallet and a character look together, with the saved keys as the
// link between scene loads. make_scene may be called again after an unload to play the next start
// on the same saved data. A pick travels through the static event Store::OnNewSkinPicked, which
// both the look and the recorder in picks follow.
class StoreTest : public EconomyTest {
protected:
    CurrencyManager* wallet = nullptr;
    Store* shop = nullptr;
    bi::GameObject* page = nullptr;
    SkinSelector* look = nullptr;
    std::vector<std::pair<int, StoreType>> picks;

    // The event is static and outlives the fixture, so a handler left behind would write to a
    // destroyed picks list during a later test.
    ~StoreTest() override { Store::OnNewSkinPicked.remove_all_of(this); }

    // Builds one tile with its own object for each visible part, so a test can check the parts
    // separately. iconButton is not assigned here although the tests click it: the button on the
    // item is the one the tile has to work with.
    template <class Tile>
    Tile& make_tile(bi::GameObject& parent, int id, int cost) {
        bi::GameObject& o = object("Tile" + std::to_string(id), &parent);
        auto& tile = o.add_component<Tile>();
        tile.id = id;
        tile.cost = cost;
        tile.costText.emplace_back(&add<bi::Text>("Price", &o));
        for (auto* field : {&tile.pickedFrame, &tile.ownedFrame, &tile.lockedFrame,
                            &tile.itemDimmed, &tile.buyButton, &tile.pickedButton})
            *field = &object("Part", &o);
        tile.item = &object("Item", &o);
        // tile has a type that depends on the template parameter, so the template keyword is
        // needed for the call to parse.
        tile.item->template add_component<bi::Button>();
        return tile;
    }

    // The wallet with `coins`, a seeker-skin store page (shown or not) and a seeker look of four
    // skins (shown), as a scene load makes them.
    void make_scene(int coins, bool page_shown = true) {
        store.set_int("currency", coins);
        // Registered before the build so that a pick made during the store's first start is
        // recorded too. Repeated calls add a handler each time, so tests that build more than once
        // look only at the last entry.
        Store::OnNewSkinPicked.add(
            this, 0, [this](int id, StoreType type) { picks.emplace_back(id, type); });
        build([&] {
            wallet = &add<CurrencyManager>("Wallet");
            page = &object("Page", nullptr, page_shown);
            shop = &page->add_component<Store>();
            shop->storeType = StoreType::SeekerSkin;
            // Tiles are added in id order, which makes the index equal to the id; tile() depends
            // on that.
            for (size_t id = 0; id < prices.size(); ++id)
                shop->storeTiles.emplace_back(&make_tile<StoreTile>(*page, int(id), prices[id]));
            bi::GameObject& skins = object("SeekerSkin");
            look = &skins.add_component<SkinSelector>();
            for (size_t id = 0; id < prices.size(); ++id)
                look->characterSkins.emplace_back(&object("Skin" + std::to_string(id), &skins));
        });
        step();
    }
    StoreTile& tile(int id) const { return *shop->storeTiles.at(size_t(id)); }
    // Gives the lowest index that is active, or -1 when no skin is shown. It does not notice a
    // second active skin.
    int shown_skin() const {
        for (size_t i = 0; i < look->characterSkins.size(); ++i)
            if (look->characterSkins[i]->active_self()) return int(i);
        return -1;
    }
};

// The saved list is a count plus numbered entries, so owning only tile 0 reads as count 1 and
// entry 0 holding id 0. The default of -1 tells a saved 0 from a missing key. The 30 coins must
// stay untouched, since the first tile is given and not bought.
TEST_F(StoreTest, TheFirstStartOwnsAndPicksTileZeroForFree) {
    make_scene(30);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker", -1), 1);
    EXPECT_EQ(store.get_int("unlockedTilesSeeker0", -1), 0);
    EXPECT_EQ(store.get_int("isPickedSeeker", -1), 0);
    EXPECT_EQ(wallet->TotalAmount(), 30);
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back(), std::pair(0, StoreType::SeekerSkin));
    EXPECT_TRUE(tile(0).owned && tile(0).picked);
    EXPECT_FALSE(tile(0).buyButton->active_self());
    EXPECT_TRUE(tile(0).pickedButton->active_self());
    EXPECT_FALSE(tile(1).owned);
    EXPECT_TRUE(tile(1).buyButton->active_self());
    EXPECT_TRUE(tile(1).itemDimmed->active_self());
    EXPECT_EQ(tile(1).costText[0]->text, "100");

    // A second start (the next scene load) records nothing again.
    engine.scene().unload_not_kept();
    // Forgets the picks of the first start before the scene is built again on the saved data.
    picks.clear();
    make_scene(30);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker", -1), 1);
    EXPECT_TRUE(tile(0).picked);
}

// The page stays inactive, so the store never starts and saves nothing, whatever the wallet holds.
// The look still has to show something and falls back to skin 0.
TEST_F(StoreTest, AStoreNeverShownWritesNothingAndItsLookShowsSkinZero) {
    make_scene(500, false);
    EXPECT_FALSE(store.has("isPickedSeeker"));
    EXPECT_FALSE(store.has("unlockedTilesCountSeeker"));
    EXPECT_EQ(shown_skin(), 0);
}

// Checks the edge where balance and price are equal: 250 coins for tile 2 at 250 must succeed and
// leave 0, both in the wallet and in the saved currency.
TEST_F(StoreTest, BuyingWithExactlyThePricePaysOwnsPicksAndDressesTheLook) {
    make_scene(250);
    shop->Buy(2);
    EXPECT_EQ(wallet->TotalAmount(), 0);
    EXPECT_EQ(store.get_int("currency", -1), 0);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker"), 2);
    // Entries are numbered in the order of unlocking, not by id: slot 0 holds tile 0 from the
    // first start, and slot 1 holds the bought tile 2.
    EXPECT_EQ(store.get_int("unlockedTilesSeeker1", -1), 2);
    EXPECT_EQ(store.get_int("isPickedSeeker"), 2);
    EXPECT_EQ(picks.back(), std::pair(2, StoreType::SeekerSkin));
    EXPECT_TRUE(tile(2).owned && tile(2).picked);
    EXPECT_FALSE(tile(0).picked);
    EXPECT_TRUE(tile(0).item->active_self()) << "the owned icon stays in view";
    EXPECT_EQ(shown_skin(), 2);
    // Another store type's pick leaves this look alone.
    Store::OnNewSkinPicked.raise(1, StoreType::SeekerWeapon);
    EXPECT_EQ(shown_skin(), 2);
}

// One coin short of tile 1: 99 against 100 is red and cannot buy, while tile 0 at price 0 is
// white. A refused purchase must leave the balance, ownership and number of saved keys as they
// were.
TEST_F(StoreTest, BuyingWithTooFewCoinsChangesNothingAndThePriceIsRed) {
    make_scene(99);
    EXPECT_EQ(tile(1).costText[0]->color, bi::colors::red);
    EXPECT_EQ(tile(0).costText[0]->color, bi::colors::white);
    const auto before = store.keys();
    shop->Buy(1);
    EXPECT_EQ(wallet->TotalAmount(), 99);
    EXPECT_EQ(store.keys().size(), before.size());
    EXPECT_FALSE(tile(1).owned);
    // The prices follow every change of the balance while the store is enabled.
    wallet->AddAmount(1);
    EXPECT_EQ(tile(1).costText[0]->color, bi::colors::white);
    EXPECT_EQ(tile(2).costText[0]->color, bi::colors::red);
}

// Buying tile 1 also picks it, so tapping the icon of tile 0 has to move the pick back. The count
// stays at 2, because picking an owned tile adds no entry to the list.
TEST_F(StoreTest, TappingAnIconPicksItsTile) {
    make_scene(100);
    shop->Buy(1);
    tile(0).iconButton->click();
    EXPECT_EQ(store.get_int("isPickedSeeker"), 0);
    EXPECT_TRUE(tile(0).picked);
    EXPECT_FALSE(tile(1).picked);
    EXPECT_EQ(shown_skin(), 0);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker"), 2);
}

// Three draws of 0.4 s take 1.2 s. The first run ends at 1.15 s, where nothing may be unlocked
// yet, and the second at 1.25 s, where exactly one tile must be. Which tile wins is random, so the
// test accepts ids 1 to 3 and reads the winner from the new entry.
TEST_F(StoreTest, TheRandomUnlockOwnsOneLockedTileForFreeAfterItsWaits) {
    make_scene(0);
    shop->StartRandomUnlock();
    // Three locked tiles: three draws of 0.4 s (five only when five or more are locked).
    run(3 * 0.4 - 0.05);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker"), 1);
    run(0.1);
    ASSERT_EQ(store.get_int("unlockedTilesCountSeeker"), 2);
    const int won = store.get_int("unlockedTilesSeeker1");
    EXPECT_GE(won, 1);
    EXPECT_LE(won, 3);
    EXPECT_TRUE(tile(won).owned && tile(won).picked);
    EXPECT_EQ(wallet->TotalAmount(), 0);

    // With every tile owned there is nothing to draw.
    shop->UnlockSkin(1);
    shop->UnlockSkin(2);
    shop->UnlockSkin(3);
    const int count = store.get_int("unlockedTilesCountSeeker");
    shop->StartRandomUnlock();
    // Longer than the 2 s that even five draws would take, so a draw wrongly started would have
    // finished by now.
    run(3);
    EXPECT_EQ(store.get_int("unlockedTilesCountSeeker"), count);
    EXPECT_FALSE(shop->HasLockedTiles());
}

// Replays three kinds of damaged saves, each on a freshly built scene. The store must read what it
// can, replace the rest with defaults and return in reasonable time.
TEST_F(StoreTest, DamagedSavedListsReadAsDefaultsAndNeverStall) {
    // A count of 3 whose entry 2 is missing reads that entry as id 0; an entry of the wrong type
    // reads the same way.
    store.set_int("isPickedSeeker", 1);
    store.set_int("unlockedTilesCountSeeker", 3);
    // The entries read as 1, 0 and 0, so tiles 0 and 1 are owned and a repeated id does no harm.
    // Tile 3 appears nowhere and stays locked.
    store.set_int("unlockedTilesSeeker0", 1);
    store.set_string("unlockedTilesSeeker1", "three");
    make_scene(0);
    EXPECT_TRUE(tile(0).owned);
    EXPECT_TRUE(tile(1).owned && tile(1).picked);
    EXPECT_FALSE(tile(3).owned);

    // A count no play could reach is read up to a bound, with a line.
    engine.scene().unload_not_kept();
    // Reading two billion entries one by one would hang the load. Slot 0 still holds id 1 and lies
    // within the bound, so tile 1 stays owned.
    store.set_int("unlockedTilesCountSeeker", 2000000000);
    make_scene(0);
    EXPECT_TRUE(tile(1).owned);
    bool logged = false;
    for (const auto& line : engine.log().lines())
        logged |= line.text.find("counts 2000000000 entries") != std::string::npos;
    EXPECT_TRUE(logged);

    // A picked id without a skin keeps the shown skin.
    engine.scene().unload_not_kept();
    // The looks have ids 0 to 3, so 42 matches none. The page is hidden here, which leaves the
    // saved pick as the look's only guide.
    store.set_int("isPickedSeeker", 42);
    make_scene(0, false);
    EXPECT_EQ(shown_skin(), 0);
}

// Follows the mark through three states: 99 coins reach nothing new, 100 reach tile 1, and after
// the purchase 0 coins are left. Tile 0 costs 0 and is affordable throughout, so the mark can be
// hidden only if that tile counts as owned, even before the store has first started.
TEST_F(StoreTest, TheMarkShowsWhileTheCoinsBuySomethingNotOwned) {
    make_scene(99, false);  // the page never shown: ownership comes from the saved lists
    bi::GameObject& control = object("StoreButton");
    auto& exclamation = control.add_component<StoreExclamation>();
    exclamation.exclamationMark = &object("Mark", &control, false);
    for (const auto& t : shop->storeTiles) exclamation.storeTiles.push_back(t);
    step();
    EXPECT_FALSE(exclamation.exclamationMark->active_self())
        << "tile 0 is everyone's; 99 buys nothing else";
    wallet->AddAmount(1);
    EXPECT_TRUE(exclamation.exclamationMark->active_self());
    // Showing the page and stepping lets the store start, so the purchase below runs on a store
    // that has loaded its lists.
    page->set_active(true);
    step();
    shop->Buy(1);
    EXPECT_FALSE(exclamation.exclamationMark->active_self())
        << "the one affordable item is owned now";
}

// Covers the list whose looks are unlocked by completed levels instead of coins. It saves under
// its own keys and reports through its own static event, separate from those of the skin store.
// start may be repeated after an unload to play a later scene load on the same saved data.
class CharacterListTest : public EconomyTest {
protected:
    StoreAutoUnlock* list = nullptr;
    std::vector<int> picks;

    // This event is static as well, so the handler has to go before picks does.
    ~CharacterListTest() override { StoreAutoUnlock::OnNewCharacterPicked.remove_all_of(this); }

    // The level sequence at `completed` levels and a character list of looks 0 and 5 ("Level 5").
    void start(int completed) {
        store.set_int("InfiniteLevel", completed);
        store.set_int("CurrentLevel", 2);
        StoreAutoUnlock::OnNewCharacterPicked.add(this, 0, [this](int id) { picks.push_back(id); });
        build([&] {
            bi::GameObject& levels = object("Levels");
            auto& sequence = add<LevelManager>("LevelManager");
            for (int i = 0; i < 2; ++i) {
                bi::GameObject& level = object("Level" + std::to_string(i), &levels);
                level.add_component<Level>();
                sequence.levels.emplace_back(&level);
            }
            bi::GameObject& page = object("Characters");
            list = &page.add_component<StoreAutoUnlock>();
            for (auto [id, level] : {std::pair(0, 0), std::pair(1, 5)}) {
                bi::GameObject& o = object("Tile" + std::to_string(id), &page);
                auto& t = o.add_component<StoreTileAutoUnlock>();
                t.id = id;
                // cost holds a level number here, not a price, and the tile shows it as "Level 5".
                t.cost = level;
                t.costText.emplace_back(&add<bi::Text>("Level", &o));
                t.buyButton = &object("Lock", &o);
                t.item = &object("Item", &o);
                t.item->add_component<bi::Button>();
                list->storeTiles.emplace_back(&t);
            }
        });
        step();
    }
    StoreTileAutoUnlock& tile(int id) const { return *list->storeTiles.at(size_t(id)); }
};

// No level is completed, yet look 0 is owned and picked. Comparing the whole picks list shows that
// the first start raises the event exactly once.
TEST_F(CharacterListTest, AFreshListOwnsAndPicksLookZero) {
    start(0);
    EXPECT_EQ(store.get_int("autoUnlockedTilesCount", -1), 1);
    EXPECT_EQ(store.get_int("autoUnlockedTiles0", -1), 0);
    EXPECT_EQ(store.get_int("isPickedAuto", -1), 0);
    EXPECT_EQ(picks, std::vector<int>{0});
    EXPECT_EQ(tile(1).costText[0]->text, "Level 5");
    EXPECT_FALSE(tile(1).owned);
}

// The level must be passed, not just reached: 5 completed keeps the look locked and 6 unlocks it.
// Unlocking removes the lock and adds an entry but leaves the pick on look 0. A further start at 9
// must find that entry and not add another, so the count stays at 2.
TEST_F(CharacterListTest, ALookUnlocksOncePastItsLevelAndIsNotPickedByItself) {
    start(5);
    EXPECT_FALSE(tile(1).owned) << "5 levels completed is not past level 5";
    engine.scene().unload_not_kept();
    start(6);
    EXPECT_TRUE(tile(1).owned);
    EXPECT_FALSE(tile(1).picked);
    EXPECT_FALSE(tile(1).buyButton->active_self());
    EXPECT_EQ(store.get_int("autoUnlockedTilesCount"), 2);
    EXPECT_EQ(store.get_int("autoUnlockedTiles1"), 1);
    EXPECT_EQ(store.get_int("isPickedAuto"), 0);
    engine.scene().unload_not_kept();
    start(9);
    EXPECT_EQ(store.get_int("autoUnlockedTilesCount"), 2) << "recorded once";

    // Only a tap moves the pick, and it then changes the saved id, the event and both tiles
    // together.
    tile(1).iconButton->click();
    EXPECT_EQ(store.get_int("isPickedAuto"), 1);
    EXPECT_EQ(picks.back(), 1);
    EXPECT_TRUE(tile(1).picked);
    EXPECT_FALSE(tile(0).picked);
}

}  // namespace
}  // namespace economy::test
