/*
 * Turns the roads of a RoadMap into short strings, building each one afresh from the map's const
 * getters and predict() and changing nothing in it.
 */
#include "Logic/Scoreboard/RoadText.h"

namespace RoadText {

namespace {

char colourLetter(RoadMap::Colour colour) {
    return colour == RoadMap::Colour::Red ? 'R' : 'B';
}

}  // namespace

std::string bigRoad(const RoadMap& roads) {
    std::string text;
    for (const RoadMap::Streak& streak : roads.getStreaks()) {
        if (!text.empty()) text += ' ';
        text += streak.side == Outcome::Banker ? 'B' : 'P';
        text += std::to_string(streak.length);
    }
    return text;
}

std::string derivedMarks(const RoadMap& roads, RoadMap::DerivedRoadKind kind) {
    std::string text;
    for (RoadMap::Colour colour : roads.getDerivedMarks(kind)) text += colourLetter(colour);
    return text;
}

std::string prediction(const RoadMap& roads, Outcome next) {
    std::string text;
    // Roads that would repeat, chop and stay unmarked, in that order, read "RB-"; a Tie gives
    // "---".
    for (const auto& mark : roads.predict(next)) text += mark ? colourLetter(*mark) : '-';
    return text;
}

}  // namespace RoadText
