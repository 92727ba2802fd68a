// A headless cold start: `blendin-sim run 1 --seconds 0.016` launched and waited for, which
// starts the engine, opens the save, loads the game scene (its start screen ready for a tap),
// steps one frame and shuts down. Beside it, in the same run, the bare start of the same
// program (`blendin-sim check` with no files: its libraries loaded, nothing done).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BoundRatio.h"

extern char** environ;

namespace {

// Runs blendin-sim with `args`, its output dropped; true when it exited as `expected`.
bool run_sim(std::vector<std::string> args, int expected) {
    args.insert(args.begin(), BLENDIN_SIM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, BLENDIN_SIM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == expected;
}

void BM_HeadlessColdStart(benchmark::State& state) {
    bool ok = true;
    bench::time_against_bound(
        state,
        [&] {
            ok = run_sim({"run", "1", "--seconds", "0.016"}, 0) && ok;
        },
        [&] { ok = run_sim({"check"}, 2) && ok; }, 1);
    if (!ok) state.SkipWithError("blendin-sim failed");
}
BENCHMARK(BM_HeadlessColdStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
