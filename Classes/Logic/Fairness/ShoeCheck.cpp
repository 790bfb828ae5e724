/*
 * Gathers the cards of the ledger lines that carry a seed's commitment, lays them end to end in
 * dealing order, and compares them with the order recomputed from the seed and the client text.
 * Position alone ties a card to its place, so the lines must come in the order the rounds were
 * dealt, from the shoe's first round on. A failure is held as a kind and a number, and becomes
 * text on request.
 */
#include "Logic/Fairness/ShoeCheck.h"

#include <map>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Table/RoundLedger.h"

namespace {

std::optional<std::map<std::string, std::string>> fieldsOf(const std::string& line) {
    const auto fields = RoundLedger::parseLine(line);
    if (!fields) return std::nullopt;
    return std::map<std::string, std::string>(fields->begin(), fields->end());
}

}  // namespace

std::string ShoeCheck::line() const {
    std::string text =
        "rounds=" + std::to_string(rounds) + " cards=" + std::to_string(cards) + " match=";
    if (match) return text + "yes";
    text += "no";
    // A mismatch of 0 with match=no means that no card was compared, so there are no two codes to
    // show.
    if (firstMismatch > 0)
        text += " first_mismatch=" + std::to_string(firstMismatch) + " expected=" + expected +
                " dealt=" + dealt;
    return text;
}

std::optional<std::vector<std::string>> roundDealingOrder(const std::string& ledgerLine) {
    const auto fields = fieldsOf(ledgerLine);
    if (!fields || !fields->count("player") || !fields->count("banker")) return std::nullopt;
    const std::vector<std::string> player = RoundLedger::splitCards(fields->at("player"));
    const std::vector<std::string> banker = RoundLedger::splitCards(fields->at("banker"));
    if (player.size() < 2 || player.size() > 3 || banker.size() < 2 || banker.size() > 3)
        return std::nullopt;
    // With a three-card Player and a two-card Banker the result is P1 B1 P2 B2 P3. The size check
    // above makes these four indexes valid.
    std::vector<std::string> order = {player[0], banker[0], player[1], banker[1]};
    if (player.size() == 3) order.push_back(player[2]);
    if (banker.size() == 3) order.push_back(banker[2]);
    return order;
}

std::optional<ShoeCheck> checkShoeRounds(const std::vector<std::string>& ledgerLines,
                                         const ServerSeed& seed, std::string_view clientText,
                                         ShoeCheckFault& fault) {
    const std::string commitment = seed.commitment();
    ShoeCheck check;
    std::vector<std::string> dealt;
    int lineNumber = 0;
    for (const std::string& line : ledgerLines) {
        // Counted before any skip, so a reported number is the line's place in the whole input,
        // not among the lines of this shoe.
        ++lineNumber;
        const auto fields = fieldsOf(line);
        if (!fields) continue;
        const auto named = fields->find("commitment");
        // Lines of other shoes are passed over, so a ledger covering many shoes can be given
        // whole.
        if (named == fields->end() || named->second != commitment) continue;
        const auto cards = roundDealingOrder(line);
        // Skipping such a line would move the later cards forward and report a false mismatch, so
        // the check ends here.
        if (!cards) {
            fault = {ShoeCheckFault::Kind::UnreadableLine, lineNumber};
            return std::nullopt;
        }
        ++check.rounds;
        dealt.insert(dealt.end(), cards->begin(), cards->end());
    }
    // Must come before the comparison, which uses a card's position as an index into the shoe's
    // order.
    if (dealt.size() > static_cast<std::size_t>(FAIR_SHOE_CARDS)) {
        fault = {ShoeCheckFault::Kind::TooManyCards, static_cast<int>(dealt.size())};
        return std::nullopt;
    }
    check.cards = static_cast<int>(dealt.size());
    // Without cards the result keeps match=false, so a shoe that no line names does not count as
    // confirmed.
    if (dealt.empty()) return check;
    const std::vector<CardObject> order = dealingOrder(seed, clientText);
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        const std::string code = order[i].getCardCode();
        if (code != dealt[i]) {
            // Index 0 is reported as 1, because 0 stands for no mismatch.
            check.firstMismatch = static_cast<int>(i) + 1;
            check.expected = code;
            check.dealt = dealt[i];
            return check;
        }
    }
    check.match = true;
    return check;
}

bool clientTextFitsShoe(std::string_view clientText, uint64_t shoe) {
    // Splits at the last colon: "abc:12" gives "abc" and "12". The number is compared as text, so
    // "abc:012" does not fit shoe 12.
    const std::size_t colon = clientText.rfind(':');
    if (colon == std::string_view::npos) return false;
    return isValidClientSeed(clientText.substr(0, colon)) &&
           clientText.substr(colon + 1) == std::to_string(shoe);
}

std::string ShoeCheckFault::text() const {
    if (kind == Kind::UnreadableLine)
        return "line " + std::to_string(number) + " names the shoe but its cards are unreadable";
    return std::to_string(number) + " cards name this shoe, more than its " +
           std::to_string(FAIR_SHOE_CARDS);
}

// Wraps the overload above for callers that want text; error is left untouched when the check
// succeeds.
std::optional<ShoeCheck> checkShoeRounds(const std::vector<std::string>& ledgerLines,
                                         const ServerSeed& seed, std::string_view clientText,
                                         std::string& error) {
    ShoeCheckFault fault;
    std::optional<ShoeCheck> check = checkShoeRounds(ledgerLines, seed, clientText, fault);
    if (!check) error = fault.text();
    return check;
}
