// A level won in the shipped game scene while the game is killed at each commit to its save: a
// fresh game on the save left behind finds the level's counters (position, count of completed
// levels, progression step, wallet, gift) moved on together or not at all, and the level played
// to its end from there counts its achievements once.
//
// Each game runs in a child process that SIGKILLs itself when SQLite is about to make its
// (k+1)-th commit, so the save holds exactly k commits; the parent only reads the saves, and
// starts the games of one round side by side.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// The child's: commits still allowed before it kills itself (negative: no limit), and the
// commits made.
int commits_left = -1;
int commits_made = 0;

int before_commit(void*) {
    if (commits_left == 0) raise(SIGKILL);
    --commits_left;
    ++commits_made;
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
// The count of commits made goes to `report` when the game ends by itself.
[[noreturn]] void play_the_win(const fs::path& folder, int report) {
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
    const bool clean = engine->log().count(bi::LogLevel::error) == 0;
    engine.reset();  // the game closes as it does when the player quits
    const ssize_t written = write(report, &commits_made, sizeof commits_made);
    _exit(clean && written == sizeof commits_made ? 0 : 4);
}

// Games run side by side, each in a child process of its own.
class Games {
public:
    enum class End { finished, killed, failed };

    Games() {
        if (pipe(report_) != 0) report_[0] = report_[1] = -1;
    }
    ~Games() {
        close(report_[0]);
        close(report_[1]);
    }
    void start(const fs::path& folder, int commits_allowed) {
        const pid_t child = fork();
        if (child == 0) {
            commits_left = commits_allowed;
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch_commits));
            play_the_win(folder, report_[1]);
        }
        children_.push_back(child);
    }
    // How each game started since the last wait ended, in the order started.
    std::vector<End> wait() {
        std::vector<End> ends;
        for (const pid_t child : children_) {
            int status = -1;  // a fork that failed
            if (child > 0) waitpid(child, &status, 0);
            ends.push_back(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? End::killed
                           : WIFEXITED(status) && WEXITSTATUS(status) == 0    ? End::finished
                                                                              : End::failed);
        }
        children_.clear();
        return ends;
    }
    // The commits a game that finished made.
    int commits_reported() {
        int commits = -1;
        return read(report_[0], &commits, sizeof commits) == sizeof commits ? commits : -1;
    }

private:
    int report_[2];
    std::vector<pid_t> children_;
};

using Save = std::map<std::string, std::string>;  // key to value, as text

Save read_save(const fs::path& folder) {
    bi::Log log(false);
    Save save;
    for (const bi::PrefEntry& entry : bi::PrefsStore::open(folder / "save.db", log).keys())
        save[entry.key] = entry.value;
    return save;
}

// The level's counters and every achievement's progress and mark.
Save counters(const Save& save) {
    Save counted;
    for (const auto& [key, value] : save)
        if (key.ends_with("progress") || key.ends_with("CountedAt") ||
            std::find(std::begin(level_counters), std::end(level_counters), key) !=
                std::end(level_counters))
            counted[key] = value;
    return counted;
}

Save level_part(const Save& save) {
    Save part;
    for (const char* key : level_counters)
        if (auto it = save.find(key); it != save.end()) part[key] = it->second;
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
    using End = Games::End;
    const Save before = read_save(fresh_save("before"));
    const fs::path reference = fresh_save("reference");
    Games games;
    games.start(reference, -1);
    ASSERT_EQ(games.wait(), std::vector{End::finished});
    const int commits = games.commits_reported();
    const Save won = counters(read_save(reference));
    ASSERT_EQ(won.at("InfiniteLevel"), std::to_string(start_completed + 1));
    ASSERT_EQ(won.at("currency"), std::to_string(start_wallet + level_gold));
    ASSERT_GT(commits, 3);

    const auto killed_after = [&](int k) { return dir / ("killed" + std::to_string(k)); };
    // A kill before the first commit leaves the save as it was: each kill point after one.
    for (int k = 1; k < commits; ++k) games.start(fresh_save("killed" + std::to_string(k)), k);
    ASSERT_EQ(games.wait(), std::vector(size_t(commits - 1), End::killed));
    std::vector<int> replayed;
    for (int k = 1; k < commits; ++k) {
        SCOPED_TRACE("killed after commit " + std::to_string(k));
        const Save left = read_save(killed_after(k));
        if (level_part(left) == level_part(won)) {
            EXPECT_EQ(counters(left), won) << "the level completed, with all it counts";
            continue;
        }
        EXPECT_EQ(level_part(left), level_part(before)) << "the level's counters were torn apart";
        // The player starts again and wins the level; from a save as it was, that is the
        // reference game itself.
        if (left == before) continue;
        games.start(killed_after(k), -1);
        replayed.push_back(k);
    }
    ASSERT_EQ(games.wait(), std::vector(replayed.size(), End::finished));
    EXPECT_FALSE(replayed.empty());
    for (const int k : replayed) {
        SCOPED_TRACE("killed after commit " + std::to_string(k) + ", then won again");
        EXPECT_EQ(counters(read_save(killed_after(k))), won);
    }
}

}  // namespace
