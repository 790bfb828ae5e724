// The real game loop in a real window: the desktop program (its shell, its frame loop that
// sleeps out the rest of each 1/60 s, its renderer) started once per screen and renderer,
// left to settle, then measured for a stretch of real time: the CPU the whole process
// spends (as a share of one core), the game thread's CPU in each frame (input, update,
// draw and present), the frames drawn and presented, and the allocations each frame makes.
// It needs a display: `make bench-window` runs it under Xvfb, pinned to one core, on SDL's
// software renderer and on its default GL one.
//
//   bench_window [--seconds S]            every screen on both renderers, a table at the end
//   bench_window --bench-screen lobby ... one screen in this process (what the table runs)
#include <SDL.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopShell.h"
#include "EveryDialog.h"
#include "Host/GameContext.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/MessageAlert.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "support/CountingAllocator.h"

// Handed to posix_spawn in spawnScreen(), so the child inherits this process's environment,
// including the SDL_RENDER_DRIVER set just before.
extern char** environ;
int SDL_main(int argc, char* argv[]);

namespace {

// --- One screen, inside the game's process ------------------------------------------------

struct Screen {
    // Serves as the --bench-screen value and as the stem of the run's file names. openScreen()
    // compares against these strings; a name it does not recognise ends up as the plain lobby.
    const char* name;
    const char* what;
};
constexpr Screen SCREENS[] = {
    {"lobby", "lobby, counting down to the coin"},
    {"lobby-coin", "lobby, the coin due (shines turning)"},
    {"table", "table between rounds"},
    {"dialog", "lobby, one dialog open"},
    {"dialogs", "table, every dialog open"},
};
// Counted from the frame on which openScreen() succeeds, so the cost of opening the screen stays
// out of the figures.
constexpr double SETTLE_SECONDS = 3.0;

// CPU time of the calling thread, so sleep between frames does not count. A difference of two
// readings means something only when both come from the same thread.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// Sums the CPU of all the process's threads, so over a stretch of real time it can exceed 100% of
// one core.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Monotonic, so a change of the system clock during a run cannot stretch or shorten a phase.
double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Run {
    // Empty unless --bench-screen was given; while it is empty beforeFrame returns early and the
    // phase never leaves Opening, so afterFrame records nothing.
    std::string screen;
    double seconds = 10.0;
    std::string report;

    // Moves forward only: Opening, Settling, Measuring, Done. A screen that fails to open in time
    // goes from Opening straight to Done.
    enum class Phase { Opening, Settling, Measuring, Done } phase = Phase::Opening;
    double phaseStart = 0.0;
    double frameStartCpu = 0.0;
    long long frameStartAllocs = 0;
    double cpuStart = 0.0;
    // Renderer counters at the start of the span. beforeFrame sets both to all ones, meaning "not
    // taken yet", because the renderer is at hand only in afterFrame.
    std::uint64_t drawnStart = 0, presentedStart = 0;
    std::vector<double> frameCpu;
    std::vector<long long> frameAllocs;
    std::string rendererName;
};

// The option callbacks and both frame hooks capture nothing, so they share their state through
// this one object, built on first use.
Run& run() {
    static Run r;
    return r;
}

// During a fade the running scene is the TransitionFade itself, so this stays false until the fade
// is over and the lobby is a direct child of the running scene.
bool lobbyUp() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return false;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<BaccaratSelectThemeScene*>(child)) return true;
    }
    return false;
}

// Returns the scene that holds the table, not the BaccaratGameScene child; openEveryDialog() is
// given that scene. Null during a fade, as in lobbyUp().
engine::Node* runningTable() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<BaccaratGameScene*>(child)) return scene;
    }
    return nullptr;
}

// Puts the game on the screen asked for; true once it is there.
bool openScreen(const std::string& screen) {
    // Polled once a frame during Opening. The profile stamp and the dialogs are applied in the
    // call that returns true, so calling again after success would open the dialogs a second time.
    GameContext& game = GameContext::current();
    const bool onTable = screen == "table" || screen == "dialogs";
    if (!onTable) {
        if (!lobbyUp()) return false;
        // A stamp of now counts down an hour; one two hours back (or, on a clock that reads
        // 0 without the Java host, one after it) offers the coin.
        const std::uint32_t now = game.host().unixTime();
        // The test also keeps the unsigned subtraction from wrapping: 1000000 gives 992800, while
        // 0 gives 5000 instead of 4294960096.
        const std::uint32_t due = now >= 7200 ? now - 7200 : now + 5000;
        game.profile().setUIntValue(ProfileKeys::DAILY_BONUS_TIME,
                                    screen == "lobby-coin" ? due : now);
        if (screen == "dialog") {
            if (MessageAlert* alert = MessageAlert::create("Sorry, This feature will be available "
                                                           "for the next update!",
                                                           game))
                alert->show(engine::Director::getInstance()->getRunningScene());
        }
        return true;
    }
    if (engine::Node* table = runningTable()) {
        if (screen == "dialogs") bench::openEveryDialog(table, game);
        return true;
    }
    // The table is reached by way of the lobby: this asks for the scene change and still answers
    // false, and a later frame finds the table running above.
    if (lobbyUp())
        engine::Director::getInstance()->replaceScene(BaccaratGameScene::createScene("city1", game));
    return false;
}

