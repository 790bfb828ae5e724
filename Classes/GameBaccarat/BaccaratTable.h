// One table's game as plain data: the shoe, the two hands and every round dealt at this
// visit. `deal` plays a whole round at once from the shoe by the drawing rules and hands back
// its record; the table scene only animates that record and applies its coins to the profile
// at the two moments the player sees (stakes out at the deal, credit at the settlement).
//
//   BaccaratTable table;                       // a fresh eight-deck shoe, shuffled
//   const BaccaratRound& round = table.deal(stakes);
//   ... animate round.cards ...
//   table.finishRound();                       // a low shoe is replaced here
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Cards/BaccaratDeck.h"
#include "Cards/Hand.h"
#include "GameBaccarat/BaccaratRules.h"

class PlayerProfile;

// One card of a round, in dealing order, with the hand it goes to (BET_PLAYER or BET_BANKER).
struct DealtCard {
    CardObject card;
    BaccaratBetTypes::BaccaratBetType hand = BaccaratBetTypes::BET_PLAYER;
};

// Everything a round decided, computed when it is dealt.
struct BaccaratRound {
    BaccaratRules::Stakes stakes{};  // by area, in type order
    // Player 1, Banker 1, Player 2, Banker 2, then the Player's third and the Banker's third
    // when drawn.
    std::vector<DealtCard> cards;
    int playerFirstTotal = 0;  // the two-card totals the third-card rules read
    int bankerFirstTotal = 0;
    bool playerDrew = false;
    bool bankerDrew = false;
    int playerPoints = 0;
    int bankerPoints = 0;
    BaccaratBetTypes::BaccaratBetType winner = BaccaratBetTypes::BET_TIE;
    bool natural = false;     // either hand had 8 or 9 on its first two cards
    bool playerPair = false;  // a hand's first two cards of the same rank
    bool bankerPair = false;
    bool shoeReshuffled = false;  // the shoe's one mid-shoe reshuffle came during this round
    int cardsLeft = 0;            // in the shoe once the round's cards are drawn
    BaccaratRules::Settlement settlement;

    int64_t totalStake() const;
    // Index in `cards` of the Player's third card, or of the Banker's; -1 when not drawn.
    int playerThirdIndex() const { return playerDrew ? 4 : -1; }
    int bankerThirdIndex() const { return bankerDrew ? (playerDrew ? 5 : 4) : -1; }
};

// What one of the round's two moments does to the profile: the experience it adds and,
// when that reaches the next level, the level-up bonus that comes with it.
struct RoundProgression {
    int64_t coins = 0;  // signed: the deal's is minus the stakes (plus a bonus)
    int experience = 0;
    bool levelUp = false;
    int64_t bonus = 0;
};

class BaccaratTable {
  public:
    static constexpr int SHOE_DECKS = 8;

    // Opens with a fresh shoe of SHOE_DECKS decks, shuffled now from the game's random source.
    BaccaratTable();
    explicit BaccaratTable(std::unique_ptr<BaccaratDeck> shoe);

    // Deals one whole round on these stakes. A shoe that could not finish a round (a stacked
    // one laid by a test or a support tool) is replaced first.
    const BaccaratRound& deal(const BaccaratRules::Stakes& stakes);
    // Ends the round under way: a shoe left with fewer than six cards is replaced, so the
    // next round, and the cards-left figure shown between rounds, use the new one. True when
    // it was replaced.
    bool finishRound();

    bool isRoundInProgress() const { return roundInProgress; }
    // The round under way, or the last one dealt.
    const BaccaratRound& currentRound() const { return rounds.back(); }
    // Every round dealt at this visit, oldest first.
    const std::vector<BaccaratRound>& getRounds() const { return rounds; }
    // Rounds dealt from the shoe in play (they start again with every new shoe).
    const BaccaratRound* shoeRoundsBegin() const;
    int getShoeRoundCount() const { return static_cast<int>(rounds.size()) - shoeFirstRound; }

    const Hand& getPlayerHand() const { return playerHand; }
    const Hand& getBankerHand() const { return bankerHand; }
    BaccaratDeck& getShoe() const { return *shoe; }
    void setShoe(std::unique_ptr<BaccaratDeck> newShoe);
    // Shoes made at this visit, the first one included.
    int getShoeCount() const { return shoeCount; }

    // The two moments' effect on the profile, computed from its state at that moment and
    // applied with `apply`. The level-up test and bonus are the profile's own rules.
    static RoundProgression stakeProgression(const PlayerProfile& profile,
                                             const BaccaratRound& round);
    static RoundProgression settlementProgression(const PlayerProfile& profile,
                                                  const BaccaratRound& round);
    static void apply(PlayerProfile& profile, const RoundProgression& progression);

  private:
    void newShoe();
    CardObject draw(BaccaratRound& round, BaccaratBetTypes::BaccaratBetType hand);

    std::unique_ptr<BaccaratDeck> shoe;
    Hand playerHand;
    Hand bankerHand;
    std::vector<BaccaratRound> rounds;
    int shoeFirstRound = 0;  // index in `rounds` of the first round of the shoe in play
    int shoeCount = 0;
    bool roundInProgress = false;
};
