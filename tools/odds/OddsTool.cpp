// baccarat-odds: counts the ordered six-card sequences of the next round won by Banker, by
// Player and tied, for a fresh 8-deck shoe or for the shoe given as ten counts of the point
// values 0 to 9, with the same code the scoreboard's odds use.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "Logic/Scoreboard/ShoeOdds.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat-odds [N0 N1 N2 N3 N4 N5 N6 N7 N8 N9]\n"
    "  with no counts, a fresh 8-deck shoe; otherwise how many cards of point value 0..9\n"
    "  the shoe holds (tens and pictures count as 0)\n";

int refuse(const std::string& message) {
    std::fprintf(stderr, "baccarat-odds: %s\n%s", message.c_str(), USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ShoeOdds::Composition shoe = ShoeOdds::freshShoe(ShoeOdds::MAX_DECKS);
    if (argc != 1 && argc != 1 + ShoeOdds::POINT_VALUES)
        return refuse("give no counts or all " + std::to_string(ShoeOdds::POINT_VALUES));
    if (argc > 1) {
        for (int v = 0; v < ShoeOdds::POINT_VALUES; ++v) {
            const char* text = argv[1 + v];
            const char* end = text + std::strlen(text);
            const char* digits = text[0] == '+' ? text + 1 : text;
            const auto [stop, error] = std::from_chars(digits, end, shoe[v]);
            if (error != std::errc() || stop != end || (digits != text && *digits == '-'))
                return refuse("the count of value " + std::to_string(v) +
                              " is not a whole number: \"" + text + "\"");
        }
    }
    if (const std::string why = ShoeOdds::refusal(shoe); !why.empty()) return refuse(why);

    const ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(shoe);
    std::printf("banker=%" PRIu64 " player=%" PRIu64 " tie=%" PRIu64 " total=%" PRIu64 "\n",
                odds.banker, odds.player, odds.tie, odds.total);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
