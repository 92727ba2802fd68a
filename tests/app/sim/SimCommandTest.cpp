/*
 * Calls sim_command in the test's own process, with string streams in place of the terminal, and
 * checks the exit code and the text of the run, consent and check commands. Code 0 means success,
 * 2 bad usage or a bad file found by check, and 1 a well-formed run that cannot go ahead. Some
 * tests touch things outside the process's memory, such as a pipe, temporary folders and an
 * environment variable, and tidy up most of them themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/sim/SimCommand.h"

namespace bi {
namespace {

struct Result {
    int code;
    std::string out, err;
};

// Each call starts with fresh streams, so a test sees the output of that command alone.
Result sim(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = sim_command(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Sim, RunsTheGameSceneForTheAskedTime) {
    // Half a second in steps of 0.05 makes the 10 frames expected below.
    const Result r = sim({"run", "1", "--seconds", "0.5", "--step", "0.05"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("10 frames, 0.5 s simulated"), std::string::npos) << r.out;
}

TEST(Sim, TellsALauncherWhenTheFirstFrameIsSteppedAndRunsTheSameFrames) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The line is written while nobody reads, which works because a pipe buffers so few bytes.
    const Result r = sim(
        {"run", "1", "--seconds", "0.5", "--step", "0.05", "--ready-fd", std::to_string(ready[1])});
    // With this write end closed, the read below returns 0 rather than waiting forever if nothing
    // was written.
    close(ready[1]);
    char line[16] = {};
    // The length of "ready" and its newline is 6. The buffer starts as zeros and one byte is held
    // back, so the text is still terminated for the comparison.
    EXPECT_EQ(read(ready[0], line, sizeof line - 1), 6);
    close(ready[0]);
    EXPECT_STREQ(line, "ready\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("10 frames, 0.5 s simulated"), std::string::npos) << r.out;
}

TEST(Sim, RefusesBadArguments) {
    // Infinite, huge and not-a-number values are refused while the arguments are read, as are a
    // zero step and a negative descriptor. The last row is refused too, with the usage text,
    // though no x.sim is made for it.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"fly"},
             {"run"},
             {"run", "1", "--seconds"},
             {"run", "1", "--step", "0"},
             {"check"},
             {"run", "1", "--seconds", "inf"},
             {"run", "1", "--seconds", "1e300"},
             {"run", "1", "--seconds", "1e12"},
             {"run", "1", "--seconds", "nan"},
             {"run", "1", "--step", "1e-30"},
             {"run", "1", "--ready-fd", "-1"},
             {"run", "1", "--script", "x.sim", "--ready-fd", "1"}}) {
        const Result r = sim(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
    // The form is right here and only the scene is missing, so the code is 1 and not 2.
    EXPECT_EQ(sim({"run", "9"}).code, 1) << "no scene has that number";
}

TEST(Sim, ConsentIsSetShownAndClearedInTheDataFolder) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("blendin-consent-cmd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string data = dir.string();
    // Before anything is set, show still prints both keys, each with a tab before its value: 0 and
    // an empty string.
    EXPECT_EQ(sim({"consent", "show", "--data-dir", data}).out,
              "IABTCF_gdprApplies\t0\nIABTCF_TCString\t\n");
    EXPECT_EQ(sim({"consent", "set", "--data-dir", data, "--gdpr", "1", "--tc", "CPabc"}).code, 0);
    EXPECT_EQ(sim({"consent", "show", "--data-dir", data}).out,
              "IABTCF_gdprApplies\t1\nIABTCF_TCString\tCPabc\n");
    EXPECT_EQ(sim({"consent", "clear", "--data-dir", data}).code, 0);
    EXPECT_EQ(sim({"consent", "show", "--data-dir", data}).out,
              "IABTCF_gdprApplies\t0\nIABTCF_TCString\t\n");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"consent"},
             {"consent", "set", "--data-dir", data},
             {"consent", "set", "--data-dir", data, "--gdpr", "2"},
             {"consent", "show"}})
        EXPECT_EQ(sim(args).code, 2) << ::testing::PrintToString(args);
    // An unknown value for --ads ends with 1, unlike the usage errors above.
    EXPECT_EQ(sim({"run", "1", "--seconds", "0.1", "--ads", "loud"}).code, 1);
    std::filesystem::remove_all(dir);
}

TEST(Sim, CheckReportsEveryBadFileOnItsOwnLine) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "sim_check";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/good.json") << R"({ "objects": [ { "name": "A" } ] })";
    std::ofstream(dir / "scenes/bad.json")
        << R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })";
    std::ofstream(dir / "scenes/broken.json") << R"({ "objects": [ )";
    // Paths given to check are looked up under this folder. It has no content folder inside, yet
    // content/scenes/bad.json is found below, so a leading content/ is accepted.
    setenv("BLENDIN_CONTENT", dir.c_str(), 1);

    EXPECT_EQ(sim({"check", "scenes/good.json"}).code, 0);
    const Result r =
        sim({"check", "scenes/good.json", "content/scenes/bad.json", "scenes/broken.json"});
    // Cleared before the remaining checks, so that later tests in this process do not read their
    // scenes from the temporary folder.
    unsetenv("BLENDIN_CONTENT");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.err.find("scenes/bad.json: /objects/0/components/0/type: unknown component \"Nope\"\n"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("scenes/broken.json:1:"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 of 3 files good"), std::string::npos);
}

}  // namespace
}  // namespace bi
