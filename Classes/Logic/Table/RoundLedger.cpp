#include "Logic/Table/RoundLedger.h"

#include <charconv>
#include <map>
#include <sstream>
#include <utility>

namespace {

template <typename T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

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

std::string RoundLedger::record(RoundRecord entry) {
    entry.round = ++roundCount;
    if (sink) sink(entry);
    return formatLine(entry);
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

std::optional<RoundRecord> RoundLedger::parseRecord(const std::string& line) {
    const auto fields = parseLine(line);
    if (!fields) return std::nullopt;
    std::map<std::string, std::string> byKey(fields->begin(), fields->end());
    const auto value = [&](const char* key) -> const std::string* {
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : &found->second;
    };
    for (const char* key :
         {"round", "theme", "before", "stake_player", "stake_banker", "stake_tie", "deal_bonus",
          "player", "banker", "winner", "credit", "after", "level", "shoe", "commitment"})
        if (!value(key)) return std::nullopt;
    RoundRecord r;
    const bool numbers =
        number(*value("round"), r.round) && number(*value("before"), r.balanceBefore) &&
        number(*value("stake_player"), r.stakes[0]) &&
        number(*value("stake_banker"), r.stakes[1]) && number(*value("stake_tie"), r.stakes[2]) &&
        number(*value("deal_bonus"), r.dealBonus) && number(*value("credit"), r.credit) &&
        number(*value("after"), r.balanceAfter) && number(*value("level"), r.levelAfter) &&
        number(*value("shoe"), r.shoe);
    if (!numbers) return std::nullopt;
    r.theme = *value("theme");
    r.playerCards = RoundLedger::splitCards(*value("player"));
    r.bankerCards = RoundLedger::splitCards(*value("banker"));
    const std::string& winner = *value("winner");
    if (winner == "player")
        r.winner = BaccaratBetTypes::BET_PLAYER;
    else if (winner == "banker")
        r.winner = BaccaratBetTypes::BET_BANKER;
    else if (winner == "tie")
        r.winner = BaccaratBetTypes::BET_TIE;
    else
        return std::nullopt;
    r.commitment = *value("commitment") == "-" ? std::string() : *value("commitment");
    return r;
}

std::vector<std::string> RoundLedger::splitCards(const std::string& text) {
    std::vector<std::string> codes;
    if (text == "-") return codes;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        codes.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return codes;
        start = comma + 1;
    }
}
