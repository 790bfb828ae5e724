/*
 * Deals a shoe whose order is worked out from its server seed and client text, and turns its
 * record into a line of text and back. The deck is not built until the first DrawCard, so the
 * client seed can still change up to that moment. reveal() stops the dealing for good, while
 * keptRecord() reads the same fields and leaves the shoe running. dealingOrder() builds its stream
 * and deck the same way as DrawCard, so it must change together with it.
 */
#include "Logic/Fairness/FairShoe.h"

#include <charconv>
#include <utility>

#include "Logic/Fairness/Sodium.h"
#include "Logic/Support/Random.h"

namespace {

// The deck asks its bounded draws of the stream, which must outlive it.
std::unique_ptr<BaccaratDeck> makeDeck(ChaChaStream& stream) {
    return std::make_unique<BaccaratDeck>(
        FAIR_SHOE_DECKS, [&stream](uint32_t bound) { return stream.uniform(bound); });
}

template <typename T>
bool parseDecimal(std::string_view text, T& value) {
    // Leading zeros are refused: "0" and "17" parse, "017" does not.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so "12x" would pass as 12
    // without the check on stop. A number too large for T comes back as an error.
    return error == std::errc() && stop == end;
}

// Cuts "name=value" off the front of rest, up to the next space or the end.
bool takeField(std::string_view& rest, std::string_view name, std::string_view& value) {
    // The name is compared first because substr throws when its start lies past the end; a rest
    // shorter than the name has already failed by then.
    if (rest.substr(0, name.size()) != name || rest.substr(name.size(), 1) != "=") return false;
    rest.remove_prefix(name.size() + 1);
    const size_t space = rest.find(' ');
    value = rest.substr(0, space);
    // The space goes too, so the next call starts on a name: "shoe=17 commitment=..." gives "17"
    // and leaves "commitment=...".
    rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    return !value.empty();
}

bool isClientText(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return false;
    return !text.empty();
}

}  // namespace

std::string RevealedShoe::line() const {
    // parse() takes these five fields in exactly this order, so the two must change together.
    std::string text =
        "shoe=" + std::to_string(shoe) + " commitment=" + commitment +
        " server_seed=" + serverSeed + " client=" + client + " cards_dealt=" +
        (cardsDealt == UNKNOWN_CARDS ? std::string("unknown") : std::to_string(cardsDealt));
    if (!ended.empty()) text += " ended=" + ended;
    if (testSeed) text += " test_seed=" + std::to_string(*testSeed);
    return text;
}

std::optional<RevealedShoe> RevealedShoe::parse(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    RevealedShoe record;
    // These are views into the caller's line; nothing is copied into the record's strings until
    // every check has passed.
    std::string_view shoe, commitment, seed, client, dealt;
    const bool fields = takeField(line, "shoe", shoe) &&
                        takeField(line, "commitment", commitment) &&
                        takeField(line, "server_seed", seed) && takeField(line, "client", client) &&
                        takeField(line, "cards_dealt", dealt);
    if (!fields || !parseDecimal(shoe, record.shoe)) return std::nullopt;
    if (commitment.size() != 64 || !fairness::isLowerHex(commitment)) return std::nullopt;
    const bool unrevealed = seed == UNREVEALED;
    if (!unrevealed && (seed.size() != 64 || !fairness::isLowerHex(seed))) return std::nullopt;
    if (!isClientText(client)) return std::nullopt;
    // An unknown count is accepted only beside a lost seed. With a revealed seed, "unknown" falls
    // through to parseDecimal and fails the line.
    if (unrevealed && dealt == "unknown") {
        record.cardsDealt = UNKNOWN_CARDS;
    } else if (!parseDecimal(dealt, record.cardsDealt) || record.cardsDealt < 0 ||
               record.cardsDealt > FAIR_SHOE_CARDS) {
        return std::nullopt;
    }
    // More fields, each "key=value"; the ones this game does not know are skipped.
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
        const std::size_t eq = word.find('=');
        // A word without '=', or with nothing on either side of it, fails the whole line. Two
        // spaces in a row do so as well, since they give an empty word.
        if (eq == std::string_view::npos || eq == 0 || eq + 1 == word.size()) return std::nullopt;
        const std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "ended") {
            // An unfamiliar ending leaves the field empty but does not reject the line.
            for (const char* how : {ShoeEnd::LOW, ShoeEnd::LEFT, ShoeEnd::QUIT, ShoeEnd::RESTART})
                if (value == how) record.ended = how;
        } else if (key == "test_seed") {
            uint64_t number = 0;
            if (parseDecimal(value, number)) record.testSeed = number;
        }
    }
    record.commitment = commitment;
    record.serverSeed = seed;
    record.client = client;
    return record;
}

