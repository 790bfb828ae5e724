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
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Cuts "name=value" off the front of rest, up to the next space or the end.
bool takeField(std::string_view& rest, std::string_view name, std::string_view& value) {
    if (rest.substr(0, name.size()) != name || rest.substr(name.size(), 1) != "=") return false;
    rest.remove_prefix(name.size() + 1);
    const size_t space = rest.find(' ');
    value = rest.substr(0, space);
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
    return "shoe=" + std::to_string(shoe) + " commitment=" + commitment +
           " server_seed=" + serverSeed + " client=" + client +
           " cards_dealt=" + std::to_string(cardsDealt);
}

std::optional<RevealedShoe> RevealedShoe::parse(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    RevealedShoe record;
    std::string_view shoe, commitment, seed, client, dealt;
    const bool fields = takeField(line, "shoe", shoe) &&
                        takeField(line, "commitment", commitment) &&
                        takeField(line, "server_seed", seed) && takeField(line, "client", client) &&
                        takeField(line, "cards_dealt", dealt) && line.empty();
    if (!fields || !parseDecimal(shoe, record.shoe) || !parseDecimal(dealt, record.cardsDealt))
        return std::nullopt;
    if (record.cardsDealt < 0 || record.cardsDealt > FAIR_SHOE_CARDS) return std::nullopt;
    if (commitment.size() != 64 || !fairness::isLowerHex(commitment)) return std::nullopt;
    if (seed.size() != 64 || !fairness::isLowerHex(seed)) return std::nullopt;
    if (!isClientText(client)) return std::nullopt;
    record.commitment = commitment;
    record.serverSeed = seed;
    record.client = client;
    return record;
}

std::vector<CardObject> dealingOrder(const ServerSeed& seed, std::string_view clientText) {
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
    for (int i = 0; i < 16; ++i) seed += digits[baccarat::arc4random_uniform(16)];
    return seed;
}

bool isValidClientSeed(std::string_view text) {
    return text.size() == 16 && fairness::isLowerHex(text);
}

FairShoe::FairShoe(uint64_t number, std::string client)
    : FairShoe(number, std::move(client), ServerSeed::generate()) {}

FairShoe::FairShoe(uint64_t number, std::string client, ServerSeed serverSeed)
    : shoeNumber(number),
      clientSeed(isValidClientSeed(client) ? std::move(client) : makeClientSeed()),
      seed(serverSeed),
      commitment(seed.commitment()) {}

std::string FairShoe::getClientText() const {
    return clientSeed + ":" + std::to_string(shoeNumber);
}

bool FairShoe::setClientSeed(std::string newSeed) {
    if (hasStarted() || revealed || !isValidClientSeed(newSeed)) return false;
    clientSeed = std::move(newSeed);
    return true;
}

bool FairShoe::CanPlay() const {
    return !revealed && (!deck || deck->CanPlay());
}

CardObject FairShoe::DrawCard() {
    if (revealed) return CardObject::NO_CARD;
    if (!deck) {
        stream = seed.streamFor(getClientText());
        deck = makeDeck(*stream);
    }
    const int before = deck->getCardsCount();
    const CardObject card = deck->DrawCard();
    if (deck->getCardsCount() < before) ++cardsDealt;
    return card;
}

PointCounts FairShoe::getPointCounts() const {
    return pointCountsOf(getRankCounts());
}

RankCounts FairShoe::getRankCounts() const {
    if (deck) return deck->getRankCounts();
    RankCounts fresh{};
    fresh.fill(FAIR_SHOE_DECKS * 4);  // every rank in four suits of each deck
    return fresh;
}

int FairShoe::getCardsLeft() const {
    return FAIR_SHOE_CARDS - cardsDealt;
}

RevealedShoe FairShoe::reveal() {
    revealed = true;
    return {shoeNumber, commitment, seed.revealedHex(), getClientText(), cardsDealt};
}
