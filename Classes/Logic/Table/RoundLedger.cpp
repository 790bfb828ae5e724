#include "Logic/Table/RoundLedger.h"

#include <sstream>
#include <utility>

namespace {

std::string joinCodes(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) {
        if (!text.empty()) text += ',';
        text += code;
    }
    return text.empty() ? "-" : text;
}

}  // namespace

void RoundLedger::setSink(Sink value) {
    sink = std::move(value);
}

void RoundLedger::record(RoundRecord entry) {
    entry.round = ++roundCount;
    if (sink) sink(entry);
}

const char* RoundLedger::winnerName(BaccaratBetTypes::BaccaratBetType winner) {
    switch (winner) {
        case BaccaratBetTypes::BET_PLAYER:
            return "player";
        case BaccaratBetTypes::BET_BANKER:
            return "banker";
        case BaccaratBetTypes::BET_TIE:
            return "tie";
    }
    return "tie";
}

std::string RoundLedger::formatLine(const RoundRecord& r) {
    std::ostringstream line;
    // A theme name is a single word; anything else is made one so the line stays parseable.
    std::string theme = r.theme.empty() ? "-" : r.theme;
    for (char& c : theme)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=') c = '_';
    line << "round=" << r.round << " theme=" << theme << " before=" << r.balanceBefore
         << " stake_player=" << r.stakes[0] << " stake_banker=" << r.stakes[1]
         << " stake_tie=" << r.stakes[2] << " deal_bonus=" << r.dealBonus
         << " player=" << joinCodes(r.playerCards) << " banker=" << joinCodes(r.bankerCards)
         << " winner=" << winnerName(r.winner) << " credit=" << r.credit
         << " after=" << r.balanceAfter << " level=" << r.levelAfter << " shoe=" << r.shoe
         << " commitment=" << (r.commitment.empty() ? "-" : r.commitment);
    return line.str();
}

std::optional<std::vector<std::pair<std::string, std::string>>> RoundLedger::parseLine(
    const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return fields;
}