// Writes one key per line followed by its value or values, the layout readReport() parses; a key
// changed here must change there too. The drawn and presented counts arrive as differences over
// the span.
void writeReport(const Run& r, double wall, double cpu, std::uint64_t drawn,
                 std::uint64_t presented) {
    std::ofstream out(r.report);
    out << "renderer " << r.rendererName << "\n";
    out << "seconds " << wall << "\n";
    out << "process_cpu " << cpu << "\n";
    out << "drawn " << drawn << "\n";
    out << "presented " << presented << "\n";
    out << "frame_cpu_ms";
    for (double ms : r.frameCpu) out << " " << ms;
    out << "\nframe_allocations";
    for (long long n : r.frameAllocs) out << " " << n;
    out << "\n";
}

// The initializer runs during static initialization, so the extension is registered before
// SDL_main() is called. In the process that prints the table it is registered too, but no game
// loop runs there.
const bool registered = [] {
    desktop::ShellExtension extension;
    extension.addOptions = [](desktop::OptionParser& parser) {
        parser.addValue("bench-screen", "NAME", "(benchmark) the screen to measure",
                        [](std::string_view v) -> std::string {
                            run().screen = std::string(v);
                            return "";
                        });
        parser.addValue("bench-seconds", "S", "(benchmark) seconds measured",
                        [](std::string_view v) -> std::string {
                            // Parsed into a local first, so a refused value leaves run().seconds
                            // as it was.
                            double s = 0;
                            if (!desktop::parseDecimal(v, 0.5, 3600, s)) return "expected seconds";
                            run().seconds = s;
                            return "";
                        });
        parser.addValue("bench-report", "PATH", "(benchmark) where the figures go",
                        [](std::string_view v) -> std::string {
                            run().report = std::string(v);
                            return "";
                        });
    };
    // Advances the phases, then takes the frame's starting readings last, so the work of opening a
    // screen or changing phase is not charged to the frame.
    extension.beforeFrame = [](long long) {
        Run& r = run();
        if (r.screen.empty()) return;
        const double now = wallSeconds();
        // Zero means no frame has come yet. The 30 s limit on opening therefore runs from the
        // first frame, not from the start of the process.
        if (r.phaseStart == 0.0) r.phaseStart = now;
        switch (r.phase) {
            case Run::Phase::Opening:
                if (openScreen(r.screen)) {
                    r.phase = Run::Phase::Settling;
                    r.phaseStart = now;
                } else if (now - r.phaseStart > 30.0) {
                    std::fprintf(stderr, "bench_window: %s did not open\n", r.screen.c_str());
                    // Quitting from here leaves no report file, which the parent process sees as
                    // status -2.
                    desktop::injectInput({desktop::ShellInput::Kind::Quit});
                    r.phase = Run::Phase::Done;
                }
                break;
            case Run::Phase::Settling:
                if (now - r.phaseStart >= SETTLE_SECONDS) {
                    r.phase = Run::Phase::Measuring;
                    r.phaseStart = now;
                    // CPU and real time both start here, before the first measuring frame, whereas
                    // the frame counts start after it. That frame is thus in the CPU share but not
                    // in the per-frame lists.
                    r.cpuStart = processCpuSeconds();
                    r.drawnStart = r.presentedStart = ~std::uint64_t(0);
                    // Room for 70 frames a second against the loop's 60: 10 s reserves 700 slots
                    // for about 600 frames, so the lists need not reallocate while the process's
                    // CPU is being measured.
                    r.frameCpu.reserve(std::size_t(r.seconds * 70));
                    r.frameAllocs.reserve(std::size_t(r.seconds * 70));
                }
                break;
            default:
                break;
        }
        // The allocation count is read before the CPU clock here and after it in afterFrame, which
        // keeps both counter reads outside the frame's CPU time.
        r.frameStartAllocs = bench::allocationCount().allocations;
        r.frameStartCpu = threadCpuMs();
    };
    extension.afterFrame = [](engine::SdlRenderer& renderer, long long) {
        // Both readings are taken before anything else, so the bookkeeping below is not part of
        // the frame's figures.
        const double cpu = threadCpuMs();
        const long long allocs = bench::allocationCount().allocations;
        Run& r = run();
        if (r.phase != Run::Phase::Measuring) return;
        if (r.drawnStart == ~std::uint64_t(0)) {
            // The first measured frame only starts the counts.
            r.drawnStart = renderer.getFramesDrawn();
            r.presentedStart = renderer.getFramesPresented();
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer.getSdlRenderer(), &info);
            // The name SDL reports for the renderer in use, which is what the table prints. If the
            // query fails, the zeroed struct leaves name null and "?" is stored.
            r.rendererName = info.name ? info.name : "?";
            return;
        }
        r.frameCpu.push_back(cpu - r.frameStartCpu);
        r.frameAllocs.push_back(allocs - r.frameStartAllocs);
        const double now = wallSeconds();
        // Checked at the end of a frame, so the span runs slightly past the seconds asked for. The
        // real length goes into the report and is what the CPU share is divided by.
        if (now - r.phaseStart < r.seconds) return;
        writeReport(r, now - r.phaseStart, processCpuSeconds() - r.cpuStart,
                    renderer.getFramesDrawn() - r.drawnStart,
                    renderer.getFramesPresented() - r.presentedStart);
        // Done makes afterFrame return early on any frame that still runs before the quit takes
        // effect, so the report is written once.
        r.phase = Run::Phase::Done;
        desktop::injectInput({desktop::ShellInput::Kind::Quit});
    };
    desktop::registerShellExtension(std::move(extension));
    return true;
}();

