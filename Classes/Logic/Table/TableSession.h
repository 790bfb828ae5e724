// What a round at the table does to the player, without any view: the stakes charged and the
// round kept in the file at the deal, the credit at the settlement (each with its level-up)
// and the player's totals, the ledger line, the round counter behind the interstitial and the
// rate prompt, and the saves. Each moment hands back what the table scene has to show.
//
//   TableSession session(profile, ledger, hooks);
//   const TableSession::DealEffects dealt = session.deal(table, stakes, rules, "city1");
//   ... animate table.currentRound() ...
//   const TableSession::SettlementEffects settled = session.settle(table);
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Table/BaccaratRules.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Table/RoundLedger.h"

class TableSession {
  public:
    static constexpr int ROUNDS_PER_INTERSTITIAL = 8;
    static constexpr int RATE_PROMPT_ROUND = 5;
    static constexpr int RATE_GAME_INDEX = 3;  // this game's rate-prompt flag in the profile

    struct Hooks {
        // The round counter behind the interstitial, shared by every table of the run.
        std::function<int32_t()> roundsCounted;
        std::function<void(int32_t)> setRoundsCounted;
        // Writes the profile to its file; every movement of coins reaches it at once.
        std::function<void()> save;
        // Just before a level-up reaches the profile, so a view can still read the level
        // being left.
        std::function<void()> beforeLevelUp;
        // Keeps a settled round's ledger line (rounds.txt), before the save that forgets the
        // round in play.
        std::function<void(const std::string& line)> keepRound;
        // The time now in seconds since 1970, the day the player's totals count from.
        std::function<uint32_t()> now;
    };

    struct LevelUp {
        bool reached = false;
        int64_t bonus = 0;
    };

    struct DealEffects {
        LevelUp levelUp;
    };

    struct SettlementEffects {
        LevelUp levelUp;
        int64_t credit = 0;  // what came back, a level-up bonus included
        bool showInterstitial = false;
        bool askForRating = false;
        bool shoeRevealed = false;  // the shoe ran low and was revealed and replaced
    };

    TableSession(PlayerProfile& profile, RoundLedger& ledger, Hooks hooks);

    // Deals the round on the table and charges its stakes (with any level-up their
    // experience brings); the file keeps the round's credit until it is settled, so a game
    // ended in between neither refunds nor loses it. The caller has checked the balance.
    DealEffects deal(BaccaratTable& table, const BaccaratRules::Stakes& stakes, TableRules rules,
                     const std::string& theme);
    // Settles the round under way: the credit, the player's totals, the ledger line, the
    // counters and the save.
    SettlementEffects settle(BaccaratTable& table);

    // What the ledger will say about the round under way.
    const RoundRecord& getRecord() const { return record; }

  private:
    LevelUp apply(const RoundProgression& progression);
    void save();

    PlayerProfile& profile;
    RoundLedger& ledger;
    Hooks hooks;
    RoundRecord record;
};
