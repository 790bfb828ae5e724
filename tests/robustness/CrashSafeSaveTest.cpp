// A save killed at any moment must leave "profile.dat" holding either the profile that was
// there before or the one being written: never a mix, never a truncated file that loads as
// a new player. A child process saves in a loop and the parent kills it with SIGKILL at a
// random moment, a thousand times over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "engine/files/FileUtils.h"

namespace {

// Two profiles that differ in every value, and large enough that a write takes a while, so
// many kills land in the middle of one.
PlayerProfile makeProfile(int generation) {
    PlayerProfile profile;
    profile.setLongValue("UserCoins", 1000000 + generation);
    profile.setUIntValue("UserLevel", static_cast<uint32_t>(generation + 1));
    profile.setUIntValue("UserExperience", static_cast<uint32_t>(generation * 1000));
    for (int i = 0; i < 400; ++i) {
        profile.setStringValue("Filler" + std::to_string(i),
                               std::string(40, static_cast<char>('a' + generation)));
    }
    return profile;
}

class CrashSafeSave : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("crash-safe-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance()->setWritablePath(dir.string());
        path = engine::FileUtils::getInstance()->getWritablePath() + "profile.dat";
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(CrashSafeSave, KilledSavesLeaveTheOldOrTheNewProfile) {
    const PlayerProfile oldProfile = makeProfile(0);
    const PlayerProfile newProfile = makeProfile(1);
    std::mt19937 rng(20261222);
    // Kills spread over a few saves' time, however fast saves are in this build (the
    // sanitizers make them several times slower).
    const auto timing = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) saveProfileTo(newProfile, path);
    const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - timing) /
                         20;
    std::uniform_int_distribution<int> delayMicros(
        0, std::max(3000, static_cast<int>(4 * perSave.count())));

    int sawOld = 0;
    int sawNew = 0;
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(saveProfileTo(oldProfile, path)) << "round " << round;

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(3);
            // Saves through the game's own path until it is killed.
            PlayerProfile& profile = *PlayerProfile::getInstance();
            profile = newProfile;
            for (;;) profile.Save("profile.dat");
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";

        PlayerProfile loaded;
        const ProfileLoadResult result = loadProfileFrom(loaded, path);
        ASSERT_TRUE(result.fromFile) << "round " << round << ": the file did not load";
        if (loaded.getEntries() == oldProfile.getEntries()) {
            ++sawOld;
        } else {
            ASSERT_EQ(loaded.getEntries(), newProfile.getEntries())
                << "round " << round << ": neither the old nor the new profile";
            ++sawNew;
        }
    }
    // Both outcomes must have happened, or the kills never raced a save at all.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

}  // namespace
