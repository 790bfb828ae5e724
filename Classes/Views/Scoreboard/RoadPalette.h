// The colours of the scoreboard and the results tab: the usual red / blue / green, or, with
// the "Colour-blind marks" setting, orange / blue / bluish green, which stay apart for every
// common kind of colour blindness.
#pragma once

#include "Logic/Table/BaccaratRules.h"
#include "engine/core/Geometry.h"

struct RoadPalette {
    // Marks on the scoreboard's light cells.
    engine::Color3B banker;
    engine::Color3B player;
    engine::Color3B tie;
    // Letters of the results tab, on its dark column.
    engine::Color3B bankerText;
    engine::Color3B playerText;
    engine::Color3B tieText;
    bool colourBlind = false;

    static RoadPalette forSetting(bool colourBlind) {
        if (colourBlind)
            return {{222, 120, 0},  {0, 102, 178}, {0, 150, 110}, {240, 160, 30},
                    {90, 180, 240}, {0, 190, 140}, true};
        return {{208, 32, 40},   {28, 84, 214}, {20, 150, 64}, {255, 0, 0},
                {255, 255, 255}, {0, 255, 0},   false};
    }

    engine::Color3B of(Outcome outcome) const {
        switch (outcome) {
            case Outcome::Banker:
                return banker;
            case Outcome::Player:
                return player;
            case Outcome::Tie:
                break;
        }
        return tie;
    }
    engine::Color3B textOf(Outcome outcome) const {
        switch (outcome) {
            case Outcome::Banker:
                return bankerText;
            case Outcome::Player:
                return playerText;
            case Outcome::Tie:
                break;
        }
        return tieText;
    }
};
