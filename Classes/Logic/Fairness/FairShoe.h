// A shoe the player can check: its order is fixed by a secret server seed, committed to before
// the first card, and the player's client text, and the seed is revealed when the shoe ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Cards/Shoe.h"
#include "Logic/Fairness/ChaChaStream.h"
#include "Logic/Fairness/ServerSeed.h"

// How a shoe came to be revealed: the "ended=" field of its fairness line.
namespace ShoeEnd {
inline constexpr const char* LOW = "low";          // the shoe ran out
inline constexpr const char* LEFT = "left";        // the player left the table
inline constexpr const char* QUIT = "quit";        // the game ended orderly
inline constexpr const char* RESTART = "restart";  // revealed at the next start
}  // namespace ShoeEnd

// One line of the fairness file:
// "shoe=17 commitment=<hex> server_seed=<hex> client=<client text> cards_dealt=<n>", then any
// more "key=value" fields: "ended=<how>" and, for a shoe dealt from a fixed random source,
// "test_seed=<N>"; a reader skips fields it does not know. A shoe whose seed is lost has
// "server_seed=unrevealed", and may have "client=-" and "cards_dealt=unknown".
struct RevealedShoe {
    static constexpr const char* UNREVEALED = "unrevealed";
    static constexpr int UNKNOWN_CARDS = -1;

    uint64_t shoe = 0;
    std::string commitment;
    std::string serverSeed;  // 64 lowercase hex digits, or UNREVEALED
    std::string client;      // "-" when not known
    int cardsDealt = 0;      // UNKNOWN_CARDS when not known
    std::string ended;       // one of ShoeEnd, or empty
    std::optional<uint64_t> testSeed;

    bool isRevealed() const { return serverSeed != UNREVEALED; }
    std::string line() const;
    // Every form above (a trailing line break or carriage return is allowed); anything else
    // gives nothing.
    static std::optional<RevealedShoe> parse(std::string_view line);
};

// The decks of a shoe and the cards it holds.
inline constexpr int FAIR_SHOE_DECKS = 8;
inline constexpr int FAIR_SHOE_CARDS = FAIR_SHOE_DECKS * 52;

// The order a shoe with this seed and client text deals all its cards in, the reshuffle
// before the second half included.
std::vector<CardObject> dealingOrder(const ServerSeed& seed, std::string_view clientText);

// 16 lowercase hex digits from the game's random source.
std::string makeClientSeed();
// 1 to 32 characters from A-Z, a-z, 0-9, '_' and '-' (the game's own 16 hex digits are one
// such text): never a space, a colon or a line break, so a client text stays one field.
inline constexpr std::size_t CLIENT_SEED_MAX = 32;
bool isValidClientSeed(std::string_view text);
bool isClientSeedCharacter(char c);

class FairShoe : public Shoe {
  public:
    // A new shoe with a fresh server seed and a default client seed drawn after it, once the
    // commitment exists.
    explicit FairShoe(uint64_t shoeNumber);
    // The same with the caller's client seed. One that is not a valid client seed (a damaged
    // profile) is replaced by a new one, drawn after the server seed; getClientSeed() tells
    // which was used.
    FairShoe(uint64_t shoeNumber, std::string clientSeed);
    FairShoe(uint64_t shoeNumber, std::string clientSeed, ServerSeed seed);
    FairShoe(const FairShoe&) = delete;
    FairShoe& operator=(const FairShoe&) = delete;

    uint64_t getShoeNumber() const { return shoeNumber; }
    const std::string& getCommitment() const { return commitment; }
    const std::string& getClientSeed() const { return clientSeed; }
    // The client seed, ":" and the shoe number in decimal.
    std::string getClientText() const;

    // Allowed until the first card is drawn, since the order is fixed then; false (nothing
    // changed) afterwards, after the reveal, or for a text that is not a valid client seed.
    bool setClientSeed(std::string seed);

    // True while a whole round can be dealt and the seed is still secret.
    bool CanPlay() const override;
    // The first draw shuffles the shoe from the key of that moment. After the reveal the shoe
    // deals nothing more and gives CardObject::NO_CARD.
    CardObject DrawCard() override;
    bool hasStarted() const { return deck != nullptr; }
    int getCardsDealt() const { return cardsDealt; }
    int getCardsLeft() const;
    int getCardsCount() const override { return getCardsLeft(); }
    bool isReshuffled() const override { return deck && deck->isReshuffled(); }
    int getDecksNumber() const override { return FAIR_SHOE_DECKS; }
    // Before the first card the order is still open, but what the shoe holds is not.
    PointCounts getPointCounts() const override;
    RankCounts getRankCounts() const override;

    // Ends the shoe and gives its record, seed included. Later calls give the same record.
    RevealedShoe reveal();
    // The record the reveal would give now, seed included, while the shoe goes on: only for
    // the profile's enciphered entry that outlives a process ended without a reveal.
    RevealedShoe keptRecord() const;
    bool isRevealed() const { return revealed; }

  private:
    // In this order: the server seed and its commitment exist before a default client seed
    // is drawn.
    uint64_t shoeNumber;
    ServerSeed seed;
    std::string commitment;
    std::string clientSeed;
    std::unique_ptr<ChaChaStream> stream;
    std::unique_ptr<BaccaratDeck> deck;
    int cardsDealt = 0;
    bool revealed = false;
};
