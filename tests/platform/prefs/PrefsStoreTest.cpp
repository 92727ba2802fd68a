/*
 * Checks that PrefsStore keeps typed values in an SQLite file and what it does when that file is
 * damaged, locked, read-only or out of reach. Most tests write through one store, let it close at
 * the end of a block, and read through a second one, so the result comes from disk and not from
 * memory. Others work on the file through a raw SQLite connection, or fork a child that is killed
 * or runs as another user. The shared log matters as much as the values: the tests count its lines
 * to tell damage, a warning, from a save that cannot be used, an error.
 */
#include "platform/prefs/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>
#include <variant>

#include <sys/syscall.h>

#include "platform/core/Log.h"
#include "tests/platform/prefs/ScratchDir.h"

namespace bi {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;
using ::testing::HasSubstr;

using Value = std::variant<int, float, std::string>;

// The variant's type picks the setter. `if constexpr` leaves one return in each instantiation, so
// the lambda gives back that setter's own result.
void set(PrefsStore& store, const std::string& key, const Value& value) {
    bool saved = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) return store.set_int(key, v);
            if constexpr (std::is_same_v<T, float>) return store.set_float(key, v);
            if constexpr (std::is_same_v<T, std::string>) return store.set_string(key, v);
        },
        value);
    EXPECT_TRUE(saved) << key;
}

// `like` supplies only the type to read, through the variant's index: 0 int, 1 float, otherwise
// string. The fallbacks differ from the sample values, so a missing key compares unequal instead
// of passing by chance.
Value get_as(const PrefsStore& store, const std::string& key, const Value& like) {
    switch (like.index()) {
        case 0:
            return store.get_int(key, -99);
        case 1:
            return store.get_float(key, -99.0f);
        default:
            return store.get_string(key, "<absent>");
    }
}

// Runs SQL on the store's file through a second connection, as another program would.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // SQLite sets `message` only on failure, and the text is streamed only then. Freeing the null
    // pointer after a success does nothing.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

bool present_file(const fs::path& path) {
    // The error_code overload returns false where the other one would throw, for instance when a
    // folder may not be searched.
    std::error_code ec;
    return fs::exists(path, ec);
}

// The whole name has to match: eight digits, T, six digits and Z after `corrupt-`. A WAL moved
// along with the database ends in `-wal` and is therefore not counted as a second file.
std::vector<fs::path> aside_files(const fs::path& folder) {
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    test::ScratchDir dir;
    fs::path folder = dir / "save";  // not created: open must make it
    fs::path file = folder / "prefs.db";
    Log log{false};

    // Each call opens the same path anew but writes to the one `log`, so lines add up over several
    // opens until a test clears them.
    PrefsStore open() { return PrefsStore::open(file, log); }
};

TEST_F(PrefsStoreTest, ValuesComeBackExactlyBeforeAndAfterReopen) {
    // Edge values for each type, compared exactly. The byte string is built with its length of 4
    // so that the embedded zero does not cut it short, and the last key would break any SQL that
    // pasted it in as text.
    const std::pair<std::string, Value> samples[] = {
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.smallest", FLT_TRUE_MIN},
        {"float.max", FLT_MAX},
        {"float.minus_infinity", -INFINITY},
        {"string.empty", std::string()},
        {"string.bytes", std::string("a\0b\xff", 4)},
        {"string.utf8", std::string("h\xc3\xa9llo \xf0\x9f\x99\x88")},
        {"string.long", std::string(100000, 'x')},
        {"", std::string("the empty key")},
        {"it's'); DROP TABLE prefs; --", 7},
    };
    {
        auto store = open();
        ASSERT_FALSE(store.in_memory());
        for (const auto& [key, value] : samples) set(store, key, value);
        // A default string_view has a null data pointer, which SQLite would bind as NULL; it has
        // to come back as an empty string and not as absent.
        EXPECT_TRUE(store.set_string("string.view", std::string_view()));
        for (const auto& [key, value] : samples) EXPECT_EQ(get_as(store, key, value), value) << key;
    }
    auto store = open();
    for (const auto& [key, value] : samples) {
        EXPECT_TRUE(store.has(key)) << key;
        EXPECT_EQ(get_as(store, key, value), value) << key;
    }
    EXPECT_EQ(store.get_string("string.view", "absent"), "");
    // The 13 samples and `string.view`, so 14 keys.
    EXPECT_EQ(store.keys().size(), std::size(samples) + 1);
    EXPECT_TRUE(log.lines().empty());
}

