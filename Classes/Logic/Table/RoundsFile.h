// "rounds.txt" in the writable folder: every finished round, one ledger line each (the line
// --ledger writes), oldest first, so that a shoe can be checked against the cards it dealt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Logic/Support/AppendedFile.h"
#include "Logic/Table/RoundLedger.h"

class PlayerProfile;
struct BaccaratRound;

inline constexpr const char* ROUNDS_FILE = "rounds.txt";
// The file keeps its newest lines (trimmed at launch, never per round).
inline constexpr std::size_t ROUNDS_FILE_LINES = 10000;
// 10,000 lines of a few hundred bytes each, with room for longer lines: a larger file is
// damaged and is set aside.
inline constexpr std::uint64_t ROUNDS_FILE_LIMIT = 32u << 20;

inline AppendedFile roundsFile(const std::string& fullPath) {
    return AppendedFile(fullPath, ROUNDS_FILE_LIMIT);
}

// A round dealt by an earlier run and settled at this start from the profile's pending entry:
// its line from the deal gets what the settlement credited (credit), the balance and level
// after it, a number from the ledger (whose sink, --ledger, gets it too), and joins
// rounds.txt, unless the file's last line is that round already (written, and then the game
// stopped before the save that forgets the pending round). False for a damaged line.
bool keepSettledRound(RoundLedger& ledger, const std::string& roundsPath,
                      const std::string& pendingLine, int64_t credit, const PlayerProfile& profile);

// The kept rounds of one shoe (the lines naming its commitment), oldest first, as the table's
// rounds: each hand's cards, the points and the winner, the stakes and what the settlement
// paid, and where each sat in the shoe (counted from the first kept round). Lines that cannot
// be read are left out.
std::vector<BaccaratRound> keptRoundsOf(const std::vector<std::string>& lines,
                                        const std::string& commitment, uint64_t shoe);
