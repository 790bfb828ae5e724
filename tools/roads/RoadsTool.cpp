// baccarat-roads: reads a shoe's outcomes as the letters B, P and T (either case) from
// standard input, skipping everything else, and prints the big road, the three derived
// roads and their next marks, from the same road code the table's scoreboard uses.
#include <cstdio>

#include "Logic/Scoreboard/RoadMap.h"
#include "Logic/Scoreboard/RoadText.h"

int main() {
    RoadMap roads;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        RoundOutcome outcome;
        switch (c) {
            case 'B':
            case 'b':
                outcome.winner = Outcome::Banker;
                break;
            case 'P':
            case 'p':
                outcome.winner = Outcome::Player;
                break;
            case 'T':
            case 't':
                outcome.winner = Outcome::Tie;
                break;
            default:
                continue;
        }
        roads.addRound(outcome);
    }
    std::printf("big_road=%s\n", RoadText::bigRoad(roads).c_str());
    std::printf("big_eye_boy=%s\n", RoadText::derivedMarks(roads, RoadMap::BIG_EYE_BOY).c_str());
    std::printf("small_road=%s\n", RoadText::derivedMarks(roads, RoadMap::SMALL_ROAD).c_str());
    std::printf("cockroach_pig=%s\n",
                RoadText::derivedMarks(roads, RoadMap::COCKROACH_PIG).c_str());
    std::printf("next_banker=%s\n", RoadText::prediction(roads, Outcome::Banker).c_str());
    std::printf("next_player=%s\n", RoadText::prediction(roads, Outcome::Player).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
