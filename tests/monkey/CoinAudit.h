// The monkey's book of every coin the player owns. It starts from the balance at launch and
// adds each movement it can attribute to a cause the game reports: a deal seen at the table,
// a ledger line, a chest reward on screen, a purchase or video the host delivered (the host
// callbacks' typed records). After every step the real balance must equal the book, and the
// saved file must hold what the player owns in memory (every movement of coins is saved at
// once); anything else is a finding.
//
//   CoinAudit audit;
//   audit.start(profile.getCoins());
//   audit.onDelivery(record);           // purchases and videos
//   audit.onRound(record);              // the table's ledger
//   audit.check(profile.getCoins(), "after the deal");
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Host/HostCallbacks.h"
#include "Logic/Profile/ProfileEntries.h"
#include "Logic/Table/RoundLedger.h"

struct CoinMovements {
    int64_t stakes = 0;         // taken at deals
    int64_t dealBonuses = 0;    // level-up bonuses credited at deals
    int64_t credits = 0;        // paid back at settlements (their bonuses included)
    int64_t settleBonuses = 0;  // the level-up part of those credits
    int64_t chestRewards = 0;
    int64_t purchases = 0;
    int64_t videos = 0;
    int deals = 0;
    int rounds = 0;
    int noCommissionRounds = 0;  // rounds whose line says rules=no_commission
    int pairRounds = 0;          // rounds with a stake on a pair
    int chestsOpened = 0;
    int purchasesCompleted = 0;  // completions the host delivered, known products or not
    int videosRewarded = 0;
};

// What the table looked like around the touch that started a round.
struct DealObservation {
    int64_t balanceBefore = 0;
    int64_t balanceAfter = 0;
    int64_t stakes = 0;  // sum of the stacks lying on the areas
    uint32_t levelBefore = 0;
    uint32_t levelAfter = 0;
};

class CoinAudit {
  public:
    // Coins a completed store product credits; 0 for an id outside the store.
    static int64_t coinsForProduct(const std::string& productId);
    // What the settlement of the round in a ledger line pays back, from its cards, its five
    // stakes and its rules, all read by key (a missing pair stake is 0, missing rules are
    // standard); the rules of every area are written here again, apart from the game's.
    // nullopt when the line cannot be read.
    static std::optional<int64_t> payout(const std::string& ledgerLine);
    // Checks the cards of a ledger line against the drawing rules and its winner; empty
    // when they agree, else what is wrong.
    static std::string checkCoup(const RoundRecord& record);

    void start(int64_t balance, int64_t leaderboardScore = 0);

    // One answer of the host as the game reported it: purchase completions and video
    // rewards are credited, a completion at the store's own price for its product.
    void onDelivery(const HostCallbacks::DeliveryRecord& record);
    // A video reward must credit what the host was told to pay.
    void expectVideoReward(int64_t coins) { videoReward = coins; }
    void onDeal(const DealObservation& deal);
    void onRound(const RoundRecord& record);
    void onChestReward(int64_t coins, uint32_t level);
    // The table went away with a round under way: its stakes never come back. Returns them.
    int64_t onRoundAbandoned();

    // Compares the real balance with the book; false (and a finding) when they differ or
    // the balance is negative. After a finding the book follows the real balance, so one
    // fault is reported once.
    bool check(int64_t balance, const std::string& when);
    // Compares what the player owns (coins, level, experience, leaderboard score, the bonus
    // time) in the saved file with memory; false (and one finding per kind of difference in
    // a row) when they differ. `saved` is empty when there is no file yet, which is only
    // right while nothing has moved since the start.
    bool checkSaved(const ProfileEntries& saved, const ProfileEntries& live,
                    const std::string& when);
    // The keys checkSaved compares.
    static const std::vector<std::string>& ownedKeys();

    int64_t expected() const { return book; }
    // The leaderboard score the credits so far must have given: a tenth of every addition.
    int64_t expectedLeaderboard() const { return board; }
    bool roundUnderWay() const { return pendingDeal.has_value(); }
    const CoinMovements& movements() const { return moved; }
    long checks() const { return checkCount; }
    // The first findings in full (later ones are only counted).
    const std::vector<std::string>& findings() const { return found; }
    long findingCount() const { return findingTotal; }
    void addFinding(const std::string& text);

  private:
    void credit(int64_t coins) {
        if (coins > 0) board += coins / 10;
    }

    int64_t book = 0;
    int64_t startBalance = 0;
    int64_t board = 0;
    std::optional<DealObservation> pendingDeal;
    int64_t pendingDealBonus = 0;
    std::optional<int64_t> videoReward;
    CoinMovements moved;
    long checkCount = 0;
    std::vector<std::string> found;
    long findingTotal = 0;
    std::string lastSavedDifference;  // reported once until it changes
};
