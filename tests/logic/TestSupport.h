// Small helpers shared by the logic tests: a scratch directory, captured log lines, a fixed
// random source and tools run as real processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary folder, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // path() ends in '/'.
    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + name; }

  private:
    std::string dir;
};

// Collects engine log lines while alive.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return captured; }
    int count(const std::string& text) const;
    void clear() { captured.clear(); }

  private:
    std::vector<std::string> captured;
};

// Seeds the game's random source for one test and restores the system source afterwards.
class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed);
    ~SeededRandom();
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;
};

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
