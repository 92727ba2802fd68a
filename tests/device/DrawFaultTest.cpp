// A frame whose drawing fails does not stop the game: the window's loop steps on, logs the first
// fault once, and what the game saved meanwhile is in the save file, closed, when it ends.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/GameWindow.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SaveData.h"

namespace bi::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each case opens a whole game on an emptied save folder and runs it for twelve frames in a hidden
// window whose draw step throws every time. The after-step hook writes the frame count to the
// save, so the value read back at the end shows how far the loop got. The log is checked while the
// engine lives, the save file only once the inner block has destroyed window and engine.
TEST(DrawFault, TheGameGoesOnLogsTheFirstFaultOnceAndClosesItsSave) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        const char* logged;
    };
    const Case cases[] = {
        {"an exception", [] { throw std::runtime_error("the GL context was lost"); },
         "drawing a frame failed: the GL context was lost"},
        {"anything else thrown", [] { throw 7; }, "drawing a frame failed: unknown exception"},
    };
    constexpr int frames = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder =
            fs::path(::testing::TempDir()) / ("blendin_draw_fault_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            GameSetupOptions setup;
            setup.content_root = default_content_root();
            setup.data_folder = folder;
            setup.echo_log = false;
            std::string why;
            auto engine = make_game_engine(setup, why);
            ASSERT_TRUE(engine) << why;
            engine->time().set_target_frame_rate(0);  // no wait between frames
            GameWindowOptions options;
            options.hidden = true;
            options.frames = frames;
            // Declared after the engine it is given, so it is destroyed before it.
            auto window = GameWindow::open(*engine, options, why);
            ASSERT_TRUE(window) << why;
            window->set_draw_step(c.draw);
            window->set_fixed_step(1 / 60.f);
            window->set_after_step(
                [&] { save_store(*engine).set_int("frames", int(engine->time().frame_count())); });

            EXPECT_EQ(window->run(), 0);
            EXPECT_EQ(engine->time().frame_count(), uint64_t(frames));
            // Twelve throws must leave one error, and the assert stops the case before first() is
            // asked for an entry that isn't there.
            ASSERT_EQ(engine->log().count(LogLevel::error), 1u);
            EXPECT_THAT(engine->log().first(LogLevel::error), HasSubstr(c.logged));
        }
        // SQLite removes the write-ahead file when the last connection closes cleanly. This check
        // comes before the store is reopened, since opening it could create the file anew.
        EXPECT_FALSE(fs::exists(folder / "save.db-wal")) << "the save was not closed";
        Log log(false);
        EXPECT_EQ(PrefsStore::open(folder / "save.db", log).get_int("frames"), frames);
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace bi::test
