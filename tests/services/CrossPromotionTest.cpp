// The cross-promotion button: the shipped list filtered (this game's own entry, entries without a
// store page or a video) and sorted, the draw by weight, the video following enable and focus,
// the store page opened on a tap, and addresses that are never opened.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/external/ExternalUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/CPButton.h"
#include "services/VantrelRuntime.h"

namespace {

using Orvella::CPButton;
using Orvella::CPVideoList;
using Orvella::VideoAndUrl;

// Without the environment variable the path is relative, so the tests must then run from the
// folder that holds `content`. The shipped-list test reads its entries from here.
const char* content_root() {
    const char* root = std::getenv("BLENDIN_CONTENT");
    return root ? root : "content";
}

// Two different clips, so that a test can tell from the player's `clip` which entry was drawn.
const std::string runner = "textures/promo/paint_runner.png",
                  tiles = "textures/promo/tidy_tiles.png";

class CrossPromotionTest : public ::testing::Test {
protected:
    bi::Engine engine{{.content_root = content_root(), .echo_log = false}};

    CrossPromotionTest() {
        bi::install_ui(engine);
        bi::install_audio(engine);
        Orvella::install_services(engine).use_settings({});
    }

    // A button with its video player; `list` stands in for the shipped one when given.
    CPButton& make_button(std::optional<CPVideoList> list = std::nullopt) {
        bi::GameObject& o = engine.scene().create("CrossPromo");
        // The object stays inactive until its components and list are in place, so that the
        // button's first enable filters, sorts and draws from the list given here. With no list
        // given, the button loads the shipped one itself.
        o.set_active(false);
        o.add_component<bi::Button>();
        // With play on awake off, a playing video is one the button has started.
        o.add_component<bi::VideoPlayer>().play_on_awake = false;
        CPButton& button = o.add_component<CPButton>();
        button._videoList = std::move(list);
        o.set_active(true);
        return button;
    }
    static CPVideoList list_of(std::vector<VideoAndUrl> entries) {
        CPVideoList list;
        list.list = std::move(entries);
        return list;
    }
    // The defaults pass the filter: a clip, and a store page whose id is another game's. A test
    // spoils just the field it is about.
    static VideoAndUrl game(std::string name, float weight, std::string clip = runner,
                            std::string url = "https://play.example/store?id=com.example.other") {
        return {std::move(name), std::move(clip), weight, "", std::move(url)};
    }
    // Found by name, so it suits tests with a single button that is still in the scene; the tap
    // test makes two and goes through each button's own object instead.
    bi::VideoPlayer& video() {
        return *engine.scene().find("CrossPromo")->get_component<bi::VideoPlayer>();
    }
    // Reads the button's own list, which holds what is left after filtering, in sorted order.
    std::vector<std::string> names(const CPButton& button) {
        std::vector<std::string> out;
        for (const VideoAndUrl& v : button._videoList->list) out.push_back(v.name);
        return out;
    }
};

TEST_F(CrossPromotionTest, TheShippedListLeavesThisGameOutAndPutsHeavierGamesFirst) {
    CPButton& button = make_button();
    EXPECT_EQ(names(button),
              (std::vector<std::string>{"Paint Runner", "Tidy Tiles", "Jelly Jump"}));
    EXPECT_TRUE(engine.log().contains(
        "[VANTREL][WARN] Removing Blend In because it is targeting this game"));
    EXPECT_TRUE(video().is_playing());
    // The draw is random, so the clip and title are compared with the entry at `_mediaIndex` and
    // not with a fixed game.
    EXPECT_EQ(video().clip, button._videoList->list[size_t(button._mediaIndex)].videoClip);
    EXPECT_EQ(video().title, button._videoList->list[size_t(button._mediaIndex)].name);
}

TEST_F(CrossPromotionTest,
       EntriesWithoutStorePageOrVideoAreRemovedAndTheRestKeepTheirOrderByWeight) {
    // The three entries to be removed weigh 9, so any that slipped through would come before Heavy
    // (4). Light and AlsoLight both weigh 1 and must keep their given order, which a sort that
    // isn't stable would not promise. Own has a market address, so the match is on the id and not
    // on the kind of link.
    CPButton& button = make_button(list_of({
        game("Light", 1),
        game("NoVideo", 9, ""),
        game("Heavy", 4),
        game("NoPage", 9, runner, ""),
        game("AlsoLight", 1),
        game("Own", 9, runner, "market://details?id=" + engine.app().identifier()),
    }));
    EXPECT_EQ(names(button), (std::vector<std::string>{"Heavy", "Light", "AlsoLight"}));
    for (const char* name : {"NoVideo", "NoPage"})
        EXPECT_TRUE(engine.log().contains(std::string("Removing ") + name +
                                          " because it does not contain store url or video"));
    EXPECT_TRUE(engine.log().contains("Removing Own because it is targeting this game"));
}

TEST_F(CrossPromotionTest, TheBundleIdIsWhatFollowsTheFirstIdQuery) {
    EXPECT_EQ(game("a", 1, runner, "https://s/d?id=com.x.y").bundleID(), "com.x.y");
    // The cut is at the first `?id=` and all the rest is kept, even a second `?id=`.
    EXPECT_EQ(game("a", 1, runner, "https://s/d?id=a?id=b").bundleID(), "a?id=b");
    EXPECT_EQ(game("a", 1, runner, "https://s/d?app=com.x.y").bundleID(), std::nullopt);
}

TEST_F(CrossPromotionTest, EachEnableDrawsAVideoByWeight) {
    CPButton& button = make_button(list_of({game("Three", 3, runner), game("One", 1, tiles)}));
    std::map<std::string, int> shown;
    for (int i = 0; i < 800; ++i) {
        // Disabling stops the video and enabling draws again, so one round of the loop is one
        // draw.
        button.set_enabled(false);
        EXPECT_FALSE(video().is_playing());
        button.set_enabled(true);
        ++shown[video().clip];
    }
    // Weights 3 and 1 give shares of 3/4 and 1/4, so 600 and 200 of 800 draws. The standard
    // deviation is about 12, so a margin of 60 is nearly five of them and a chance failure is very
    // unlikely.
    EXPECT_NEAR(shown[runner], 600, 60);
    EXPECT_NEAR(shown[tiles], 200, 60);
}

TEST_F(CrossPromotionTest, WithAllWeightsZeroTheFirstEntryOrTheOneShownLastStays) {
    CPButton& button = make_button(list_of({game("First", 0, runner), game("Second", 0, tiles)}));
    EXPECT_EQ(button._mediaIndex, 0);
    EXPECT_EQ(video().clip, runner);
    // Stands in for an earlier draw of the second entry. Regaining focus starts the video again,
    // and with a total weight of 0 the index stays at 1 and does not fall back to 0.
    button._mediaIndex = 1;
    engine.set_focused(false);
    EXPECT_FALSE(video().is_playing());
    engine.set_focused(true);
    EXPECT_TRUE(video().is_playing());
    EXPECT_EQ(video().clip, tiles);
}

TEST_F(CrossPromotionTest, AnEmptyListRemovesTheButtonAndPlaysNothing) {
    // The only entry has no clip, so the filter empties the list. The returned reference is
    // dropped, since the button goes away with its object.
    make_button(list_of({game("NoVideo", 1, "")}));
    EXPECT_TRUE(engine.log().contains("[VANTREL][ERROR] No CP video and url found!"));
    // The object is looked up after a whole frame has run, not straight after the enable.
    engine.step(1.f / 60);
    EXPECT_TRUE(bi::install_audio(engine).requests().empty()) << "no video was played";
    EXPECT_EQ(engine.scene().find("CrossPromo"), nullptr);
}

TEST_F(CrossPromotionTest, ATapOpensTheShownGamesStorePageOnlyWhenItIsAnHttpsOrMarketAddress) {
    const std::string page = "https://play.example/store?id=com.example.runner";
    CPButton& button = make_button(list_of({game("Runner", 1, runner, page)}));
    button.game_object().get_component<bi::Button>()->click();
    EXPECT_EQ(engine.app().opened_urls(), std::vector<std::string>{page});

    // This entry has a clip and a foreign id, so it passes the list's filter; the address is
    // refused at the tap.
    CPButton& sneaky = make_button(list_of({game("Sneaky", 1, runner, "file:///etc/passwd?id=x")}));
    sneaky.game_object().get_component<bi::Button>()->click();
    // The one address is still the first button's page.
    EXPECT_EQ(engine.app().opened_urls().size(), 1u) << "never opened";
    EXPECT_TRUE(engine.log().contains("refused to open \"file:///etc/passwd?id=x\""));
}

TEST(ExternalUrl, OnlyHttpsAndMarketAddressesWithoutBlanksOrControlsAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example/store?id=a", true},
        {"HTTPS://play.example/", true},
        {"market://details?id=com.a", true},
        {"http://play.example/", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://a.example/ --flag", false},
        {"https://a.example/\n", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(bi::is_openable_url(url), openable) << url;
}

TEST(ExternalUrl, ARefusedAddressIsOneErrorLineAndNeverReachesTheOpener) {
    bi::Engine engine{{.echo_log = false}};
    int handed_on = 0;
    // The opener is replaced by a counter, so the test launches nothing and sees whether an
    // address was passed on.
    engine.app().set_url_opener([&](const std::string&) { ++handed_on; });
    EXPECT_FALSE(bi::open_external_url(engine, "intent://x\x1b[2J"));
    EXPECT_EQ(handed_on, 0);
    EXPECT_EQ(engine.log().count(bi::LogLevel::error), 1u);
    // The escape byte is logged as `?`, so an address cannot send control sequences to a terminal
    // showing the log.
    EXPECT_TRUE(engine.log().contains("refused to open \"intent://x?[2J\""));
    EXPECT_TRUE(bi::open_external_url(engine, "market://details?id=a"));
    EXPECT_EQ(handed_on, 1);
}

TEST(CPVideoListLoad, ABadFileNamesThePlaceAndTheReason) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("blendin-videolist-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "settings");
    bi::AssetCache assets(folder);
    // Errors in a value carry its JSON path, such as `/list/0/name` for the first entry's name.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"list\": [ { \"name\": 3 } ] }",
         "settings/VideoList.json: /list/0/name: expected a string"},
        {"{ \"list\": [ { \"weight\": -1 } ] }",
         "settings/VideoList.json: /list/0/weight: expected a number of at least 0"},
        {"{ \"videos\": [] }", "settings/VideoList.json: expected { \"list\""},
        {"{ \"list\": [ ", "settings/VideoList.json: [json.exception.parse_error"},
    };
    for (const auto& [text, reason] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // `Load` reads it. The cases share one cache and one path, so a failed load must not be
        // remembered: the next case would get the old reason.
        std::ofstream(folder / "settings/VideoList.json") << text;
        std::string why;
        EXPECT_FALSE(CPVideoList::Load(assets, CPVideoList::resource_path, why));
        // `rfind` from position 0 tests for a prefix, which leaves the rest of the JSON library's
        // own message open.
        EXPECT_EQ(why.rfind(reason, 0), 0u) << why;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
