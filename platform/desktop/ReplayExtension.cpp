// Replayable sessions for QA, support and end-to-end tests: --seed fixes the random source,
// --replay plays input from a file, --record writes what the player did in the same format,
// --ledger appends one line per finished round and --screenshot-at saves frames on the way.
// The clock here is the game's own (the sum of frame times), so a headless replay, whose
// frames all last one animation interval, sees every event on the same frame every time.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopShell.h"
#include "Host/GameContext.h"
#include "OutputFile.h"
#include "Logic/Support/Random.h"
#include "Logic/Table/RoundLedger.h"
#include "Logic/Table/RoundsFile.h"
#include "ReplayScript.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/services/SdlKeys.h"

namespace desktop {
namespace {

// Frame times are floats summed in double: allow for the rounding when comparing with T.
constexpr double CLOCK_TOLERANCE = 1e-6;
// 67108864 bytes. The message in readReplay() says 64 MiB in words, so change both together.
constexpr std::streamoff MAX_REPLAY_BYTES = 64LL * 1024 * 1024;

// One --screenshot-at request. `done` means dealt with, whether the picture was saved, failed or
// was refused at the start; stop() names the shots that are still not done.
struct Shot {
    double time = 0;
    std::string path;
    bool done = false;
    // A FIFO or terminal, opened at the start so that one without a reader is refused then.
    std::shared_ptr<OutputFile> held;
};

// An output that stays open for the whole run, with its own flag, so that a failing ledger does
// not silence a later report about the recording.
struct File {
    OutputFile out;
    bool reported = false;  // a failed write was already reported
};

// All state shared by the option handlers and the shell hooks. The handlers fill in the paths,
// seed, script and shots; start() opens the files; the frame hooks then move nextEvent and clock
// forward.
struct Session {
    // Optional, so that --seed 0 differs from no seed at all.
    std::optional<uint64_t> seed;
    std::string replayPath;
    ReplayScript replay;
    // Index of the first event not yet played; the events before it are done with, which works
    // because the parser insists on time order.
    std::size_t nextEvent = 0;
    std::string recordPath;
    File record;
    std::string ledgerPath;
    File ledger;
    std::vector<Shot> shots;
    double clock = 0;  // game seconds since the first frame
    // Set by a failed write, close or screenshot and not cleared again; the shell reads it through
    // the `failed` hook.
    bool failed = false;
};

// A local static is built on first use, so it is ready whichever hook or handler asks first.
Session& session() {
    static Session value;
    return value;
}

// Returns "" or the problem in words, as an option handler must, so that a bad script stops the
// command line from being accepted rather than failing in the middle of a run.
std::string readReplay(std::string_view path, ReplayScript& script) {
    // Opened without blocking and checked before reading, so a FIFO or a folder is refused
    // with what it is instead of hanging or passing for a huge file.
    const engine::DataFileRead read =
        engine::readDataFile(std::string(path), static_cast<std::size_t>(MAX_REPLAY_BYTES));
    switch (read.status) {
        case engine::DataFileRead::Status::Ok:
            break;
        case engine::DataFileRead::Status::Missing:
            return "no such file";
        case engine::DataFileRead::Status::TooLarge:
            return "the file is larger than 64 MiB";
        case engine::DataFileRead::Status::Unreadable:
            return "cannot read the file: " + read.error;
    }
    // Key names are checked against the engine's own table here, which is what lets toShellInput()
    // look them up later without an error path.
    script = parseReplayScript(
        std::string(read.data.begin(), read.data.end()),
        [](std::string_view name) { return engine::keyFromName(name).has_value(); });
    return script.ok() ? "" : script.error;
}

// True when both name one existing file (through links or other spellings).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // Device and inode together identify a file. If either stat() fails, as for a file not made
    // yet, the answer is false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The same file, or one path of a file still to be made: the parent folders resolved, the
// names equal.
bool samePath(const std::string& a, const std::string& b) {
    if (sameFile(a, b)) return true;
    std::error_code error, other;
    // weakly_canonical() resolves the part of a path that exists and tidies the rest by its text,
    // so /tmp/x/../r.txt equals /tmp/r.txt even before r.txt is there. An error on either side
    // counts as different.
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, other);
    return !error && !other && first == second;
}

// Reports the first failed write of an output file; the run then ends with status 1.
void reportWriteFailure(File& file, const std::string& path, const char* what) {
    // The text comes from errno, so call this straight after the failed write or close, before
    // anything else can change it. Later failures of the same file are silent, so a full disk does
    // not print a line per event.
    if (file.reported) return;
    file.reported = true;
    std::fprintf(stderr, "quorvel-casino: cannot write the %s file %s: %s\n", what, path.c_str(),
                 std::strerror(errno));
    session().failed = true;
}

// The inverse of toReplayEvent(): a kind added to one needs its case in the other, or recordings
// and replays stop matching.
ShellInput toShellInput(const ReplayEvent& event) {
    ShellInput input;
    switch (event.kind) {
        case ReplayEventKind::Down:
            input.kind = ShellInput::Kind::Down;
            break;
        case ReplayEventKind::Move:
            input.kind = ShellInput::Kind::Move;
            break;
        case ReplayEventKind::Up:
            input.kind = ShellInput::Kind::Up;
            break;
        case ReplayEventKind::Key:
            input.kind = ShellInput::Kind::Key;
            // Checked when the file was read.
            input.key = engine::keyFromName(event.key).value_or(engine::KeyCode::Back);
            break;
        case ReplayEventKind::Wheel:
            input.kind = ShellInput::Kind::Wheel;
            input.dx = event.dx;
            input.dy = event.dy;
            break;
        case ReplayEventKind::Text:
            input.kind = ShellInput::Kind::Text;
            // ReplayEvent has one string for two uses: the key's name for Key, the typed
            // characters for Text.
            input.text = event.key;
            break;
        case ReplayEventKind::Background:
            input.kind = ShellInput::Kind::Background;
            break;
        case ReplayEventKind::Foreground:
            input.kind = ShellInput::Kind::Foreground;
            break;
        case ReplayEventKind::Quit:
            input.kind = ShellInput::Kind::Quit;
            break;
    }
    input.x = event.x;
    input.y = event.y;
    return input;
}

// The time comes from the caller because ShellInput carries none; recordInput() passes the session
// clock.
ReplayEvent toReplayEvent(const ShellInput& input, double time) {
    ReplayEvent event;
    event.time = time;
    switch (input.kind) {
        case ShellInput::Kind::Down:
            event.kind = ReplayEventKind::Down;
            break;
        case ShellInput::Kind::Move:
            event.kind = ReplayEventKind::Move;
            break;
        case ShellInput::Kind::Up:
            event.kind = ReplayEventKind::Up;
            break;
        case ShellInput::Kind::Key:
            event.kind = ReplayEventKind::Key;
            event.key = engine::keyName(input.key);
            break;
        case ShellInput::Kind::Wheel:
            event.kind = ReplayEventKind::Wheel;
            event.dx = input.dx;
            event.dy = input.dy;
            break;
        case ShellInput::Kind::Text:
            event.kind = ReplayEventKind::Text;
            event.key = input.text;
            break;
        case ShellInput::Kind::Background:
            event.kind = ReplayEventKind::Background;
            break;
        case ShellInput::Kind::Foreground:
            event.kind = ReplayEventKind::Foreground;
            break;
        case ShellInput::Kind::Quit:
            event.kind = ReplayEventKind::Quit;
            break;
    }
    // Copied for all kinds, though formatReplayEvent() writes the point just for touches and the
    // wheel.
    event.x = input.x;
    event.y = input.y;
    return event;
}

bool openFile(File& file, const std::string& path, bool append, const char* what) {
    // An empty path means the option was not given, since the handlers refuse empty names. The
    // file then stays closed, and the hooks take that as "off".
    if (path.empty()) return true;
    std::string error;
    if (file.out.open(path, append, error)) return true;
    std::fprintf(stderr, "quorvel-casino: cannot open the %s file %s: %s\n", what, path.c_str(),
                 error.c_str());
    return false;
}

// The order matters: both path checks come before openFile(), because opening the recording
// empties whatever file is there. Returning false refuses the run.
bool start() {
    Session& s = session();
    if (s.seed) baccarat::seedRandomSource(*s.seed);
    // sameFile() is enough here: the replay was read already, so it exists, and a recording path
    // that does not exist yet cannot be the same file. The ledger check below needs samePath(), as
    // the game may not have made its file yet.
    if (!s.recordPath.empty() && !s.replayPath.empty() && sameFile(s.recordPath, s.replayPath)) {
        std::fprintf(stderr,
                     "quorvel-casino: --record %s is the replay being played; record to another "
                     "file\n",
                     s.recordPath.c_str());
        return false;
    }
    // The game keeps its own rounds there; a second writer would double every line.
    if (!s.ledgerPath.empty() &&
        samePath(s.ledgerPath, engine::FileUtils::getInstance()->getWritablePath() + ROUNDS_FILE)) {
        std::fprintf(stderr,
                     "quorvel-casino: --ledger %s is the game's own %s; write the ledger to "
                     "another file\n",
                     s.ledgerPath.c_str(), ROUNDS_FILE);
        return false;
    }
    const auto& events = s.replay.events;
    // A warning, not a refusal: a script may well hand over to the player after its last event.
    if (!s.replayPath.empty() && (events.empty() || events.back().kind != ReplayEventKind::Quit))
        std::fprintf(stderr,
                     "quorvel-casino: %s has no quit event: the game goes on after the last "
                     "event (bound a headless run with --seconds)\n",
                     s.replayPath.c_str());
    // The recording starts afresh on each run, while the ledger is appended to and collects rounds
    // over several runs.
    if (!openFile(s.record, s.recordPath, false, "record") ||
        !openFile(s.ledger, s.ledgerPath, true, "ledger"))
        return false;
    for (Shot& shot : s.shots) {
        std::string error;
        auto held = std::make_shared<OutputFile>();
        if (!held->holdIfNotRegular(shot.path, error)) {
            std::fprintf(stderr, "quorvel-casino: cannot write the screenshot %s: %s\n",
                         shot.path.c_str(), error.c_str());
            // Keeps stop() from naming this shot a second time.
            shot.done = true;  // refused, and said so
            return false;
        }
        // For a regular or not yet existing file nothing is held; `held` stays null and
        // afterFrame() saves by path instead.
        if (*held) shot.held = std::move(held);
    }
    // The leading '#' makes this a comment line, which parseReplayScript() skips, so a recording
    // can be replayed as it is.
    if (s.record.out && !s.record.out.write("# quorvel-casino input recording\n"))
        reportWriteFailure(s.record, s.recordPath, "record");
    if (s.ledger.out) {
        // The sink captures nothing and asks session() at each round. It writes to the ledger
        // file, so stop() has to remove it before closing that file.
        GameContext::current().ledger().setSink([](const RoundRecord& round) {
            Session& now = session();
            if (!now.ledger.out.write(RoundLedger::formatLine(round) + "\n"))
                reportWriteFailure(now.ledger, now.ledgerPath, "ledger");
        });
    }
    return true;
}

void recordInput(const ShellInput& input) {
    Session& s = session();
    if (!s.record.out) return;
    // Stamped with the clock as it stands, which moves in afterFrame(): input that arrives between
    // two frames gets the time at which the earlier one ended, and a replay plays it before the
    // later one.
    if (!s.record.out.write(formatReplayEvent(toReplayEvent(input, s.clock)) + "\n"))
        reportWriteFailure(s.record, s.recordPath, "record");
}

// Replayed events are recorded too, at the frame that handled them: recording a replay
// gives a file that plays the session again exactly.
void beforeFrame(long long) {
    Session& s = session();
    // Plays all events now due, so several with one time go into the same frame in file order. The
    // tolerance matters when frames last 0.02 s: as a float that is about 0.0199999996, so five
    // frames add up to slightly less than 0.1, and an event at 0.1 would otherwise wait for one
    // frame more.
    while (s.nextEvent < s.replay.events.size() &&
           s.replay.events[s.nextEvent].time <= s.clock + CLOCK_TOLERANCE) {
        const ShellInput input = toShellInput(s.replay.events[s.nextEvent]);
        // Written with the clock, not the event's own time: with 0.02 s frames an event at 0.07 is
        // played, and recorded, at about 0.08.
        recordInput(input);
        injectInput(input);
        ++s.nextEvent;
    }
}

void afterFrame(engine::SdlRenderer& renderer, long long) {
    Session& s = session();
    // The clock moves before the shots are looked at, so a shot at 0 is taken after the first
    // frame. For later times, a shot and an event both at 0.1 come in that order: the shot here,
    // the event in the next beforeFrame().
    s.clock += double(engine::Director::getInstance()->getDeltaTime());
    for (Shot& shot : s.shots) {
        if (shot.done || shot.time > s.clock + CLOCK_TOLERANCE) continue;
        // Set before the attempt, so a shot that fails is reported once and not tried again on the
        // next frame.
        shot.done = true;
        engine::Director::getInstance()->drawFrame();
        const bool saved = shot.held ? saveScreenshotInto(renderer, *shot.held, shot.path)
                                     : renderer.saveScreenshot(shot.path);
        // Drops the held file, which saveScreenshotInto() has already closed; the destructor's
        // close() then does nothing.
        shot.held.reset();
        if (!saved) {
            std::fprintf(stderr, "quorvel-casino: cannot write the screenshot %s\n",
                         shot.path.c_str());
            s.failed = true;
        }
    }
}

void stop() {
    Session& s = session();
    // A shot the run did not reach gets a message but leaves `failed` as it is.
    for (const Shot& shot : s.shots)
        if (!shot.done)
            std::fprintf(stderr, "quorvel-casino: the run ended before %gs: no screenshot %s\n",
                         shot.time, shot.path.c_str());
    // Must come before the close: a round finishing afterwards would write to a closed descriptor
    // and be reported as a failure.
    GameContext::current().ledger().setSink(nullptr);
    // Closing a file that was not opened returns true, so no test for the options is needed. An
    // error found here still sets `failed`, so that hook has to be asked after stop() for it to
    // count.
    if (!s.ledger.out.close()) reportWriteFailure(s.ledger, s.ledgerPath, "ledger");
    if (!s.record.out.close()) reportWriteFailure(s.record, s.recordPath, "record");
}

void addOptions(OptionParser& parser) {
    parser.addValue("seed", "N", "fix the random source (shoes, chests) with seed N",
                    [](std::string_view v) -> std::string {
                        long long n = 0;
                        // The upper limit is that of long long, 9223372036854775807, so the cast
                        // to uint64_t below loses nothing.
                        if (!parseInteger(v, 0, std::numeric_limits<long long>::max(), n))
                            return "expected a whole number from 0";
                        session().seed = static_cast<uint64_t>(n);
                        return "";
                    });
    parser.addValue("replay", "FILE", "play the input events of FILE (see --record)",
                    [](std::string_view v) -> std::string {
                        if (v.empty()) return "expected a file name";
                        session().replayPath = std::string(v);
                        // The file is read and checked while options are parsed, so its error
                        // appears as a bad value of --replay. Giving the option twice keeps the
                        // last file and its script.
                        return readReplay(v, session().replay);
                    });
    parser.addValue("record", "FILE", "write the player's input to FILE, for --replay",
                    [](std::string_view v) -> std::string {
                        if (v.empty()) return "expected a file name";
                        session().recordPath = std::string(v);
                        return "";
                    });
    parser.addValue("ledger", "FILE", "append one line per finished round to FILE",
                    [](std::string_view v) -> std::string {
                        if (v.empty()) return "expected a file name";
                        session().ledgerPath = std::string(v);
                        return "";
                    });
    parser.addPair("screenshot-at", "T PATH", "write a PNG of the frame at T seconds (repeatable)",
                   [](std::string_view t, std::string_view path) -> std::string {
                       double time = 0;
                       if (!parseDecimal(t, 0, REPLAY_MAX_TIME, time))
                           return "expected a time in seconds and a file name";
                       if (path.empty()) return "expected a file name";
                       // Shots pile up in command-line order, unlike the other options here, where
                       // a repeated one replaces the earlier value.
                       session().shots.push_back({time, std::string(path), false, nullptr});
                       return "";
                   });
}

// The initializer runs the registration during static initialization; the bool is there to give it
// a variable to initialize. Option handlers must run before start(), which uses what they stored.
const bool registered = [] {
    ShellExtension extension;
    extension.addOptions = addOptions;
    extension.start = start;
    extension.beforeFrame = beforeFrame;
    extension.afterFrame = afterFrame;
    // The player's input goes through the same function that beforeFrame() calls for replayed
    // events, so both end up in one file and one format.
    extension.onInput = recordInput;
    extension.stop = stop;
    extension.failed = [] { return session().failed; };
    registerShellExtension(std::move(extension));
    return true;
}();

}  // namespace
}  // namespace desktop
