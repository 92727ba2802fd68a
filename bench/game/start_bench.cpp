// A headless cold start: `blendin-sim run 1 --seconds 0.016 --ready-fd 3` launched, timed to the
// "ready" line it writes on a pipe once the game scene is loaded, woken and its first frame
// stepped (the start screen takes a tap from then on), and on to its exit (shutdown included).
// Beside it, in the same run, the bare start of the same program (`blendin-sim check` with no
// files: its libraries loaded, nothing done).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BoundRatio.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double ready_seconds = 0;  // to the "ready" line; 0 when none came
    double exit_seconds = 0;
};

// Runs blendin-sim with `args`, its output dropped. With `ready_fd`, the sim's descriptor 3 is a
// pipe read here for its "ready" line, and "--ready-fd 3" is added to the arguments.
Run run_sim(std::vector<std::string> args, int expected, bool ready_fd) {
    Run run;
    int ready_pipe[2] = {-1, -1};
    if (ready_fd) {
        if (pipe2(ready_pipe, O_CLOEXEC) != 0) return run;
        args.insert(args.end(), {"--ready-fd", "3"});
    }
    args.insert(args.begin(), BLENDIN_SIM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (ready_fd) posix_spawn_file_actions_adddup2(&actions, ready_pipe[1], 3);
    pid_t pid = 0;
    const auto begin = Clock::now();
    const int spawned = posix_spawn(&pid, BLENDIN_SIM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (ready_fd) close(ready_pipe[1]);
    if (spawned != 0) {
        if (ready_fd) close(ready_pipe[0]);
        return run;
    }
    bool ready = !ready_fd;
    if (ready_fd) {
        // The line, or end of file when the sim exits without it.
        std::string line;
        char c;
        while (read(ready_pipe[0], &c, 1) == 1 && c != '\n') line += c;
        ready = line == "ready";
        run.ready_seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        close(ready_pipe[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exit_seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    run.ok = ready && WIFEXITED(status) && WEXITSTATUS(status) == expected;
    return run;
}

void BM_HeadlessColdStart(benchmark::State& state) {
    bool ok = true;
    std::vector<double> ready, exit, bare;
    for (auto _ : state) {
        const Run start = run_sim({"run", "1", "--seconds", "0.016"}, 0, true);
        const Run check = run_sim({"check"}, 2, false);
        ok = ok && start.ok && check.ok;
        state.SetIterationTime(start.ready_seconds);
        ready.push_back(start.ready_seconds);
        exit.push_back(start.exit_seconds);
        bare.push_back(check.exit_seconds);
    }
    if (!ok) {
        state.SkipWithError("blendin-sim failed");
        return;
    }
    const double ready_median = bench::median_of(ready), bare_median = bench::median_of(bare);
    state.counters["ready_us"] = ready_median * 1e6;
    state.counters["exit_us"] = bench::median_of(exit) * 1e6;
    state.counters["bound_us"] = bare_median * 1e6;
    state.counters["per_bound"] = ready_median / bare_median;
    state.counters["met"] = ready_median <= 15e-3;
}
BENCHMARK(BM_HeadlessColdStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
