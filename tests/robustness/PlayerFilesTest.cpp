// The real programs run as a player, a maintainer and QA would run them, against the files
// they keep: a relative data folder, a second copy of the game, files left by killed saves,
// a reward that arrives in the background, and QA's own replay, record and ledger files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Logic/Support/Random.h"
#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;  // exit status; -1 when killed or never started
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "player-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Starts `args` with the working directory `cwd`; standard error goes to a file.
    pid_t start(std::vector<std::string> args, const std::string& cwd = "") {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        errPath = dir + "stderr-" + std::to_string(++runs) + ".txt";
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits at most `seconds`; a program still running then is killed and reported.
    ProgramRun finish(pid_t pid, double seconds = 120) {
        ProgramRun result;
        if (pid < 0) return result;
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end within " << seconds << " s";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = slurp(errPath);
        return result;
    }

    ProgramRun game(std::vector<std::string> args, const std::string& cwd = "",
                    double seconds = 120) {
        args.insert(args.begin(), {GAME_PROGRAM, "--headless"});
        return finish(start(args, cwd), seconds);
    }

    // The profile tool run as `tool` must refuse: a game is playing that profile.
    void expectRefusedEdit(const std::vector<std::string>& tool) {
        const ProgramRun edit = finish(start(tool));
        EXPECT_EQ(edit.status, 1);
        EXPECT_NE(edit.err.find("another copy of the game is using"), std::string::npos)
            << edit.err;
    }

    // Ends a game started with start() (its standard error in `err`) as the system would
    // close it; it must end cleanly.
    void endWithSigterm(pid_t copy, const std::string& err) {
        kill(copy, SIGTERM);
        errPath = err;
        const ProgramRun run = finish(copy);
        EXPECT_EQ(run.status, 0) << run.err;
    }

    // Waits (20 s at most) until another process holds the lock file `path`.
    static bool waitUntilLocked(const std::string& path) {
        for (int i = 0; i < 2000; ++i) {
            const int fd = open(path.c_str(), O_RDWR);
            bool held = false;
            if (fd >= 0) {
                held = flock(fd, LOCK_EX | LOCK_NB) != 0;
                if (!held) flock(fd, LOCK_UN);
                close(fd);
            }
            if (held) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static PlayerProfile player(int64_t coins) {
        baccarat::seedRandomSource(2);
        PlayerProfile profile;
        profile.setDefaults();
        profile.setLongValue("UserCoins", coins);
        return profile;
    }

    static DecodedProfile saved(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return decodeProfile(bytes.data(), bytes.size());
    }

    static int64_t savedNumber(const std::string& path, const std::string& key) {
        const DecodedProfile decoded = saved(path);
        if (!decoded.ok()) return -1;
        const auto found = decoded.entries.find(key);
        return found == decoded.entries.end() ? -1 : std::stoll(found->second);
    }

    static int64_t savedCoins(const std::string& path) { return savedNumber(path, "UserCoins"); }

    std::string dir;
    std::string errPath;
    int runs = 0;
};

TEST_F(PlayerFilesTest, ARelativeDataFolderKeepsTheExistingProfile) {
    fs::create_directory(dir + "rel");
    ASSERT_TRUE(saveProfileTo(player(4321), dir + "rel/profile.dat"));
    const ProgramRun run = game({"--no-host", "--writable-dir", "rel", "--frames", "30"}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(savedCoins(dir + "rel/profile.dat"), 4321) << "loaded as a new player and saved";
    EXPECT_FALSE(fs::exists(dir + "rel/profile.dat.damaged"));
}

TEST_F(PlayerFilesTest, ASecondCopyOnTheSameFolderSaysSoAndEndsWithStatusOne) {
    fs::create_directory(dir + "data");
    ASSERT_TRUE(saveProfileTo(player(777), dir + "data/profile.dat"));
    const pid_t first = start({GAME_PROGRAM, "--headless", "--no-host", "--writable-dir",
                               dir + "data", "--seconds", "100000"});
    ASSERT_GT(first, 0);
    EXPECT_TRUE(waitUntilLocked(dir + "data/.lock")) << "the first copy never locked its folder";
    const std::string firstErr = errPath;
    const ProgramRun second = game({"--no-host", "--writable-dir", dir + "data", "--frames", "5"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another copy of the game is using"), std::string::npos)
        << second.err;
    EXPECT_EQ(savedCoins(dir + "data/profile.dat"), 777) << "the refused copy saved on its way out";
    // The profile tool refuses to write under a running game too.
    const std::vector<std::string> tool = {PROFILE_TOOL, "set", dir + "data/profile.dat",
                                           "UserCoins", "5"};
    expectRefusedEdit(tool);

    endWithSigterm(first, firstErr);
    EXPECT_EQ(savedCoins(dir + "data/profile.dat"), 777);
    // Once it is gone (even killed), the folder is free again.
    EXPECT_EQ(finish(start(tool)).status, 0);
}

// Two data folders whose profile.dat both lead to one file: the copy started second is
// refused like a second copy on one folder; where no lock can be made beside that file, the
// game says so and plays on the folder's lock alone.
TEST_F(PlayerFilesTest, TwoFoldersLinkedToOneProfileAreRefusedASecondCopy) {
    for (const char* folder : {"shared", "first", "second"}) fs::create_directory(dir + folder);
    ASSERT_TRUE(saveProfileTo(player(888), dir + "shared/profile.dat"));
    for (const char* folder : {"first", "second"})
        fs::create_symlink("../shared/profile.dat", dir + folder + "/profile.dat");
    const pid_t first = start({GAME_PROGRAM, "--headless", "--no-host", "--writable-dir",
                               dir + "first", "--seconds", "100000"});
    ASSERT_GT(first, 0);
    const std::string firstErr = errPath;
    EXPECT_TRUE(waitUntilLocked(dir + "shared/.lock"))
        << "the first copy never locked beside the profile it plays";
    const ProgramRun second =
        game({"--no-host", "--writable-dir", dir + "second", "--frames", "5"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another copy of the game is using " + dir + "shared"),
              std::string::npos)
        << second.err;
    // The profile tool, given the other folder's name, refuses to write under the game too.
    expectRefusedEdit({PROFILE_TOOL, "set", dir + "second/profile.dat", "UserCoins", "5"});
    endWithSigterm(first, firstErr);
    EXPECT_EQ(savedCoins(dir + "shared/profile.dat"), 888);

    // No lock can be made beside the file (its name is taken by a folder): said, and played.
    fs::remove(dir + "shared/.lock");
    fs::create_directory(dir + "shared/.lock");
    const ProgramRun alone = game({"--no-host", "--writable-dir", dir + "second", "--frames", "5"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(alone.err.find("kept the folder's lock only"), std::string::npos) << alone.err;
    EXPECT_EQ(savedCoins(dir + "shared/profile.dat"), 888);
}

TEST_F(PlayerFilesTest, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    fs::create_directory(dir + "data");
    ASSERT_TRUE(saveProfileTo(player(99), dir + "data/profile.dat"));
    for (const char* name : {".profile.dat.Ab3dEf", ".profile.dat.bak.Zx9Qw1", ".profile.datXYZ123",
                             ".profile.dat.longer-name"})
        std::ofstream(dir + "data/" + name) << "half a save";
    const ProgramRun run = game({"--no-host", "--writable-dir", dir + "data", "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir + "data/.profile.dat.Ab3dEf"));
    EXPECT_FALSE(fs::exists(dir + "data/.profile.dat.bak.Zx9Qw1"));
    // Only the save's own pattern goes.
    EXPECT_TRUE(fs::exists(dir + "data/.profile.datXYZ123"));
    EXPECT_TRUE(fs::exists(dir + "data/.profile.dat.longer-name"));
    EXPECT_EQ(savedCoins(dir + "data/profile.dat"), 99);
}

// A save killed between the backup's rotation and its rename, or one that failed, leaves the
// backup and the profile one file under two names. The next run's saves rotate the backup
// over that and leave no temporary name behind.
TEST_F(PlayerFilesTest, ABackupThatIsTheProfileItselfLeavesNoTemporaryName) {
    fs::create_directory(dir + "data");
    const std::string profile = dir + "data/profile.dat";
    ASSERT_TRUE(saveProfileTo(player(4242), profile));
    ASSERT_EQ(link(profile.c_str(), (profile + ".bak").c_str()), 0);
    std::ofstream(dir + "trips.replay") << "0.5 background\n0.6 foreground\n0.8 background\n"
                                           "0.9 foreground\n1.2 quit\n";
    const ProgramRun run =
        game({"--no-host", "--writable-dir", dir + "data", "--replay", dir + "trips.replay"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& entry : fs::directory_iterator(dir + "data"))
        EXPECT_EQ(entry.path().filename().string().rfind(".profile.dat", 0), std::string::npos)
            << "left behind: " << entry.path().filename();
    EXPECT_EQ(savedCoins(profile), 4242);
    EXPECT_EQ(savedCoins(profile + ".bak"), 4242);
    struct stat file {
    }, backup{};
    ASSERT_EQ(stat(profile.c_str(), &file), 0);
    ASSERT_EQ(stat((profile + ".bak").c_str(), &backup), 0);
    EXPECT_NE(file.st_ino, backup.st_ino) << "the backup is still the profile itself";
}

// The host pays a video while the app is in the background; the program then quits.
TEST_F(PlayerFilesTest, AVideoRewardDeliveredInTheBackgroundIsInTheFileAfterQuit) {
    std::ofstream(dir + "bg.replay") << "0.1 background\n3.0 quit\n";
    const ProgramRun run = game({"--seed", "1", "--sandbox-video", "--replay", dir + "bg.replay",
                                 "--writable-dir", dir + "data"});
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.err.find("running without the Java host") != std::string::npos)
        GTEST_SKIP() << "no Java host here: " << run.err;
    ASSERT_NE(run.err.find("hackyhack: giveVideoReward: 2500"), std::string::npos) << run.err;
    EXPECT_EQ(savedCoins(dir + "data/profile.dat"), 1002500);
}

// The game is killed between a deal and its settlement; a maintainer then edits a setting with
// the profile tool. The edit keeps the round in play, and the next start settles it exactly as
// it settles an untouched copy of the same folder.
TEST_F(PlayerFilesTest, TheProfileToolKeepsARoundInPlayForTheNextStart) {
    // The first city, three stakes and the deal (from the table's own replay), then a trip
    // to the background, where the round waits.
    std::ifstream round(REPLAYS_DIR "/table-round.replay");
    std::string replay;
    for (std::string line; std::getline(round, line);) {
        replay += line + "\n";
        if (line.rfind("8.5 down", 0) == 0) break;
    }
    std::ofstream(dir + "deal.replay") << replay << "8.55 up 679 40\n8.6 background\n";
    const std::string profile = dir + "data/profile.dat";
    const pid_t dealt =
        start({GAME_PROGRAM, "--headless", "--no-host", "--seed", "1", "--replay",
               dir + "deal.replay", "--writable-dir", dir + "data", "--seconds", "100000"});
    ASSERT_GT(dealt, 0);
    bool inPlay = false;
    for (int i = 0; i < 6000 && !inPlay; ++i) {
        inPlay = saved(profile).fileOnly.count(FileOnlyEntries::PENDING_ROUND) == 1;
        if (!inPlay) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(dealt, SIGKILL);
    finish(dealt);
    ASSERT_TRUE(inPlay) << "the deal never saved its round";
    const int64_t killedWith = savedCoins(profile);
    fs::copy(dir + "data", dir + "copy");

    const ProgramRun edit =
        finish(start({PROFILE_TOOL, "set", profile, ProfileKeys::SETTINGS_SOUNDS, "0"}));
    ASSERT_EQ(edit.status, 0) << edit.err;
    const DecodedProfile edited = saved(profile);
    ASSERT_TRUE(edited.ok()) << "the checksum was not recomputed: " << edited.damage;
    EXPECT_EQ(edited.fileOnly, saved(dir + "copy/profile.dat").fileOnly);
    EXPECT_EQ(edited.entries.at(ProfileKeys::SETTINGS_SOUNDS), "0");

    for (const char* folder : {"data", "copy"}) {
        const ProgramRun next =
            game({"--no-host", "--writable-dir", dir + folder, "--frames", "5"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_NE(next.err.find("settled the round the game ended in"), std::string::npos)
            << folder << ": " << next.err;
    }
    EXPECT_GT(savedCoins(profile), killedWith) << "the round's winnings were lost";
    EXPECT_EQ(savedCoins(profile), savedCoins(dir + "copy/profile.dat"));
    EXPECT_EQ(savedNumber(profile, "UserExperience"),
              savedNumber(dir + "copy/profile.dat", "UserExperience"));
}

TEST_F(PlayerFilesTest, QaFilesThatCannotBeUsedAreRefusedWithATrueMessage) {
    const std::string replay = dir + "session.replay";
    std::ofstream(replay) << "0.5 down 683 384\n0.6 up 683 384\n1.0 quit\n";
    const std::string original = slurp(replay);
    fs::create_directory(dir + "folder");
    ASSERT_EQ(mkfifo((dir + "fifo").c_str(), 0600), 0);
    const std::string data = dir + "data";

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--replay", replay, "--record", replay}, 1, "is the replay being played"},
        {{"--replay", replay, "--record", dir + "./session.replay"},
         1,
         "is the replay being played"},
        {{"--replay", dir + "folder"}, 2, "it is a folder"},
        {{"--replay", dir + "fifo"}, 2, "it is not a regular file"},
        {{"--replay", dir + "missing.replay"}, 2, "no such file"},
        {{"--replay", REPLAYS_DIR "/three-rounds.replay", "--ledger", "/dev/full"},
         1,
         "cannot write the ledger file"},
        {{"--record", "/dev/full", "--frames", "20"}, 1, "cannot write the record file"},
        {{"--frames", "5", "--screenshot", "/dev/full"}, 1, "cannot write the screenshot"},
        // Nobody reads the FIFO: refused at once instead of waiting for a reader forever.
        {{"--frames", "5", "--ledger", dir + "fifo"}, 1, "fifo: it is a FIFO with no reader"},
        {{"--frames", "5", "--record", dir + "fifo"}, 1, "fifo: it is a FIFO with no reader"},
        {{"--frames", "5", "--screenshot", dir + "fifo"}, 1, "fifo: it is a FIFO with no reader"},
        {{"--frames", "5", "--screenshot-at", "0.05", dir + "fifo"},
         1,
         "fifo: it is a FIFO with no reader"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--no-host", "--writable-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = game(args, "", 60);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("64 MiB"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("damaged"), std::string::npos) << "a refused run saved: " << run.err;
    }
    EXPECT_EQ(slurp(replay), original) << "the replay was cut by its own recording";

    const ProgramRun dumped = finish(start({PROFILE_TOOL, "dump", dir + "folder"}));
    EXPECT_EQ(dumped.status, 1);
    EXPECT_NE(dumped.err.find("cannot read the file: it is a folder"), std::string::npos)
        << dumped.err;
}

// What a FIFO's reader (or a terminal's other end) receives while the game runs; the test holds
// the reading end from the start, so the game finds a reader whenever it opens the FIFO.
class FifoReader {
  public:
    explicit FifoReader(const std::string& path)
        : FifoReader(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    // Reads from `readingEnd`, which it owns.
    explicit FifoReader(int readingEnd) : fd(readingEnd) {
        if (fd >= 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0)
            reader = std::thread([this] { drain(); });
    }
    ~FifoReader() { stop(); }
    bool ok() const { return reader.joinable(); }
    // Everything written until the writer closed (or the game ended).
    std::string stop() {
        done = true;
        if (reader.joinable()) reader.join();
        if (fd >= 0) close(fd);
        fd = -1;
        return text;
    }

  private:
    void drain() {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (done) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int fd = -1;
    std::atomic<bool> done{false};
    std::string text;
    std::thread reader;
};

// A FIFO with a reader, /dev/null and /dev/stdout take QA's outputs as files do.
TEST_F(PlayerFilesTest, QaOutputsWorkThroughAReadFifoAndTheSpecialFiles) {
    const std::string fifo = dir + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string data = dir + "data";
    const std::string rounds = REPLAYS_DIR "/three-rounds.replay";
    struct Case {
        std::vector<std::string> args;
        std::string starts;  // what the reader receives first
    };
    const Case cases[] = {
        {{"--replay", rounds, "--ledger", fifo}, "round=1 theme=city1 "},
        {{"--frames", "5", "--record", fifo}, "# quorvel-casino input recording\n"},
        {{"--frames", "5", "--screenshot", fifo}, "\x89PNG"},
        {{"--frames", "5", "--screenshot-at", "0.05", fifo}, "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        FifoReader reader(fifo);
        ASSERT_TRUE(reader.ok());
        std::vector<std::string> args = {"--no-host", "--seed", "1", "--writable-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = game(args, "", 60);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string received = reader.stop();
        EXPECT_EQ(received.rfind(c.starts, 0), 0u) << received.substr(0, 80);
        if (c.args[0] == "--replay") {
            EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), 3) << received;
        }
    }
    for (const char* special : {"/dev/null", "/dev/stdout"}) {
        SCOPED_TRACE(special);
        const ProgramRun run = game({"--no-host", "--writable-dir", data, "--replay", rounds,
                                     "--ledger", special, "--record", special});
        EXPECT_EQ(run.status, 0) << run.err;
    }
    // A terminal: the game writes to its far end, the test reads the near one.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string farEnd = ptsname(terminal);
    FifoReader screen(terminal);
    ASSERT_TRUE(screen.ok());
    const ProgramRun run =
        game({"--no-host", "--writable-dir", data, "--replay", rounds, "--ledger", farEnd}, "", 60);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string shown = screen.stop();
    EXPECT_EQ(shown.rfind("round=1 theme=city1 ", 0), 0u) << shown.substr(0, 80);
}

// The game waits on a FIFO whose reader takes nothing (the screenshot fills the pipe); the
// signal to stop still ends it, and it saves on its way out.
TEST_F(PlayerFilesTest, ARunWaitingOnAFullPipeStillEndsOnSigterm) {
    const std::string fifo = dir + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir + "data");
    ASSERT_TRUE(saveProfileTo(player(5555), dir + "data/profile.dat"));
    const int held = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const pid_t waiting = start({GAME_PROGRAM, "--headless", "--no-host", "--writable-dir",
                                 dir + "data", "--frames", "5", "--screenshot", fifo});
    ASSERT_GT(waiting, 0);
    int queued = 0;
    for (int i = 0; i < 6000 && queued < 4096; ++i) {
        ioctl(held, FIONREAD, &queued);
        if (queued < 4096) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(queued, 4096) << "the screenshot never reached the pipe";
    // Give the write time to fill the pipe and wait there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(waiting, SIGTERM);
    const ProgramRun run = finish(waiting, 30);
    close(held);
    EXPECT_EQ(run.status, 1) << "ended, and the screenshot reported unwritten: " << run.err;
    EXPECT_NE(run.err.find("cannot write the screenshot"), std::string::npos) << run.err;
    EXPECT_EQ(savedCoins(dir + "data/profile.dat"), 5555);
}

}  // namespace