// Types are not converted into each other: the string "5" is not the int 5, nor is the float 5.0.
TEST_F(PrefsStoreTest, AbsentKeyOrOtherTypeGivesTheFallback) {
    auto store = open();
    store.set_int("int", 5);
    store.set_float("float", 5.0f);
    store.set_string("string", "5");

    for (const char* key : {"absent", "float", "string"})
        EXPECT_EQ(store.get_int(key, 11), 11) << key;
    for (const char* key : {"absent", "int", "string"})
        EXPECT_EQ(store.get_float(key, 1.5f), 1.5f) << key;
    for (const char* key : {"absent", "int", "float"})
        EXPECT_EQ(store.get_string(key, "fallback"), "fallback") << key;
    EXPECT_FALSE(store.has("absent"));
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto store = open();
        store.set_int("level", 3);
        store.set_string("level", "three");
        EXPECT_EQ(store.get_int("level", -1), -1);
        EXPECT_EQ(store.get_string("level"), "three");
        store.set_float("level", 3.5f);
    }
    auto store = open();
    // Three sets under one key leave a single row, which has the type of the last one.
    ASSERT_EQ(store.keys().size(), 1u);
    EXPECT_EQ(store.keys()[0].type, PrefType::float_value);
    EXPECT_EQ(store.get_string("level", "none"), "none");
    EXPECT_EQ(store.get_float("level"), 3.5f);
}

TEST_F(PrefsStoreTest, EraseRemovesOneKeyAndEraseAllEverythingForGood) {
    {
        auto store = open();
        store.set_int("a", 1);
        store.set_float("b", 2.0f);
        store.set_string("c", "3");
        // Puts the values on disk first, so the erase has to remove stored data and not just a
        // pending write.
        store.flush();

        EXPECT_TRUE(store.erase("b"));
        // Erasing reports whether the key is gone afterwards, so a key that was never set counts
        // as success.
        EXPECT_TRUE(store.erase("never set"));
        EXPECT_FALSE(store.has("b"));
        EXPECT_TRUE(store.has("a"));
        EXPECT_TRUE(store.has("c"));
    }
    {
        auto store = open();
        EXPECT_FALSE(store.has("b"));
        EXPECT_TRUE(store.erase_all());
        EXPECT_FALSE(store.has("a"));
        store.flush();
    }
    EXPECT_TRUE(open().keys().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsStoreTest, NotANumberIsRefusedRatherThanStoredAsNothing) {
    auto store = open();
    store.set_float("speed", 1.0f);
    // SQLite turns a NaN into NULL, which would lose the value. The store refuses it instead,
    // keeps the 1.0 and logs an error that names the key.
    EXPECT_FALSE(store.set_float("speed", NAN));
    EXPECT_EQ(store.get_float("speed"), 1.0f);
    EXPECT_EQ(log.count(LogLevel::error), 1u);
    EXPECT_TRUE(log.contains("\"speed\""));
}

TEST_F(PrefsStoreTest, SetIsOnDiskWhenItReturnsEvenIfTheProcessIsKilledRightAfter) {
    // Carries one byte from the child, '1' if both sets succeeded, so that the parent kills it
    // only after they have returned.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Log child_log(false);
        auto store = PrefsStore::open(file, child_log);
        bool saved =
            !store.in_memory() && store.set_string("name", "Ada") && store.set_int("coins", 1234);
        char report = saved ? '1' : '0';
        ssize_t written = write(ready[1], &report, 1);
        (void)written;
        for (;;) pause();  // never closes the store: only SIGKILL ends this process
    }
    // With the parent's copy of the write end closed, a child that dies early ends the read with 0
    // bytes instead of leaving it blocked.
    close(ready[1]);
    char report = 0;
    ssize_t got = read(ready[0], &report, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    // These checks come after the kill and waitpid, because an ASSERT leaves the test at once and
    // would otherwise leave the child running.
    ASSERT_EQ(got, 1);
    ASSERT_EQ(report, '1') << "the child could not save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Not checkpointed: the values exist only in the WAL the dead process left behind.
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));

    // Opening the file again lets SQLite recover the committed values from the WAL.
    auto store = open();
    EXPECT_EQ(store.get_int("coins"), 1234);
    EXPECT_EQ(store.get_string("name"), "Ada");
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
    // True if `make` also leaves a `-wal` file, which then has to move along with the database
    // unchanged.
    bool with_wal;
};

TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideAndAnEmptyStoreTakesOver) {
    // A file that is valid SQLite but has the wrong table counts as damage too. Without a primary
    // key, for example, INSERT OR REPLACE would add a second row for a key instead of replacing
    // the first.
    const Damage cases[] = {
        {"garbage bytes",
         [](const fs::path& f) { write_bytes(f, std::string(4096, '\x5a') + "not a save file"); },
         false},
        {"garbage bytes beside a WAL",
         [](const fs::path& f) {
             write_bytes(f, "SQLite format 2, and then nonsense");
             write_bytes(f.string() + "-wal", std::string(1000, '\x01'));
         },
         true},
        {"truncated database",
         [](const fs::path& f) {
             Log quiet(false);
             {
                 auto store = PrefsStore::open(f, quiet);
                 for (int i = 0; i < 300; ++i)
                     store.set_string("key" + std::to_string(i), std::string(100, 'v'));
             }
             // Closing has to bring all pages into the main file. If data still lay in a WAL,
             // cutting the main file in half would test something else.
             ASSERT_FALSE(fs::exists(f.string() + "-wal")) << "closing should checkpoint";
             fs::resize_file(f, fs::file_size(f) / 2);
         },
         false},
        {"someone else's database",
         [](const fs::path& f) { run_sql(f, "CREATE TABLE prefs(id INTEGER PRIMARY KEY)"); },
         false},
        {"a prefs table with a REAL value column",
         [](const fs::path& f) {
             // REAL affinity makes SQLite turn integers into floating point, so the stored type of
             // an int would be lost.
             run_sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value REAL)");
         },
         false},
        {"a prefs table without a primary key",
         [](const fs::path& f) { run_sql(f, "CREATE TABLE prefs(key TEXT, value)"); }, false},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Each case starts with an empty folder and an empty log, since the counts below expect
        // exactly one moved file and one warning.
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.clear();
        damage.make(file);
        // Taken before the store opens the file, so that the moved copy can be compared byte for
        // byte.
        const std::string old_bytes = read_bytes(file);
        const std::string old_wal = read_bytes(file.string() + "-wal");

        {
            auto store = open();
            EXPECT_FALSE(store.in_memory());
            EXPECT_TRUE(store.keys().empty());
            EXPECT_TRUE(store.set_int("coins", 3));
        }
        ASSERT_EQ(log.count(LogLevel::warning), 1u);
        EXPECT_EQ(log.count(LogLevel::error), 0u);
        EXPECT_THAT(log.lines()[0].text, HasSubstr(file.string()));

        auto aside = aside_files(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_THAT(log.lines()[0].text, HasSubstr(aside[0].string()));
        EXPECT_TRUE(read_bytes(aside[0]) == old_bytes) << "the moved file was changed";
        if (damage.with_wal) {
            EXPECT_TRUE(read_bytes(aside[0].string() + "-wal") == old_wal) << "its WAL was changed";
        }

        log.clear();
        // The replacement is a normal save: it opens again without a log line and still has the
        // value set after the move.
        EXPECT_EQ(open().get_int("coins"), 3);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PrefsStoreTest, LockedFileIsLeftAloneAndTheSessionRunsInMemory) {
    open().set_int("coins", 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive mode the connection keeps its lock after the insert has committed, until it is
    // closed. So `gems` is already saved while the store below cannot get at the file.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE;"
                           "INSERT OR REPLACE INTO prefs VALUES ('gems', 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        auto store = open();
        EXPECT_TRUE(store.in_memory());
        EXPECT_FALSE(store.has("coins"));
    }
    sqlite3_close(holder);

    // A lock is an error, not the warning that goes with damage, and nothing is moved aside: both
    // values are there once the holder has closed.
    EXPECT_EQ(log.count(LogLevel::error), 1u);
    EXPECT_EQ(log.count(LogLevel::warning), 0u);
    EXPECT_TRUE(aside_files(folder).empty());
    auto store = open();
    EXPECT_EQ(store.get_int("coins"), 5);
    EXPECT_EQ(store.get_int("gems"), 2);
}

// What a store opened by an account that may not write (or read) the save reports, as one line:
// "in memory, read-only, coins, set succeeded, warnings, errors".
std::string open_as_another_user(const fs::path& file) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // Root may write anything: the check runs as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Log log(false);
        auto store = PrefsStore::open(file, log);
        const bool saved = store.set_int("coins", 6);
        // A failed set logs an error of its own, which is subtracted so that the last number
        // counts only the others. A readable save that cannot be written gives "0 1 5 0 1 0": on
        // file, read-only, coins still 5, set refused, one warning, no other error.
        const std::string line =
            std::to_string(store.in_memory()) + " " + std::to_string(store.read_only()) + " " +
            std::to_string(store.get_int("coins", -1)) + " " + std::to_string(saved) + " " +
            std::to_string(log.count(LogLevel::warning)) + " " +
            std::to_string(log.count(LogLevel::error) - (saved ? 0 : 1));
        ssize_t written = write(report[1], line.data(), line.size());
        (void)written;
        // Ends the child without running the destructors and exit handlers it inherited from the
        // test process.
        _exit(0);
    }
    // The loop below reads until end of file, which comes only when no write end is open any more.
    close(report[1]);
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, size_t(got));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return line;
}

