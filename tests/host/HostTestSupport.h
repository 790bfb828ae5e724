// Helpers for the host bridge tests: captured log lines, a scratch writable directory for
// the profile file, and a profile set to known values.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace hosttest {

// Collects engine log lines while alive (lines may come from any thread).
class LogLines {
  public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines() const;
    int count(const std::string& line) const;
    void clear();

  private:
    mutable std::mutex mutex;
    std::vector<std::string> captured;
};

// Points the engine's writable directory at a fresh temporary folder while alive.
class ScratchWritableDir {
  public:
    ScratchWritableDir();
    ~ScratchWritableDir();
    ScratchWritableDir(const ScratchWritableDir&) = delete;
    ScratchWritableDir& operator=(const ScratchWritableDir&) = delete;

    // Ends in '/'.
    const std::string& path() const { return dir; }

  private:
    std::string dir;
};

// Gives the shared profile a known balance and leaderboard score.
void resetProfile(long coins, long leaderboardScore);

}  // namespace hosttest
