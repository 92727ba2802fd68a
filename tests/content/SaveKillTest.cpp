// A level won in the shipped game scene while the game is killed at each commit to its save: a
// fresh game on the save left behind finds the level's counters (position, count of completed
// levels, progression step, wallet, gift) moved on together or not at all, and the level played
// to its end from there counts its achievements once.
//
// Each game runs in a child process that SIGKILLs itself when SQLite is about to make its
// (k+1)-th commit, so the save holds exactly k commits; the parent only reads the save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/common/GameSetup.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"

namespace {

namespace fs = std::filesystem;

constexpr float step_seconds = 1 / 60.f;
constexpr int game_scene = 1;
constexpr int start_position = 2, start_completed = 1, start_wallet = 100, level_gold = 12;

// The counters a won level moves on, all at once.
const char* const level_counters[] = {"CurrentLevel", "InfiniteLevel", "ProgressionStepPointer",
                                      "currency", "SkinUnlockProgression"};

// The child's: commits still allowed before it kills itself; negative for no limit.
int commits_left = -1;

int before_commit(void*) {
    if (commits_left == 0) raise(SIGKILL);
    --commits_left;
    return 0;  // the commit goes ahead
}

int watch_commits(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, before_commit, nullptr);
    return SQLITE_OK;
}

void tap(bi::Engine& engine, std::string_view path) {
    bi::GameObject* control = engine.scene().object_at(path);
    bi::Button* button = control ? control->get_component<bi::Button>() : nullptr;
    if (!button || !control->active_in_hierarchy()) _exit(3);
    button->click();
    engine.run_for(step_seconds, step_seconds);
}

// The game on the save in `folder`, up to the next level's start screen: the level at the saved
// position is won with three stars and its gold, unless the save says it was already completed.
[[noreturn]] void play_the_win(const fs::path& folder) {
    bi::GameSetupOptions options;
    options.content_root = bi::default_content_root();
    options.data_folder = folder;
    options.echo_log = false;
    options.seed = 7;
    std::string why;
    auto engine = bi::make_game_engine(options, why);
    if (!engine || !engine->scenes().load_now(game_scene)) _exit(2);
    engine->run_for(0.2, step_seconds);
    if (LevelManager::Instance->infiniteLevel == start_completed) {
        tap(*engine, "Canvas/StartScreen/StartButtons/HideButton");
        CollosionHandlerPlayer::Instance->collectedCoins = level_gold;
        UIManager::Instance->CurrentScore = 3;
        UIManager::Instance->TurnOnFinalScreen();
        engine->run_for(3.5, step_seconds);  // the stars, then the decline control
        tap(*engine, "Canvas/WinScreen/Window/NoThanks");
        tap(*engine, "Canvas/GiftScreen/Window/Next");
        engine->run_for(1, step_seconds);  // through the loading scene to the next level
    }
    _exit(engine->log().count(bi::LogLevel::error) == 0 ? 0 : 4);
}

enum class End { finished, killed, failed };

End run_game(const fs::path& folder, int commits_allowed) {
    const pid_t child = fork();
    if (child == 0) {
        commits_left = commits_allowed;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch_commits));
        play_the_win(folder);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return End::killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::finished : End::failed;
}

using Counters = std::map<std::string, std::string>;

// The level's counters and every achievement's progress and mark, as the save holds them.
Counters read_counters(const fs::path& folder) {
    bi::Log log(false);
    auto store = bi::PrefsStore::open(folder / "save.db", log);
    Counters counters;
    for (const bi::PrefEntry& entry : store.keys()) {
        const std::string& key = entry.key;
        const bool counted = key.ends_with("progress") || key.ends_with("CountedAt") ||
                             std::find(std::begin(level_counters), std::end(level_counters), key) !=
                                 std::end(level_counters);
        if (counted) counters[key] = entry.value;
    }
    return counters;
}

Counters level_part(const Counters& all) {
    Counters part;
    for (const char* key : level_counters)
        if (auto it = all.find(key); it != all.end()) part[key] = it->second;
    return part;
}

class SaveKillTest : public ::testing::Test {
protected:
    fs::path dir =
        fs::path(::testing::TempDir()) / ("blendin_save_kill_" + std::to_string(::getpid()));

    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // A player past the hide tutorial with coins in the wallet.
    fs::path fresh_save(const std::string& name) {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        bi::Log log(false);
        auto store = bi::PrefsStore::open(folder / "save.db", log);
        store.set_int("CurrentLevel", start_position);
        store.set_int("InfiniteLevel", start_completed);
        store.set_int("currency", start_wallet);
        return folder;
    }
};

TEST_F(SaveKillTest, AGameKilledAtAnyCommitOfAWinLeavesCountersThatAgreeAndCountsTheLevelOnce) {
    const Counters before = read_counters(fresh_save("before"));
    const fs::path reference = fresh_save("reference");
    ASSERT_EQ(run_game(reference, -1), End::finished);
    const Counters won = read_counters(reference);
    ASSERT_EQ(won.at("InfiniteLevel"), std::to_string(start_completed + 1));
    ASSERT_EQ(won.at("currency"), std::to_string(start_wallet + level_gold));

    int kill_points = 0;
    for (int commits = 0;; ++commits) {
        SCOPED_TRACE("killed after commit " + std::to_string(commits));
        const fs::path folder = fresh_save("killed" + std::to_string(commits));
        const End end = run_game(folder, commits);
        ASSERT_NE(end, End::failed);
        if (end == End::finished) break;
        ++kill_points;
        const Counters left = level_part(read_counters(folder));
        EXPECT_TRUE(left == level_part(before) || left == level_part(won))
            << "the level's counters were torn apart";
        ASSERT_EQ(run_game(folder, -1), End::finished);
        EXPECT_EQ(read_counters(folder), won) << "the level played on from the kill";
    }
    EXPECT_GT(kill_points, 3);
}

}  // namespace
