/*
 * Tests file lookup, the choice of the writable folder and the replacing of files on disk, all
 * inside a folder supplied by the harness. A small tree with HD and SD art is built before each
 * test, and the texts in its files tell which copy was found. The file utilities are one shared
 * object, so its root, search paths and writable folder carry over between calls. Some tests also
 * change state of the whole process, such as the environment, the working directory or the file
 * size limit, and put it back before they check their results.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    // The logo is in both folders with different text, so reading it shows which search path won;
    // only-sd.png is missing from HD and proves the lookup goes on to the next folder.
    void SetUp() override {
        root = harness.writableDir() + "res";
        fs::create_directories(root + "/HD/ui");
        fs::create_directories(root + "/SD/ui");
        put(root + "/HD/ui/logo.png", "hd");
        put(root + "/SD/ui/logo.png", "sd");
        put(root + "/SD/ui/only-sd.png", "sd only");
        files->setResourceRoot(root);
        files->setSearchPaths({"HD", "SD"});
    }
    // The harness is a member and still exists here, so the shared object is put back before the
    // harness goes away.
    void TearDown() override {
        files->setSearchPaths({});
        files->setResourceRoot(oldRoot);
    }
    static void put(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next line runs. It creates no folders; the caller must have made them.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Reads the file without going through the code under test, so a check on contents does not
    // depend on that code's own reader. A file that cannot be opened reads as an empty string.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts files and folders directly inside the folder and does not go deeper.
    static int entriesIn(const std::string& dir) {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }

    Harness harness;
    FileUtils* files = FileUtils::getInstance();
    // Taken while the fixture is being constructed, before SetUp changes the root, so TearDown can
    // restore the earlier value.
    std::string oldRoot = FileUtils::getInstance()->getResourceRoot();
    std::string root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files->fullPathForFilename("ui/logo.png"), root + "/HD/ui/logo.png");
    EXPECT_EQ(files->fullPathForFilename("ui/only-sd.png"), root + "/SD/ui/only-sd.png");
    EXPECT_EQ(files->fullPathForFilename("ui/missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename("ui"), "") << "folders are not files";
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->isFileExist("ui/only-sd.png"));
    EXPECT_FALSE(files->isFileExist("ui/missing.png"));
    EXPECT_EQ(files->getStringFromFile("ui/logo.png"), "hd");

    // An absolute name skips the search: HD comes first in the list, yet the SD copy is returned.
    // In the same way an absolute search path is not put behind the resource root.
    const std::string absolute = root + "/SD/ui/logo.png";
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    files->setSearchPaths({root + "/SD"});
    EXPECT_EQ(files->getStringFromFile("ui/logo.png"), "sd") << "absolute search path";
    // A missing file gives no value at all, which keeps it apart from an existing file that is
    // empty.
    EXPECT_FALSE(files->getDataFromFile("nothing").has_value());
}

TEST_F(FileUtilsTest, WritablePathEndsInASlashAndExists) {
    const std::string path = files->getWritablePath();
    EXPECT_EQ(path, harness.writableDir());
    // Two levels are missing and there is no slash at the end; the folders must be created and the
    // slash added, because callers append file names directly.
    files->setWritablePath(harness.writableDir() + "deeper/still");
    EXPECT_EQ(files->getWritablePath(), harness.writableDir() + "deeper/still/");
    EXPECT_TRUE(fs::is_directory(harness.writableDir() + "deeper/still"));
}

// A relative folder is taken against the working directory once, so its files are never
// mistaken for names to look up among the art.
TEST_F(FileUtilsTest, ARelativeWritableFolderIsMadeAbsoluteOnce) {
    const fs::path before = fs::current_path();
    fs::current_path(harness.writableDir());
    files->setWritablePath("rel");
    // The working directory goes back before the path is read. A path worked out only when read
    // would then come out under the old directory and fail the check.
    fs::current_path(before);
    EXPECT_EQ(files->getWritablePath(), harness.writableDir() + "rel/");
    EXPECT_TRUE(fs::is_directory(harness.writableDir() + "rel"));
}

TEST_F(FileUtilsTest, WithoutHomeOrXdgTheHomeFolderComesFromTheAccount) {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because changing the environment may invalidate the pointers getenv
    // returned. Afterwards the pointers serve only to tell a variable that was set from one that
    // was not.
    const std::string savedHome = home ? home : "";
    const std::string savedXdg = xdg ? xdg : "";
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string expected = std::string(account->pw_dir) + "/.local/share/QuorvelCasino/";
    // An empty path drops the harness's folder, so the next read has to work out the default one.
    files->setWritablePath("");
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    const std::string found = files->getWritablePath();
    // A relative HOME must be passed over just like a missing one, and the account's folder used
    // instead.
    setenv("HOME", "relative/home", 1);
    const std::string withRelativeHome = files->getWritablePath();
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    files->setWritablePath(harness.writableDir());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(withRelativeHome, expected);
}

TEST_F(FileUtilsTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = files->getWritablePath() + "profile.dat";
    ASSERT_TRUE(files->writeStringToFile("first version, rather long", path));
    // The second content is shorter than the first, so leftover bytes would show, and the zero in
    // the middle shows that the length is not taken from a terminator.
    ASSERT_TRUE(files->writeDataToFile({'n', 0, 'w'}, path));
    const auto data = files->getDataFromFile(path);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (std::vector<uint8_t>{'n', 0, 'w'}));
    EXPECT_EQ(entriesIn(files->getWritablePath()), 2) << "profile.dat and res/ only";
    ASSERT_TRUE(files->writeStringToFile("", path));
    EXPECT_EQ(files->getStringFromFile(path), "");
}

TEST_F(FileUtilsTest, FailedWritesReturnFalseAndKeepTheOldFile) {
    const std::string dir = files->getWritablePath();
    put(dir + "plain-file", "x");
    // Four targets that cannot be written: a path that runs through a plain file, a missing
    // folder, which is not created on the way, a folder given with its slash, and a folder that
    // has something in it.
    EXPECT_FALSE(files->writeStringToFile("data", dir + "plain-file/inside.dat"));
    EXPECT_FALSE(files->writeStringToFile("data", dir + "no/such/folder/a.dat"));
    EXPECT_FALSE(files->writeStringToFile("data", dir));
    fs::create_directories(dir + "a-folder/child");
    EXPECT_FALSE(files->writeStringToFile("data", dir + "a-folder")) << "cannot replace a folder";
    EXPECT_TRUE(fs::is_directory(dir + "a-folder/child"));
    EXPECT_TRUE(harness.hasLog("cannot write"));

    // A write that fails half-way (the file-size limit stops it) leaves the old file whole.
    const std::string path = dir + "profile.dat";
    ASSERT_TRUE(files->writeStringToFile("old contents", path));
    const int before = entriesIn(dir);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call fails instead, and the code gets an error to handle.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again later. The 4096 bytes
    // written below cannot fit into 64.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files->writeStringToFile(std::string(4096, 'n'), path);
    // The limit holds for the whole process, so it is lifted before any check runs; a test report
    // written to a file would be cut short too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp(path), "old contents");
    EXPECT_EQ(entriesIn(dir), before) << "the temporary file is gone";
}

}  // namespace
