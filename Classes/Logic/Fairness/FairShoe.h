// A shoe the player can check: its order is fixed by a secret server seed, committed to before
// the first card, and the player's client text, and the seed is revealed when the shoe ends.
#pragma once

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

// One line of the fairness file, for a shoe whose seed has been revealed:
// "shoe=17 commitment=<hex> server_seed=<hex> client=<client text> cards_dealt=<n>".
struct RevealedShoe {
    uint64_t shoe = 0;
    std::string commitment;
    std::string serverSeed;
    std::string client;
    int cardsDealt = 0;

    std::string line() const;
    // The line as written (a trailing line break or carriage return is allowed); anything
    // else gives nothing.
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
bool isValidClientSeed(std::string_view text);

class FairShoe : public Shoe {
  public:
    // A new shoe with a fresh server seed. A client seed that is not 16 lowercase hex digits
    // (a damaged profile) is replaced by a new one; getClientSeed() tells which was used.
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
    bool isRevealed() const { return revealed; }

  private:
    uint64_t shoeNumber;
    std::string clientSeed;
    ServerSeed seed;
    std::string commitment;
    std::unique_ptr<ChaChaStream> stream;
    std::unique_ptr<BaccaratDeck> deck;
    int cardsDealt = 0;
    bool revealed = false;
};
