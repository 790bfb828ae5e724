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

namespace {

// By Outcome.
constexpr std::array<const char*, 3> WINNER_NAMES{"player", "banker", "tie"};

}  // namespace

const char* RoundLedger::winnerName(Outcome winner) {
    return WINNER_NAMES[static_cast<std::size_t>(winner)];
}

bool RoundLedger::parseWinnerName(const std::string& text, Outcome& winner) {
    for (std::size_t i = 0; i < WINNER_NAMES.size(); ++i)
        if (text == WINNER_NAMES[i]) {
            winner = static_cast<Outcome>(i);
            return true;
        }
    return false;
}

std::string RoundLedger::formatLine(const RoundRecord& r) {
    std::ostringstream line;
    // A theme name is a single word; anything else is made one so the line stays parseable.
    std::string theme = r.theme.empty() ? "-" : r.theme;
    for (char& c : theme)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=') c = '_';
    line << "round=" << r.round << " theme=" << theme << " before=" << r.balanceBefore;
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS)
        line << ' ' << area.ledgerKey << '=' << r.stakes[static_cast<std::size_t>(area.id)];
    line << " deal_bonus=" << r.dealBonus << " player=" << joinCodes(r.playerCards)
         << " banker=" << joinCodes(r.bankerCards) << " winner=" << winnerName(r.winner)
         << " credit=" << r.credit << " after=" << r.balanceAfter << " level=" << r.levelAfter
         << " shoe=" << r.shoe << " commitment=" << (r.commitment.empty() ? "-" : r.commitment)
         << " rules=" << BaccaratRules::rulesName(r.rules);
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
