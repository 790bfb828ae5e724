// Cold start of the desktop program to its first drawn frame: the program is started
// headless for one frame of the logo scene (`--headless --frames 1`), with and without the
// Java host, and timed from the spawn until it has exited. The time includes loading the
// program and its libraries, SDL, the profile, the logo scene's pictures, one frame drawn
// and the shutdown after it, so the first frame itself comes a little sooner than shown.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

extern char** environ;

namespace {

// Exit status of one run, or -1 when it could not be started.
int runOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The program's own messages would only interleave with the table of results.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void coldStart(benchmark::State& state, bool withHost, const std::string& name, double target) {
    std::string dir = (std::filesystem::temp_directory_path() / "startup-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> args = {GAME_PROGRAM, "--headless",     "--frames",
                                     "1",          "--writable-dir", dir};
    if (!withHost) args.push_back("--no-host");
    runOnce(args);  // the page cache holds the program afterwards, as on a second launch
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runOnce(args);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = times.back();
    bench::recordFigure(name + ": median of " + std::to_string(times.size()) + " runs", median,
                        "ms", bench::Goal::AtMost, target);
    bench::recordFigure(name + ": slowest run", times.back(), "ms");
}

void BM_ColdStart_WithoutHost(benchmark::State& state) {
    coldStart(state, false, "cold start to first frame, no JVM", 300);
}
BENCHMARK(BM_ColdStart_WithoutHost)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStart_WithJavaHost(benchmark::State& state) {
    coldStart(state, true, "cold start to first frame, with the JVM", 800);
}
BENCHMARK(BM_ColdStart_WithJavaHost)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksAndPrintFigures(
        argc, argv, "Cold start, one run (quorvel-casino --headless --frames 1)");
}