// --- The table of every screen on both renderers ------------------------------------------

struct Report {
    std::string renderer;
    double seconds = 0, cpu = 0;
    long long drawn = 0, presented = 0;
    std::vector<double> frameCpu;
    std::vector<long long> frameAllocs;
};

// False when the file is missing or empty, the seconds are not positive or no frame was recorded.
// runTable() relies on this: it divides by seconds, and at() needs a non-empty list.
bool readReport(const std::string& path, Report& out) {
    std::ifstream in(path);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        any = true;
        if (key == "renderer") words >> out.renderer;
        if (key == "seconds") words >> out.seconds;
        if (key == "process_cpu") words >> out.cpu;
        if (key == "drawn") words >> out.drawn;
        if (key == "presented") words >> out.presented;
        // Reading values until one fails is how the end of the list is found. The stream holds
        // just this line, so its failed state does not carry over to the next.
        if (key == "frame_cpu_ms")
            for (double v; words >> v;) out.frameCpu.push_back(v);
        if (key == "frame_allocations")
            for (long long v; words >> v;) out.frameAllocs.push_back(v);
    }
    return any && out.seconds > 0 && !out.frameCpu.empty();
}

// Runs one screen in a child process and waits for it. Returns 0 on success, -2 when there is no
// usable report, -1 when the child could not be started or waited for or was killed by a signal
// after reporting, and otherwise its exit code.
int spawnScreen(const std::string& self, const Screen& screen, const char* driver, double seconds,
                const std::string& dir, Report& report) {
    const std::string path = dir + "/" + screen.name + "-" + driver + ".txt";
    // A directory for each pairing of screen and driver, so a run does not start from files
    // another one left.
    const std::string writable = dir + "/" + screen.name + "-" + driver;
    std::filesystem::create_directories(writable);
    const std::vector<std::string> args = {self,
                                           "--bench-screen",
                                           screen.name,
                                           "--bench-seconds",
                                           std::to_string(seconds),
                                           "--bench-report",
                                           path,
                                           "--writable-dir",
                                           writable,
                                           "--frame-size",
                                           "1366x768"};
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay alive and unchanged until
    // posix_spawn returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("SDL_RENDER_DRIVER", driver, 1);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The game's own lines (the log, SDL's audio) go to a file, shown when the run fails.
    const std::string log = dir + "/" + screen.name + "-" + driver + ".log";
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above: stderr is made a copy of the stdout already pointed at the log,
    // so both write to one file at a shared offset.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return -1;
    int status = 0;
    // Blocks until the child ends, so runs never overlap and compete for the CPU.
    const bool ended = waitpid(pid, &status, 0) == pid;
    // The report is tried before the exit status, so a crash before it was written gives -2 and a
    // crash after it gives -1.
    const int code = !ended                      ? -1
                     : !readReport(path, report) ? -2
                     : WIFEXITED(status)         ? WEXITSTATUS(status)
                                                 : -1;
    if (code != 0) {
        // Shown now because runTable() deletes the directory holding the log when the table is
        // finished.
        std::ifstream lines(log);
        std::fprintf(stderr, "%s on %s:\n%s\n", screen.name, driver,
                     std::string(std::istreambuf_iterator<char>(lines), {}).c_str());
    }
    return code;
}

