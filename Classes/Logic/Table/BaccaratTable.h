// One table's game as plain data: the shoe, the two hands and every round dealt at this
// visit. `deal` plays a whole round at once from the shoe by the drawing rules and hands back
// its record; the table scene only animates that record and applies its coins to the profile
// at the two moments the player sees (stakes out at the deal, credit at the settlement).
//
//   BaccaratTable table(&book);                // a fresh verifiable shoe, committed
//   const BaccaratRound& round = table.deal(stakes);
//   ... animate round.cards ...
//   table.finishRound();                       // a low shoe is revealed and replaced here
//   table.close();                             // the player leaves: the shoe is revealed
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Logic/Cards/Hand.h"
#include "Logic/Cards/Shoe.h"
#include "Logic/Fairness/FairShoe.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Table/BaccaratRules.h"

class FairnessBook;

// One card of a round, in dealing order, with the hand it goes to.
struct DealtCard {
    CardObject card;
    Side hand = Side::Player;
};

// Everything a round decided, computed when it is dealt.
struct BaccaratRound {
    BaccaratRules::Stakes stakes{};           // by area
    TableRules rules = TableRules::Standard;  // what the round was dealt and is paid under
    // Player 1, Banker 1, Player 2, Banker 2, then the Player's third and the Banker's third
    // when drawn.
    std::vector<DealtCard> cards;
    int playerFirstTotal = 0;  // the two-card totals the third-card rules read
    int bankerFirstTotal = 0;
    bool playerDrew = false;
    bool bankerDrew = false;
    int playerPoints = 0;
    int bankerPoints = 0;
    Outcome winner = Outcome::Tie;
    bool natural = false;     // either hand had 8 or 9 on its first two cards
    bool playerPair = false;  // a hand's first two cards of the same rank
    bool bankerPair = false;
    bool shoeReshuffled = false;  // the shoe's one mid-shoe reshuffle came during this round
    int cardsLeft = 0;            // in the shoe once the round's cards are drawn
    // Where it sat in its shoe: the place of the round's first card, from 1, and the number
    // of the verifiable shoe (0 for a shoe laid by hand).
    uint64_t shoeNumber = 0;
    int firstCard = 0;
    BaccaratRules::Settlement settlement;

    int64_t totalStake() const;
    // What the bet areas' settlements read of the round.
    BaccaratRules::RoundFacts facts() const;
    // Index in `cards` of the Player's third card, or of the Banker's; -1 when not drawn.
    int playerThirdIndex() const { return playerDrew ? 4 : -1; }
    int bankerThirdIndex() const { return bankerDrew ? (playerDrew ? 5 : 4) : -1; }
};

class BaccaratTable {
  public:
    static constexpr int SHOE_DECKS = 8;

    // Opens with a fresh verifiable shoe of SHOE_DECKS decks from book, which numbers it,
    // records its reveal and must outlive the table. Without a book (tools, tests) the
    // table numbers its shoes itself and their reveals are kept nowhere.
    explicit BaccaratTable(FairnessBook* book = nullptr);
    explicit BaccaratTable(std::unique_ptr<Shoe> shoe);

    // Deals one whole round on these stakes, settled under `rules`. A shoe that could not
    // finish a round (a stacked one laid by a test or a support tool) is replaced first.
    const BaccaratRound& deal(const BaccaratRules::Stakes& stakes,
                              TableRules rules = TableRules::Standard);
    // Ends the round under way: a shoe left with fewer than six cards is replaced, so the
    // next round, and the cards-left figure shown between rounds, use the new one. True when
    // it was replaced.
    bool finishRound();
    // The player leaves the table: the shoe in play ends and is revealed, also when it has
    // dealt nothing. The table deals no more rounds after it.
    void close();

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
    Shoe& getShoe() const { return *shoe; }
    // The shoe in play when it is a verifiable one; null for a shoe laid with setShoe.
    FairShoe* getFairShoe() const { return fairShoe; }
    // Lays the caller's shoe (a test's stacked one); the shoe it replaces is revealed.
    void setShoe(std::unique_ptr<Shoe> newShoe);
    // Shoes made at this visit, the first one included.
    int getShoeCount() const { return shoeCount; }

    // The two moments' effect on the profile, computed from its state at that moment and
    // applied with PlayerProfile::applyProgression.
    static RoundProgression stakeProgression(const PlayerProfile& profile,
                                             const BaccaratRound& round);
    static RoundProgression settlementProgression(const PlayerProfile& profile,
                                                  const BaccaratRound& round);
    // The settlement's experience alone, and what the file keeps of the round until it is
    // settled (the level-up is decided when it is applied).
    static int settlementExperience(const PlayerProfile& profile, const BaccaratRound& round);
    static PendingRound pendingRound(const PlayerProfile& profile, const BaccaratRound& round);

  private:
    void newShoe();
    // Reveals the verifiable shoe in play, if any, saying how it ended (null: replaced by hand).
    void endShoe(const char* ended);
    void putShoe(std::unique_ptr<Shoe> newShoe);
    CardObject draw(BaccaratRound& round, Side hand);

    FairnessBook* book = nullptr;
    std::unique_ptr<Shoe> shoe;
    FairShoe* fairShoe = nullptr;  // the shoe above when it is a verifiable one
    Hand playerHand;
    Hand bankerHand;
    std::vector<BaccaratRound> rounds;
    int shoeFirstRound = 0;  // index in `rounds` of the first round of the shoe in play
    int shoeCount = 0;
    int cardsFromShoe = 0;  // drawn from the shoe in play
    bool roundInProgress = false;
    bool closed = false;
};