// A save this account cannot write is read as it is; one it cannot read either leaves the
// session in memory. Neither is damage: the file stays exactly as it was, nothing moved aside.
TEST_F(PrefsStoreTest, SaveThatCannotBeWrittenIsReadAsItIsAndNeverMovedAside) {
    struct Case {
        const char* name;
        fs::perms folder, file;
        const char* expected;  // in memory, read-only, coins, saved, warnings, other errors
    };
    using P = fs::perms;
    // In the first and third case the folder is open to everybody, so the other user could rename
    // the save; that it stays in place is the store's decision. The unreadable file gives "1 0 6 1
    // 0 1": the session runs in memory, where the set succeeds, after one error.
    const Case cases[] = {
        {"read-only file", P::all, P::owner_read | P::group_read | P::others_read, "0 1 5 0 1 0"},
        {"another user's file in their folder",
         P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec,
         P::owner_read | P::owner_write | P::group_read | P::others_read, "0 1 5 0 1 0"},
        {"unreadable file", P::all, P::owner_read | P::owner_write, "1 0 6 1 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code absent;
        // Undoes the previous round's restrictions so that the folder can be removed. In the first
        // round there is no folder yet, and the error is ignored.
        fs::permissions(folder, P::all, absent);
        fs::remove_all(folder);
        open().set_int("coins", 5);  // closed: checkpointed, no -wal left
        const std::string before = read_bytes(file);
        // The file comes first, while its folder still has the permissions it was created with.
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);

        EXPECT_EQ(open_as_another_user(file), c.expected);

        fs::permissions(folder, P::all);
        EXPECT_TRUE(read_bytes(file) == before) << "the save was changed";
        EXPECT_TRUE(aside_files(folder).empty());
        EXPECT_FALSE(present_file(file.string() + "-wal"));
    }
}

