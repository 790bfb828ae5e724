// The roads written as letters, as analysts exchange them: streaks as side and length
// ("B2 P1"), derived marks as R (regular) and B (choppy), "-" where a road adds no mark.
#pragma once

#include <string>

#include "Logic/Scoreboard/RoadMap.h"

namespace RoadText {

// The big road's streaks, separated by single spaces; ties left out.
std::string bigRoad(const RoadMap& roads);
std::string derivedMarks(const RoadMap& roads, RoadMap::DerivedRoadKind kind);
// Big Eye Boy, Small Road and Cockroach Pig in that order.
std::string prediction(const RoadMap& roads, Outcome next);

}  // namespace RoadText
