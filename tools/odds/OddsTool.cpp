// baccarat-odds: counts the ordered six-card sequences of the next round won by Banker, by
// Player and tied, for a fresh 8-deck shoe, for the shoe given as ten counts of the point
// values 0 to 9, or for the shoe given by rank after --ranks, with the same code the
// scoreboard's odds use. Given ranks (or nothing), a second line counts the pairs and the
// Banker's winning sixes over the same sequences.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "Logic/Scoreboard/ShoeOdds.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat-odds [N0 N1 N2 N3 N4 N5 N6 N7 N8 N9 | --ranks A 2 3 4 5 6 7 8 9 10 J Q K]\n"
    "  with no counts, a fresh 8-deck shoe; otherwise how many cards of point value 0..9\n"
    "  the shoe holds (tens and pictures count as 0), or after --ranks how many of each\n"
    "  rank; a fresh shoe or ranks also give the pairs and the Banker's winning sixes\n";

int refuse(const std::string& message) {
    std::fprintf(stderr, "baccarat-odds: %s\n%s", message.c_str(), USAGE);
    return 2;
}

// Reads every argument as a whole number into `counts`; the error message, or "".
std::string readCounts(char** args, std::span<int> counts, const char* what) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const char* text = args[i];
        const char* end = text + std::strlen(text);
        const char* digits = text[0] == '+' ? text + 1 : text;
        const auto [stop, error] = std::from_chars(digits, end, counts[i]);
        if (error != std::errc() || stop != end || (digits != text && *digits == '-'))
            return std::string("the count of ") + what + " " + std::to_string(i) +
                   " is not a whole number: \"" + text + "\"";
    }
    return "";
}

void printFirstLine(const ShoeOdds::NextRoundOdds& odds) {
    std::printf("banker=%" PRIu64 " player=%" PRIu64 " tie=%" PRIu64 " total=%" PRIu64 "\n",
                odds.banker, odds.player, odds.tie, odds.total);
}

void printSecondLine(const ShoeOdds::NextRoundOdds& odds) {
    std::printf("player_pair=%" PRIu64 " banker_pair=%" PRIu64 " banker_six=%" PRIu64
                " total=%" PRIu64 "\n",
                odds.playerPair, odds.bankerPair, odds.bankerSix, odds.total);
}

}  // namespace

int main(int argc, char** argv) {
    const bool byRank = argc > 1 && std::strcmp(argv[1], "--ranks") == 0;
    if (byRank) {
        if (argc != 2 + ShoeOdds::RANKS)
            return refuse("give all " + std::to_string(ShoeOdds::RANKS) +
                          " rank counts after --ranks");
        ShoeOdds::RankComposition shoe{};
        if (const std::string why = readCounts(argv + 2, shoe, "rank"); !why.empty())
            return refuse(why);
        if (const std::string why = ShoeOdds::refusal(shoe); !why.empty()) return refuse(why);
        const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(shoe);
        printFirstLine(odds);
        printSecondLine(odds);
    } else if (argc == 1) {
        const ShoeOdds::NextRoundOdds odds =
            ShoeOdds::nextRound(ShoeOdds::freshRanks(ShoeOdds::MAX_DECKS));
        printFirstLine(odds);
        printSecondLine(odds);
    } else {
        if (argc != 1 + ShoeOdds::POINT_VALUES)
            return refuse("give no counts or all " + std::to_string(ShoeOdds::POINT_VALUES));
        ShoeOdds::Composition shoe{};
        if (const std::string why = readCounts(argv + 1, shoe, "value"); !why.empty())
            return refuse(why);
        if (const std::string why = ShoeOdds::refusal(shoe); !why.empty()) return refuse(why);
        printFirstLine(ShoeOdds::nextRound(shoe));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