// Another instance's commit holds the write lock for a moment; a set that meets it waits its
// turn instead of being dropped.
TEST_F(PrefsStoreTest, SetThatMeetsAnotherWritersLockWaitsForIt) {
    auto store = open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away and holds it until the COMMIT below.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('gems', 2)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::atomic<long> writer{0};
    bool saved = false;
    std::thread t([&] {
        // The kernel's thread id, published before the set so that the test can find this thread
        // under /proc.
        writer = long(syscall(SYS_gettid));
        saved = store.set_int("coins", 7);
    });
    // Commit once the writer sleeps, which it only does waiting for the lock.
    while (writer == 0) std::this_thread::yield();
    const std::string stat = "/proc/self/task/" + std::to_string(writer.load()) + "/stat";
    for (std::string state; state != "S";) {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The state letter follows the thread's name, which stands in parentheses and may itself
        // contain spaces or parentheses, so the search goes from the end. In "41 (a b) S 1" the
        // last ')' is two characters before the S, which means sleeping.
        const size_t close = text.rfind(')');
        state = close == std::string::npos ? "" : text.substr(close + 2, 1);
        std::this_thread::yield();
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // Joined before `saved` is read, as it is a plain bool written by the other thread.
    t.join();
    sqlite3_close(other);
    EXPECT_TRUE(saved);
    EXPECT_EQ(store.get_int("coins"), 7);
    EXPECT_EQ(store.get_int("gems"), 2);
    EXPECT_TRUE(log.lines().empty());
}

// Values written in one batch are all on disk or none, wherever a kill lands; a batch left
// without commit leaves nothing.
TEST_F(PrefsStoreTest, ABatchIsOnDiskWholeOrNotAtAllWhereverTheProcessIsKilled) {
    {
        auto store = open();
        // Declared after the store and so destroyed before it, which rolls the two sets back while
        // the store is still open.
        PrefsStore::Batch batch(store);
        store.set_int("CurrentLevel", 9);
        store.set_int("InfiniteLevel", 9);
    }
    EXPECT_FALSE(open().has("CurrentLevel")) << "a batch without commit is rolled back";

    // Fourteen rounds, waiting for 1, 4, 7 and so on up to 40 batches before the kill, all on the
    // same file.
    for (int kill_after = 1; kill_after <= 40; kill_after += 3) {
        SCOPED_TRACE(kill_after);
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            Log child_log(false);
            auto store = PrefsStore::open(file, child_log);
            // Continues from the number the last round left, so the values only grow and
            // `kill_after` new batches always bring them to at least that number.
            for (int i = store.get_int("InfiniteLevel") + 1;; ++i) {
                PrefsStore::Batch batch(store);
                store.set_int("CurrentLevel", i);
                store.set_int("InfiniteLevel", i);
                // Committed before the tick is written, so each tick the parent reads stands for a
                // batch that is already saved.
                batch.commit();
                char tick = 'x';
                ssize_t written = write(progress[1], &tick, 1);
                (void)written;
            }
        }
        close(progress[1]);
        char tick;
        for (int i = 0; i < kill_after && read(progress[0], &tick, 1) == 1; ++i) {
        }
        kill(child, SIGKILL);  // the child goes on writing: the kill lands anywhere in a batch
        waitpid(child, nullptr, 0);
        close(progress[0]);
        auto store = open();
        EXPECT_GE(store.get_int("InfiniteLevel"), kill_after);
        // Both keys get the same number in each batch, so a difference would mean that half a
        // batch reached the disk.
        EXPECT_EQ(store.get_int("CurrentLevel"), store.get_int("InfiniteLevel"));
    }
}

TEST_F(PrefsStoreTest, UnusableLocationFallsBackToMemoryWithOneErrorLine) {
    // A file where a folder should be stops even root, unlike permissions.
    write_bytes(dir / "blocker", "x");
    // Replaces the fixture's path, so that `open` tries to create its folder below a plain file.
    file = dir / "blocker" / "save" / "prefs.db";

    auto store = open();
    EXPECT_TRUE(store.in_memory());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(file.string()));

    EXPECT_TRUE(store.set_int("coins", 9));
    EXPECT_TRUE(store.set_string("name", "Ada"));
    EXPECT_EQ(store.get_int("coins"), 9);
    EXPECT_EQ(store.keys().size(), 2u);
    EXPECT_TRUE(store.erase_all());
    store.flush();
    // The one error came from opening; later writes, the erase and the flush work in memory and
    // add no lines.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PrefsStoreTest, WriteFailureIsOneErrorLineWithKeyButNeverTheValue) {
    auto store = open();
    store.set_string("password", "old-secret");
    // The triggers are installed from outside after the first value is saved, so that each later
    // insert or delete by the store fails with a known message.
    run_sql(file,
            "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk "
            "says no'); END;"
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk "
            "says no'); END;");

    EXPECT_FALSE(store.set_string("password", "hunter2-secret"));
    EXPECT_EQ(store.get_string("password"), "old-secret");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(file.string()));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("\"password\""));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("disk says no"));

    EXPECT_FALSE(store.erase("password"));
    EXPECT_TRUE(store.has("password"));
    EXPECT_EQ(log.count(LogLevel::error), 2u);
    // Both the old and the refused value contain "secret", so this covers the lines of the failed
    // set and of the failed erase.
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
}  // namespace bi
