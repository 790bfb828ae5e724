/*
 * Turns a finished round into one line of key=value text and reads such a line back. Writing goes
 * through record, which numbers the entry and feeds the sink, to formatLine; reading goes through
 * parseLine, which just splits words, to parseRecord, which looks fields up by key. Both
 * directions share the winner names here and the area table of BaccaratRules, so a key or name
 * changed there changes for writer and reader alike, and lines already on disk keep the former
 * one.
 */
#include "Logic/Table/RoundLedger.h"

#include <charconv>
#include <map>
#include <sstream>
#include <utility>

namespace {

// The whole text has to be a number that fits T: "12" passes, while "", " 12", "12x" and an
// overflowing value fail. For "12x" out has already become 12 when false comes back, so it is not
// to be used then.
template <typename T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

// An empty hand becomes "-", which splitCards turns back into no cards.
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

// The entry is a copy, so the caller's record keeps its old round number; the sink and the
// returned line carry the new one.
std::string RoundLedger::record(RoundRecord entry) {
    entry.round = ++roundCount;
    if (sink) sink(entry);
    return formatLine(entry);
}

namespace {

// By Outcome.
constexpr std::array<const char*, 3> WINNER_NAMES{"player", "banker", "tie"};

}  // namespace

// The enum's value is the index, so the names must stay in the order of Outcome's values;
// parseWinnerName relies on the same match in reverse.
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
    // A space would start a new word in parseLine: "my city=2" is written as "my_city_2".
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
        // One bad word refuses the whole line. "theme=" passes with an empty value, and the first
        // '=' splits, so "a=b=c" gives "a" and "b=c".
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
    // These keys are dereferenced below without another check, so a key read that way has to be in
    // this list. The areas and the rules are looked up separately because a line may lack some of
    // them.
    for (const char* key : {"round", "theme", "before", "deal_bonus", "player", "banker", "winner",
                            "credit", "after", "level", "shoe", "commitment"})
        if (!value(key)) return std::nullopt;
    RoundRecord r;
    const bool numbers =
        number(*value("round"), r.round) && number(*value("before"), r.balanceBefore) &&
        number(*value("deal_bonus"), r.dealBonus) && number(*value("credit"), r.credit) &&
        number(*value("after"), r.balanceAfter) && number(*value("level"), r.levelAfter) &&
        number(*value("shoe"), r.shoe);
    if (!numbers) return std::nullopt;
    // The main areas' stakes are in every line; an older line has no pair stakes (0).
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS) {
        int64_t& stake = r.stakes[static_cast<std::size_t>(area.id)];
        const std::string* text = value(area.ledgerKey);
        if (!text) {
            if (area.id == BetAreas::BET_PLAYER || area.id == BetAreas::BET_BANKER ||
                area.id == BetAreas::BET_TIE)
                return std::nullopt;
            stake = 0;
        } else if (!number(*text, stake)) {
            return std::nullopt;
        }
    }
    r.theme = *value("theme");
    r.playerCards = RoundLedger::splitCards(*value("player"));
    r.bankerCards = RoundLedger::splitCards(*value("banker"));
    if (!parseWinnerName(*value("winner"), r.winner)) return std::nullopt;
    // Without this field r.rules keeps the Standard it was constructed with.
    if (const std::string* rules = value("rules")) {
        if (!BaccaratRules::parseRulesName(rules->c_str(), r.rules)) return std::nullopt;
    }
    r.commitment = *value("commitment") == "-" ? std::string() : *value("commitment");
    return r;
}

std::vector<std::string> RoundLedger::splitCards(const std::string& text) {
    std::vector<std::string> codes;
    if (text == "-") return codes;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // At the last code comma is npos, and the huge count makes substr run to the end: "7H,KD"
        // gives "7H", then "KD". An empty text gives one empty code, not an empty list.
        codes.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return codes;
        start = comma + 1;
    }
}