// The value at a given share of the sorted list, which must not be empty. Of 600 values, 0.5 picks
// index 300 and 1.0 gives 600, clamped to 599, the maximum. Taking the list by value leaves the
// caller's frame order alone.
template <class T>
T at(std::vector<T> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * share))];
}

int runTable(const std::string& self, double seconds) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "bench_window needs a display: `make bench-window` runs it under Xvfb\n");
        return 1;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "bench-window-XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir holds the real name afterwards.
    if (!mkdtemp(dir.data())) return 1;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Children inherit this affinity, so the count describes the measured runs too.
    const int pinned = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : -1;
    std::printf(
        "The real game loop in a 1366 x 768 window (quorvel-casino's shell and frame loop, "
        "60 Hz with sleeps), %g s measured after %g s to settle; one run, on %d core%s.\n"
        "CPU: the whole process over real time, as a share of one core. Game thread: CPU "
        "per frame (input, update, draw, present), min / median / max.\n\n",
        seconds, SETTLE_SECONDS, pinned, pinned == 1 ? " (pinned)" : "s");
    std::printf("%-10s %-38s %8s %22s %9s %9s %13s\n", "renderer", "screen", "CPU %",
                "game thread ms/frame", "drawn", "presented", "allocs/frame");
    int failures = 0;
    for (const char* driver : {"software", "opengl"}) {
        for (const Screen& screen : SCREENS) {
            // Fresh for each run, because readReport() appends to the frame lists.
            Report r;
            const int status = spawnScreen(self, screen, driver, seconds, dir, r);
            if (status != 0) {
                std::printf("%-10s %-38s  (did not run: status %d)\n", driver, screen.what, status);
                ++failures;
                continue;
            }
            char thread[64];
            std::snprintf(thread, sizeof thread, "%.3f / %.3f / %.3f", at(r.frameCpu, 0.0),
                          at(r.frameCpu, 0.5), at(r.frameCpu, 1.0));
            char allocs[64];
            std::snprintf(allocs, sizeof allocs, "%lld / %lld", at(r.frameAllocs, 0.5),
                          at(r.frameAllocs, 1.0));
            // CPU seconds over real seconds: 1.5 s of CPU in a 10 s span prints as 15.00.
            std::printf("%-10s %-38s %8.2f %22s %9lld %9lld %13s\n", r.renderer.c_str(),
                        screen.what, 100.0 * r.cpu / r.seconds, thread, r.drawn, r.presented,
                        allocs);
            // Shows the row as soon as its run ends, even when the output goes to a pipe or file.
            std::fflush(stdout);
        }
    }
    std::printf(
        "\nallocs/frame: median / max. drawn and presented: frames over the measured "
        "span.\n");
    std::error_code ignored;
    // The error_code overload does not throw, so a directory that cannot be removed does not
    // affect the exit status.
    std::filesystem::remove_all(dir, ignored);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Needed before SDL is initialized, since this program supplies its own main instead of SDL's.
    SDL_SetMainReady();
    double seconds = 10.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Any --bench- option makes this process the game: the whole command line goes to
        // SDL_main(), where the extension's options pick the screen. This is how the children
        // started by spawnScreen() get there.
        if (arg.rfind("--bench-", 0) == 0) return SDL_main(argc, argv);
        if (arg == "--seconds" && i + 1 < argc) {
            // atof gives 0 for text that is not a number, so such a value ends up as the 1 s
            // minimum.
            seconds = std::max(1.0, std::atof(argv[++i]));
        } else if (arg == "--help") {
            std::puts(
                "Usage: bench_window [--seconds S]\n\nRuns the game in a window for every "
                "screen on SDL's software and GL renderers and prints a table.\nNeeds a "
                "display (make bench-window runs it under Xvfb).");
            return 0;
        }
    }
    char self[4096];
    // The absolute path of this executable: posix_spawn does not search PATH, so argv[0] might not
    // be found. readlink adds no terminator, hence the byte kept free for the one written below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = '\0';
    return runTable(self, seconds);
}
