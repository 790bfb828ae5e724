// A text file the game only appends lines to (fairness.txt, rounds.txt): read from its end,
// never whole, so a file of any size costs only the lines asked for; kept under a size limit
// by setting an oversized one aside; trimmed to its newest lines at launch only.
//
//   AppendedFile rounds(folder + "rounds.txt", 16 << 20);
//   rounds.setAsideIfOversized();          // at launch
//   rounds.trimTo(10000);                  // at launch
//   rounds.append(line);                   // each time
//   std::optional<std::vector<std::string>> last = rounds.lastLines(100);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AppendedFile {
  public:
    AppendedFile(std::string fullPath, std::uint64_t sizeLimit);

    const std::string& path() const { return filePath; }

    // The newest complete lines, oldest first, at most count: a last line without its line
    // break (a write the process did not finish) is skipped, and no more than the size limit
    // is read from the end. Empty for a missing file; nothing for one that cannot be read.
    std::optional<std::vector<std::string>> lastLines(std::size_t count) const;

    // Adds one line (without its line break) at the end. A torn last line is closed first so
    // that the new one stays whole. False, with a log line, when it cannot be written.
    bool append(const std::string& line) const;

    // A file above the size limit is renamed <name>.damaged (then .damaged.2, .damaged.3, ...)
    // and the next append starts a new one. True when it was set aside.
    bool setAsideIfOversized() const;

    // Keeps only the newest count complete lines, replacing the file atomically. A file that
    // cannot be read is left as it is.
    bool trimTo(std::size_t count) const;

    // Removes the temporary files an interrupted replacement of the file left behind
    // (".<name>.XXXXXX" beside it).
    void removeStaleTemporaries() const;

  private:
    std::string filePath;
    std::uint64_t limit;
};
