// "fairness.txt" in the writable folder: one RevealedShoe line per revealed shoe, oldest first.
#pragma once

#include <string>

#include "Logic/Fairness/FairShoe.h"

inline constexpr const char* FAIRNESS_FILE = "fairness.txt";
// The file keeps only its newest lines.
inline constexpr size_t FAIRNESS_FILE_LINES = 1000;

// Adds the shoe's line at the end, dropping the oldest lines beyond the limit, and replaces
// the file atomically. False, with a log line and the old file untouched, when the file
// cannot be read or written.
bool appendRevealedShoe(const std::string& fullPath, const RevealedShoe& shoe);
