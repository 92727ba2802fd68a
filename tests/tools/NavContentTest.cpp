// The navigation meshes shipped under content/nav: each the bake of a level of the game's scenes
// as they stand, and the one the game reads when its first level starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"
#include "tools/navbake/NavContent.h"

namespace navbake {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields an empty vector, so it is reported as differing from any bake
// that has bytes.
std::vector<uint8_t> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedNavigation, IsTheBakeOfEveryLevelAsItStands) {
    const fs::path root = bi::default_content_root();
    bi::Engine engine(bi::EngineOptions{.content_root = root, .echo_log = false});
    bi::install_engine_rooms(engine);
    std::vector<NavFile> made;
    std::string why;
    ASSERT_TRUE(navigation_files(engine, made, why)) << why;
    // Guards the comparison below, which would pass with nothing made and an empty directory.
    EXPECT_GT(made.size(), 1u);

    // Starts as every name in the directory; each made file strikes out its own, so what is left
    // at the end has no level behind it.
    std::set<std::string> committed;
    for (const auto& entry : fs::directory_iterator(root / "nav"))
        committed.insert("nav/" + entry.path().filename().string());
    std::string differing;
    for (const NavFile& f : made) {
        // erase returns how many names it removed: 0 means the file is missing from the directory.
        // Paths must match as text, hence the "nav/" put before each name above.
        if (!committed.erase(f.path))
            differing += "\n  " + f.path + " (not committed)";
        else if (read_bytes(root / f.path) != f.bytes)
            differing += "\n  " + f.path + " (differs)";
    }
    for (const std::string& f : committed) differing += "\n  " + f + " (no level bakes it)";
    EXPECT_TRUE(differing.empty()) << "run tools/make-content; these differ:" << differing;
}

TEST(ShippedNavigation, IsReadWhenTheFirstLevelStarts) {
    bi::GameSetupOptions options;
    options.content_root = bi::default_content_root();
    options.echo_log = false;
    std::string why;
    const auto engine = bi::make_game_engine(options, why);
    ASSERT_TRUE(engine) << why;
    ASSERT_TRUE(engine->scenes().load_now(1));
    // One frame of a sixtieth of a second runs before the bake report is read.
    engine->step(1.f / 60.f);
    const bi::NavWorld::BakeReport& bake = engine->system<bi::NavWorld>()->last_bake();
    // Checked apart from `prepared`, so an empty mesh fails too.
    EXPECT_GT(bake.polygons, 0);
    EXPECT_TRUE(bake.prepared) << "the level's navigation was baked at the start";
}

}  // namespace
}  // namespace navbake
