// The files the game appends to (fairness.txt, rounds.txt): read from their end only, a torn
// last line skipped, trimmed at launch, an oversized one set aside whatever it holds, an
// unreadable one never written over, stale temporaries removed.
#include "Logic/Support/AppendedFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Table/RoundsFile.h"
#include "TestSupport.h"

namespace {

// Built from the iterator pair and not from a C string, so zero bytes in a file would survive into
// the comparison.
std::string fileText(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& text) {
    testsupport::writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

using Lines = std::vector<std::string>;

TEST(AppendedFileTest, ReadsTheNewestCompleteLinesFromItsEnd) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("log.txt");
    struct Case {
        const char* what;
        std::string text;
        std::size_t count;
        Lines lines;
    };
    // 5000 lines come to 48893 bytes, well under the 1 << 20 limit of the loop below, so in the
    // "across chunks" case only the requested count cuts the result short.
    std::string many;
    for (int i = 1; i <= 5000; ++i) many += "line " + std::to_string(i) + "\n";
    const Case cases[] = {
        {"missing", "", 3, {}},
        {"whole lines", "a\nb\nc\n", 2, {"b", "c"}},
        {"fewer than asked", "a\nb\n", 5, {"a", "b"}},
        {"a torn last line", "a\nb\nhalf", 5, {"a", "b"}},
        {"only a torn line", "half", 5, {}},
        {"empty lines", "a\n\n\nb\n", 5, {"a", "b"}},
        {"across chunks", many, 2, {"line 4999", "line 5000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is shared by all cases. Without the removal, the "missing" case, whose empty
        // text writes nothing, would find a file left by an earlier run of the loop.
        std::filesystem::remove(path);
        if (!c.text.empty()) writeText(path, c.text);
        // A missing file and a file with only a torn line must both give a present but empty list.
        // An absent result would not compare equal to {}, so the two kinds of answer stay distinct
        // here.
        EXPECT_EQ(AppendedFile(path, 1 << 20).lastLines(c.count), c.lines);
    }
    // The window ends at the size limit: older lines beyond it are not read at all.
    writeText(path, many);
    const auto windowed = AppendedFile(path, 100).lastLines(1000);
    ASSERT_TRUE(windowed.has_value());
    EXPECT_LT(windowed->size(), 12u);
    EXPECT_EQ(windowed->back(), "line 5000");
}

TEST(AppendedFileTest, AnOversizedFileIsSetAsideWhateverItHoldsAndANewOneStarted) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("rounds.txt");
    // The limit is 64 bytes, and the loop writes 65, the smallest size that counts as oversized.
    const AppendedFile file(path, 64);
    // A file without a single line break is no way round the cap.
    for (int n = 1; n <= 3; ++n) {
        // Three passes make the set-aside name collide with itself: the first file becomes
        // .damaged, the next .damaged.2, the third .damaged.3. No earlier copy may be replaced.
        // Each append then starts a new file that holds its own line only, with the line break
        // added by append.
        writeText(path, std::string(65, 'x'));
        ASSERT_TRUE(file.append("fresh"));
        EXPECT_EQ(fileText(path), "fresh\n");
    }
    EXPECT_EQ(fileText(path + ".damaged"), std::string(65, 'x'));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged.2"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged.3"));
    writeText(path, std::string(64, 'x'));
    EXPECT_FALSE(file.setAsideIfOversized()) << "at the limit is not above it";
}

TEST(AppendedFileTest, TheLaunchTrimsAndCleansButNeverWritesOverAnUnreadableFile) {
    testsupport::ScratchDir dir;
    PlayerProfile profile;
    // Seven lines more than the trim keeps, so the trim has to drop round=1 to round=7 and the
    // oldest survivor is round=8. The text "torn" written after them has no line break and must
    // vanish as well, without using up one of the kept lines.
    std::string rounds;
    for (std::size_t i = 1; i <= ROUNDS_FILE_LINES + 7; ++i)
        rounds += "round=" + std::to_string(i) + "\n";
    writeText(dir.file(ROUNDS_FILE), rounds + "torn");
    // Leftover temporaries are named with a leading dot, the target file's name and a
    // six-character suffix. One is planted for each of the two files, since the launch has to
    // clean up after both.
    writeText(dir.file(".fairness.txt.Ab12Cd"), "left by a killed rewrite");
    writeText(dir.file(".rounds.txt.Zz99Yy"), "left by a killed rewrite");
    FairnessBook::atLaunch(profile, dir.path());
    // Asks for 100 more lines than should remain, so a result of exactly ROUNDS_FILE_LINES shows
    // that the file itself was shortened and not merely the answer.
    const auto kept = roundsFile(dir.file(ROUNDS_FILE)).lastLines(ROUNDS_FILE_LINES + 100);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), ROUNDS_FILE_LINES);
    EXPECT_EQ(kept->front(), "round=8");
    EXPECT_EQ(kept->back(), "round=" + std::to_string(ROUNDS_FILE_LINES + 7));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".fairness.txt.Ab12Cd")));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".rounds.txt.Zz99Yy")));

    if (::geteuid() != 0) {  // root reads anything
        writeText(dir.file(ROUNDS_FILE), rounds);
        ::chmod(dir.file(ROUNDS_FILE).c_str(), 0);
        // File mode 0 blocks reading, but a rename over the file needs only write permission on
        // the directory. The launch therefore has to leave the file alone by its own decision when
        // it cannot read it.
        FairnessBook::atLaunch(profile, dir.path());
        EXPECT_FALSE(roundsFile(dir.file(ROUNDS_FILE)).append("round=0"));
        ::chmod(dir.file(ROUNDS_FILE).c_str(), 0644);
        // The mode is restored first, because the test itself has to read the file. All
        // ROUNDS_FILE_LINES + 7 lines must still be there, untrimmed and without the refused
        // round=0.
        EXPECT_EQ(fileText(dir.file(ROUNDS_FILE)), rounds);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. The inner #if
// stands on its own so that a preprocessor without __has_feature never has to parse the call.
constexpr bool UNDER_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif
#else
constexpr bool UNDER_ASAN = false;
#endif

TEST(AppendedFileTest, AHugeSparseFairnessFileIsSetAsideWithoutExhaustingMemory) {
    if (UNDER_ASAN) GTEST_SKIP() << "the sanitizer's shadow memory needs more address space";
    testsupport::ScratchDir dir;
    const std::string path = dir.file(FAIRNESS_FILE);
    writeText(path, "shoe=1\n");
    // The cast matters: 3 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(path, std::uintmax_t(3) << 30);  // 3 GiB, sparse
    // In a child limited to 2.5 GB of address space: reading the file whole would fail there.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path, which runs no destructors or exit handlers.
    // Cleaning up the scratch directory and reporting to the test framework stay with the parent.
    // The exit code tells which step failed: 3 the limit, 4 the listing, 5 the setting aside.
    if (child == 0) {
        rlimit limit{};
        // Half of 5 GiB is 2684354560 bytes, less than the 3 GiB file but enough for the test
        // program itself. The limit applies to the child alone, so later tests keep their full
        // address space.
        limit.rlim_cur = limit.rlim_max = (std::uint64_t(5) << 30) / 2;
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        PlayerProfile profile;
        FairnessBook book(profile, dir.path());
        if (!book.revealedShoes().empty()) ::_exit(4);  // listed from its end, before launch
        FairnessBook::atLaunch(profile, dir.path());
        ::_exit(std::filesystem::exists(path + ".damaged") && !std::filesystem::exists(path) ? 0
                                                                                             : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so this has to be an ASSERT that comes
    // before it.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
