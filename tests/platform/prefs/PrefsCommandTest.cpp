/*
 * Runs `prefs_command` with argument lists and checks its exit code and what it writes to the two
 * streams. State passes from one call to the next through the save file named by `--db`, and a
 * PrefsStore opened on the same file confirms what was written. The tests fix the exit codes: 0
 * for success, 1 for an absent key or an unusable file, and 2 for bad usage.
 */
#include "app/sim/PrefsCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/ScratchDir.h"

namespace bi {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    test::ScratchDir dir;
    // Only a path: the file does not exist until a command creates it, which the bad usage test
    // relies on.
    std::string db = (dir / "prefs.db").string();

    Result run(std::vector<std::string> args) {
        std::ostringstream out, err;
        int code = prefs_command(args, out, err);
        return {code, out.str(), err.str()};
    }
};

TEST_F(PrefsCommandTest, SetGetListDeleteWorkOnTheSaveFile) {
    // In the last entry `--` ends the options, so `--all` is taken as a key and `--db` as its
    // value.
    for (auto args : std::vector<std::vector<std::string>>{
             {"set", "--db", db, "coins", "int", "-5"},
             {"set", "--db", db, "speed", "float", "0.1"},
             {"set", "--db", db, "name", "string", "Ada Lovelace"},
             {"set", "--db", db, "--", "--all", "string", "--db"},
         }) {
        auto r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"get", "--db", db, "coins"}).out, "-5\n");
    EXPECT_EQ(run({"get", "--db", db, "speed"}).out, "0.1\n");
    EXPECT_EQ(run({"get", "--db", db, "name"}).out, "Ada Lovelace\n");
    // One line per key, with key, type and value separated by tabs and sorted by key; `--all`
    // comes first because '-' sorts before letters.
    EXPECT_EQ(
        run({"list", "--db", db}).out,
        "--all\tstring\t--db\ncoins\tint\t-5\nname\tstring\tAda Lovelace\nspeed\tfloat\t0.1\n");

    {
        Log log(false);
        auto store = PrefsStore::open(db, log);
        EXPECT_EQ(store.get_int("coins"), -5);
        EXPECT_EQ(store.get_float("speed"), 0.1f);
    }

    EXPECT_EQ(run({"set", "--db", db, "coins", "string", "lots"}).code, 0);
    EXPECT_EQ(run({"get", "--db", db, "coins"}).out, "lots\n");

    EXPECT_EQ(run({"delete", "--db", db, "name"}).code, 0);
    auto absent = run({"get", "--db", db, "name"});
    EXPECT_EQ(absent.code, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_THAT(absent.err, HasSubstr("name"));
    // A second delete finds no such key and reports 1, although `PrefsStore::erase` itself returns
    // true for an absent key.
    EXPECT_EQ(run({"delete", "--db", db, "name"}).code, 1);

    EXPECT_EQ(run({"delete", "--all", "--db", db}).code, 0);
    EXPECT_EQ(run({"list", "--db", db}).out, "");
}

TEST_F(PrefsCommandTest, BadUsageIsOneUsageLineAndExitTwo) {
    // The number cases cover trailing characters after valid digits and a value too large for a
    // 32-bit int.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"list", "--db"},
        {"rename", "--db", db, "a", "b"},
        {"get", "--db", db},
        {"list", "--db", db, "extra"},
        {"set", "--db", db, "coins", "int"},
        {"set", "--db", db, "coins", "double", "1"},
        {"set", "--db", db, "coins", "int", "12abc"},
        {"set", "--db", db, "coins", "int", "99999999999"},
        {"set", "--db", db, "speed", "float", "fast"},
        {"delete", "--db", db},
        {"delete", "--db", db, "--all", "coins"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + ' ';
        SCOPED_TRACE(shown);
        auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, StartsWith("usage: "));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(db)) << "bad usage must not touch the file";
}

TEST_F(PrefsCommandTest, UnusableSaveFileFailsInsteadOfPretending) {
    // A plain file where the path needs a folder, so the save can be neither opened nor created.
    test::write_bytes(dir / "blocker", "x");
    std::string unusable = (dir / "blocker" / "prefs.db").string();
    auto r = run({"set", "--db", unusable, "coins", "int", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr(unusable));
}

}  // namespace
}  // namespace bi
