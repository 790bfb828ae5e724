// Runs baccarat-roads and baccarat-odds as real processes, as an analyst would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolProcess.h"

namespace {

using testsupport::runTool;
using testsupport::ToolRun;

#ifdef BACCARAT_ROADS_TOOL

const char* const EXAMPLE_ROADS =
    "big_road=B2 P1 B2 P3 B2\n"
    "big_eye_boy=BBBRBBR\n"
    "small_road=RRBRBR\n"
    "cockroach_pig=RBBB\n"
    "next_banker=RBR\n"
    "next_player=BRB\n";

TEST(RoadsToolTest, PrintsTheSixLinesForTheLettersItReads) {
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"BBPBBPPPBTB", EXAMPLE_ROADS},
        // Either case; everything that is not B, P or T is skipped, digits and line ends too.
        {"b, b p;B 2b\nP\tp P x b t B\n", EXAMPLE_ROADS},
        {"",
         "big_road=\nbig_eye_boy=\nsmall_road=\ncockroach_pig=\nnext_banker=---\n"
         "next_player=---\n"},
        {"tTt",
         "big_road=\nbig_eye_boy=\nsmall_road=\ncockroach_pig=\nnext_banker=---\n"
         "next_player=---\n"},
        {"BPP",
         "big_road=B1 P2\nbig_eye_boy=B\nsmall_road=\ncockroach_pig=\nnext_banker=B--\n"
         "next_player=R--\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(BACCARAT_ROADS_TOOL, {}, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.output) << c.input;
    }
}

#endif

#ifdef BACCARAT_ODDS_TOOL

TEST(OddsToolTest, CountsAFreshShoeOrTheGivenOne) {
    struct Case {
        std::vector<std::string> args;
        const char* output;
    };
    const Case cases[] = {
        // A fresh shoe also counts its pairs and the Banker's winning sixes.
        {{},
         "banker=2292252566437888 player=2230518282592256 tie=475627426473216 "
         "total=4998398275503360\n"
         "player_pair=373374329013504 banker_pair=373374329013504 banker_six=269232304455680 "
         "total=4998398275503360\n"},
        {{"--ranks", "32", "32", "32", "32", "32", "32", "32", "32", "32", "32", "32", "32", "32"},
         "banker=2292252566437888 player=2230518282592256 tie=475627426473216 "
         "total=4998398275503360\n"
         "player_pair=373374329013504 banker_pair=373374329013504 banker_six=269232304455680 "
         "total=4998398275503360\n"},
        // Six kings: every round a tie on 0, and both hands a pair.
        {{"--ranks", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "6"},
         "banker=0 player=0 tie=720 total=720\n"
         "player_pair=720 banker_pair=720 banker_six=0 total=720\n"},
        // Three sixes and three kings (counted one by one in the odds' own test).
        {{"--ranks", "0", "0", "0", "0", "0", "3", "0", "0", "0", "0", "0", "0", "3"},
         "banker=144 player=216 tie=360 total=720\n"
         "player_pair=288 banker_pair=288 banker_six=108 total=720\n"},
        {{"128", "32", "32", "32", "32", "32", "32", "32", "32", "32"},
         "banker=2292252566437888 player=2230518282592256 tie=475627426473216 "
         "total=4998398275503360\n"},
        {{"6", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "banker=0 player=0 tie=720 total=720\n"},
        // Six nines: both hands are a natural 8. A plus sign is still a count.
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "+6"},
         "banker=0 player=0 tie=720 total=720\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(BACCARAT_ODDS_TOOL, c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.output);
    }
}

TEST(OddsToolTest, RefusesShoesItCannotCountWithStatusTwo) {
    const std::vector<std::vector<std::string>> refused = {
        {"1", "1", "1", "1", "1", "0", "0", "0", "0", "0"},   // five cards
        {"7", "-1", "0", "0", "0", "0", "0", "0", "0", "0"},  // a negative count
        {"129", "0", "0", "0", "0", "0", "0", "0", "0",
         "0"},                                                // more tens and pictures than 8 decks
        {"0", "0", "0", "0", "0", "0", "0", "0", "33", "0"},  // more eights than 8 decks
        {"6", "0", "0", "0", "0", "0", "0", "0", "0", "x"},   // not a number
        {"6", "0", "0", "0", "0", "0", "0", "0", "0", "1.5"},
        {"6", "0", "0", "0", "0", "0", "0", "0", "0", ""},
        {"99999999999", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"6", "0", "0"},                                          // too few counts
        {"6", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},  // too many
        {"--ranks", "1", "1", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0"},  // five
        {"--ranks", "7", "-1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"--ranks", "0", "0", "0", "0", "0", "0", "0", "0", "0", "33", "0", "0", "0"},
        {"--ranks", "6", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "x"},
        {"--ranks", "32", "32", "32", "32", "32", "32", "32", "32", "32", "32"},  // ten counts
        {"--ranks"},
    };
    for (const auto& args : refused) {
        const ToolRun run = runTool(BACCARAT_ODDS_TOOL, args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("baccarat-odds: "), std::string::npos) << run.err;
    }
}

#endif

}  // namespace
