// Entries that live in the profile file but never in the store: the save adds them and the
// load takes them out again, so getters, the profile tool's dump and the game never see them.
// Another one is one more name in FILE_ONLY_KEYS; the save takes its value from the caller
// and the load hands it back in ProfileLoadResult::fileOnly.
#pragma once

#include <array>
#include <string_view>

namespace FileOnlyEntries {

// CRC-32 of the plaintext bytes of every other entry, in file order, as unsigned decimal.
inline constexpr const char* CRC32 = "Crc32";

// The settlement of a round dealt and not yet settled, "<credit> <experience>": saved with the
// deal, cleared by the settlement's save, so a game ended in between settles it at its next
// start instead of losing the round.
inline constexpr const char* PENDING_ROUND = "PendingRound";

// That round's line for rounds.txt, as the ledger writes it; the settlement at the next start
// fills in what it credits.
inline constexpr const char* PENDING_ROUND_LINE = "PendingRoundLine";

// The shoe in play's whole fairness line, its server seed included, with its cards dealt as of
// this save: written with the shoe's first save and dropped at its reveal, so a game ended
// without a reveal (killed, or ended by the system in the background) reveals it at its next
// start. Only this enciphered file holds the seed before the reveal; a reader of the file
// could as well write any balance into it, so keeping the seed here gives nothing away that
// the file does not, while losing it would lose the player's proof.
inline constexpr const char* SHOE_IN_PLAY = "ShoeInPlaySeed";

inline constexpr std::array<std::string_view, 4> FILE_ONLY_KEYS = {
    CRC32, PENDING_ROUND, PENDING_ROUND_LINE, SHOE_IN_PLAY};

constexpr bool isFileOnly(std::string_view key) {
    for (std::string_view name : FILE_ONLY_KEYS)
        if (name == key) return true;
    return false;
}

}  // namespace FileOnlyEntries