std::vector<CardObject> dealingOrder(const ServerSeed& seed, std::string_view clientText) {
    // The deck's draws refer to the stream, so the stream is declared first and destroyed last.
    const std::unique_ptr<ChaChaStream> stream = seed.streamFor(clientText);
    const std::unique_ptr<BaccaratDeck> deck = makeDeck(*stream);
    std::vector<CardObject> order;
    order.reserve(FAIR_SHOE_CARDS);
    while (deck->getCardsCount() > 0) order.push_back(deck->DrawCard());
    return order;
}

std::string makeClientSeed() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string seed;
    // Each draw gives an index 0..15, one hex digit or 4 bits, so the sixteen make 64 bits.
    for (int i = 0; i < 16; ++i) seed += digits[baccarat::arc4random_uniform(16)];
    return seed;
}

bool isClientSeedCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool isValidClientSeed(std::string_view text) {
    if (text.empty() || text.size() > CLIENT_SEED_MAX) return false;
    for (char c : text)
        if (!isClientSeedCharacter(c)) return false;
    return true;
}

FairShoe::FairShoe(uint64_t number) : FairShoe(number, std::string(), ServerSeed::generate()) {}

FairShoe::FairShoe(uint64_t number, std::string client)
    : FairShoe(number, std::move(client), ServerSeed::generate()) {}

// Members are set in the order the class declares them, so makeClientSeed() cannot run before the
// commitment exists. The condition is evaluated before the move, so client is still whole when it
// is checked.
FairShoe::FairShoe(uint64_t number, std::string client, ServerSeed serverSeed)
    : shoeNumber(number),
      seed(serverSeed),
      commitment(seed.commitment()),
      clientSeed(isValidClientSeed(client) ? std::move(client) : makeClientSeed()) {}

std::string FairShoe::getClientText() const {
    // A valid client seed has no colon, so the text splits in one way only: "abc" for shoe 17
    // gives "abc:17".
    return clientSeed + ":" + std::to_string(shoeNumber);
}

bool FairShoe::setClientSeed(std::string newSeed) {
    if (hasStarted() || revealed || !isValidClientSeed(newSeed)) return false;
    clientSeed = std::move(newSeed);
    return true;
}

bool FairShoe::CanPlay() const {
    // No deck yet means no card has been dealt, so a full shoe is waiting.
    return !revealed && (!deck || deck->CanPlay());
}

CardObject FairShoe::DrawCard() {
    if (revealed) return CardObject::NO_CARD;
    if (!deck) {
        // The client text is read here for the order, which is why setClientSeed refuses once deck
        // is set.
        stream = seed.streamFor(getClientText());
        deck = makeDeck(*stream);
    }
    const int before = deck->getCardsCount();
    const CardObject card = deck->DrawCard();
    // Counted only when the deck really shrank, so a draw that takes no card leaves cardsDealt
    // alone.
    if (deck->getCardsCount() < before) ++cardsDealt;
    return card;
}

PointCounts FairShoe::getPointCounts() const {
    return pointCountsOf(getRankCounts());
}

RankCounts FairShoe::getRankCounts() const {
    if (deck) return deck->getRankCounts();
    RankCounts fresh{};
    // That is 8 * 4 = 32 cards for each of 13 ranks, 416 in all.
    fresh.fill(FAIR_SHOE_DECKS * 4);  // every rank in four suits of each deck
    return fresh;
}

int FairShoe::getCardsLeft() const {
    return FAIR_SHOE_CARDS - cardsDealt;
}

RevealedShoe FairShoe::reveal() {
    // With this set, DrawCard and setClientSeed change nothing more, which keeps later records the
    // same.
    revealed = true;
    return keptRecord();
}

RevealedShoe FairShoe::keptRecord() const {
    RevealedShoe record;
    record.shoe = shoeNumber;
    record.commitment = commitment;
    record.serverSeed = seed.revealedHex();
    record.client = getClientText();
    record.cardsDealt = cardsDealt;
    return record;
}
