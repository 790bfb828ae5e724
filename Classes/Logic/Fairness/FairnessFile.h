// "fairness.txt" in the writable folder: one RevealedShoe line per shoe, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Support/AppendedFile.h"

inline constexpr const char* FAIRNESS_FILE = "fairness.txt";
// The file keeps only its newest lines (trimmed at launch).
inline constexpr std::size_t FAIRNESS_FILE_LINES = 1000;
// Far above 1,000 lines: a larger file is damaged and is set aside.
inline constexpr std::uint64_t FAIRNESS_FILE_LIMIT = 4u << 20;

inline AppendedFile fairnessFile(const std::string& fullPath) {
    return AppendedFile(fullPath, FAIRNESS_FILE_LIMIT);
}

// Adds the shoe's line at the end. False, with a log line, when it cannot be written.
bool appendRevealedShoe(const std::string& fullPath, const RevealedShoe& shoe);
