// One save of a player's profile as the game makes it after every deal and settlement:
// encoding with its checksum, the backup's rotation (the previous file checked and linked to
// "profile.dat.bak"), the write to a temporary file, its fsync, the rename and the folder's
// fsync. Timed on the build's own disk and on tmpfs (/dev/shm), against the 16.7 ms frame.
// A 13 MB profile shows that saving grows linearly with the profile's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Figures.h"
#include "Logic/Support/Random.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"

namespace {

namespace fs = std::filesystem;
constexpr double FRAME_MS = 1000.0 / 60.0;

// A player some way into the game: the new-player values plus the keys play adds.
PlayerProfile typicalPlayer() {
    baccarat::seedRandomSource(1);
    PlayerProfile profile;
    profile.setDefaults();
    profile.setLongValue("UserCoins", 1234567);
    profile.setUIntValue("UserLevel", 12);
    profile.setUIntValue("UserExperience", 9000);
    profile.setLongValue("LeaderboardScore", 45678);
    profile.setUIntValue("SettingsMusic", 1);
    profile.setUIntValue("SettingsSounds", 1);
    profile.setUIntValue("DAILY_BONUS_TIME", 1700000000);
    profile.setLongValue("SpinBaccarat", 1);
    return profile;
}

std::string folderFor(const std::string& base) {
    const std::string folder = base + "/profile-save-bench-" + std::to_string(::getpid());
    fs::create_directories(folder);
    return folder;
}

// Each iteration is one save of a changed balance; `withBackup` keeps the previous file
// there (as in play), otherwise it is removed untimed so no rotation happens.
void timeSaves(benchmark::State& state, const std::string& base, bool withBackup,
               const std::string& figure) {
    const std::string folder = folderFor(base);
    const std::string path = folder + "/profile.dat";
    PlayerProfile profile = typicalPlayer();
    saveProfileTo(profile, path);
    double totalMs = 0;
    long saves = 0;
    for (auto _ : state) {
        if (!withBackup) {
            state.PauseTiming();
            fs::remove(path);
            state.ResumeTiming();
        }
        profile.setLongValue("UserCoins", profile.getCoins() + 1);
        const auto start = std::chrono::steady_clock::now();
        if (!saveProfileTo(profile, path)) state.SkipWithError("the save failed");
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++saves;
    }
    fs::remove_all(folder);
    if (saves == 0) return;
    const double mean = totalMs / double(saves);
    bench::recordFigure(figure, mean, "ms");
    bench::recordFigure(figure + " / 16.7 ms frame", mean / FRAME_MS, "frames");
}

void BM_SaveOnDisk(benchmark::State& state) {
    timeSaves(state, DISK_FOLDER, true, "save on disk, with backup");
}
void BM_SaveOnDiskWithoutBackup(benchmark::State& state) {
    timeSaves(state, DISK_FOLDER, false, "save on disk, first (no backup)");
}
void BM_SaveOnTmpfs(benchmark::State& state) {
    timeSaves(state, "/dev/shm", true, "save on tmpfs, with backup");
}
void BM_SaveOnTmpfsWithoutBackup(benchmark::State& state) {
    timeSaves(state, "/dev/shm", false, "save on tmpfs, first (no backup)");
}

void BM_EncodeOnly(benchmark::State& state) {
    PlayerProfile profile = typicalPlayer();
    for (auto _ : state) {
        profile.setLongValue("UserCoins", profile.getCoins() + 1);
        benchmark::DoNotOptimize(encodeProfile(profile));
    }
}

// Large enough that growing the buffer a kilobyte at a time took seconds.
void BM_SaveThirteenMegabytesOnTmpfs(benchmark::State& state) {
    PlayerProfile profile = typicalPlayer();
    for (int i = 0; i < 13 * 16; ++i)
        profile.setStringValue("Note" + std::to_string(i), std::string(62000, 'n'));
    const std::string folder = folderFor("/dev/shm");
    double totalMs = 0;
    long saves = 0;
    for (auto _ : state) {
        profile.setLongValue("UserCoins", profile.getCoins() + 1);
        const auto start = std::chrono::steady_clock::now();
        if (!saveProfileTo(profile, folder + "/profile.dat"))
            state.SkipWithError("the save failed");
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++saves;
    }
    fs::remove_all(folder);
    if (saves > 0)
        bench::recordFigure("save of a 13 MB profile on tmpfs", totalMs / double(saves), "ms");
}

BENCHMARK(BM_SaveOnDisk)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveOnDiskWithoutBackup)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveOnTmpfs)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_SaveOnTmpfsWithoutBackup)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveThirteenMegabytesOnTmpfs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksAndPrintFigures(argc, argv, "profile saves");
}
