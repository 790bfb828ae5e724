// The catalogue ids of the felt's words: each bet area's name and pays under each rules, and
// the rule line. The English of each is the area's or the rules' own text in BaccaratRules.
#pragma once

#include <string>
#include <string_view>

#include "Logic/Table/BaccaratRules.h"

namespace TableTexts {

// "stake_banker_pair" gives "banker_pair".
inline std::string areaKey(const BaccaratRules::BetAreaRow& row) {
    std::string_view key = row.ledgerKey;
    constexpr std::string_view STAKE = "stake_";
    if (key.substr(0, STAKE.size()) == STAKE) key.remove_prefix(STAKE.size());
    return std::string(key);
}

// "table.area.player": the felt's name of the area ("PLAYER", "P PAIR").
inline std::string areaNameId(const BaccaratRules::BetAreaRow& row) {
    return "table.area." + areaKey(row);
}

// "table.pays.banker.no_commission": what the area pays under `rules` ("PAYS 1:1").
inline std::string paysId(const BaccaratRules::BetAreaRow& row, TableRules rules) {
    return "table.pays." + areaKey(row) + "." + BaccaratRules::rulesName(rules);
}

// "table.rules_line.standard": the felt's rule line under `rules`.
inline std::string rulesLineId(TableRules rules) {
    return std::string("table.rules_line.") + BaccaratRules::rulesName(rules);
}

}  // namespace TableTexts
