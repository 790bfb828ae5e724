/*
 * Test fixtures that change process-wide engine state while they live. LogLines routes log lines
 * into its own list, and ScratchWritableDir moves the writable directory. Each destructor sets a
 * fixed value, not the one found at construction, so two objects of one kind must not overlap.
 * resetProfile changes the shared profile, which nothing here restores.
 */
#include "HostTestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "Logic/Profile/PlayerProfile.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace hosttest {

LogLines::LogLines() {
    engine::setLogCapture([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        captured.push_back(line);
    });
}

LogLines::~LogLines() {
    // The capture callback holds `this`, so it is removed before the mutex and the list are
    // destroyed.
    engine::setLogCapture(nullptr);
}

std::vector<std::string> LogLines::lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    return captured;
}

int LogLines::count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(std::count(captured.begin(), captured.end(), line));
}

void LogLines::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    captured.clear();
}

ScratchWritableDir::ScratchWritableDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "baccarat-host-test-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so afterwards the string holds the real
    // folder name.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a scratch directory";
    dir = pattern + "/";
    engine::FileUtils::getInstance()->setWritablePath(dir);
}

ScratchWritableDir::~ScratchWritableDir() {
    engine::FileUtils::getInstance()->setWritablePath("");
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(dir, ignored);
}

void resetProfile(long coins, long leaderboardScore) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setLongValue("UserCoins", coins);
    profile->setLongValue("LeaderboardScore", leaderboardScore);
    // A file without level and experience is no player's: keep what is saved loadable.
    profile->setLevel(profile->getLevel());
    profile->setExperience(profile->getExperience());
}

}  // namespace hosttest
