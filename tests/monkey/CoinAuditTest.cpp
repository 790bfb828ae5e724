// The monkey's book of coins on its own: what it credits from the host's delivery records,
// deals, ledger lines and chests, and that every coin it cannot attribute becomes a finding.
#include <gtest/gtest.h>

#include "CoinAudit.h"
#include "Host/HostConstants.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"

namespace {

// Drives a fresh CoinAudit by hand with deliveries, deals, settlements, chests and saved profiles,
// then compares its expected balance, leaderboard score and findings with figures worked out in
// each case. A session opens with start(), which sets the balance that later events move. A round
// takes two steps: the deal removes the stakes, and the ledger record brings the credit. Helpers
// build a settled record and play both steps, so a case states only cards, stakes, winner and
// credit. The closing test covers the engine's live object count instead.
RoundRecord round(BaccaratRules::Stakes stakes, std::vector<std::string> player,
                  std::vector<std::string> banker, Outcome winner, int64_t before, int64_t credit) {
    RoundRecord r;
    r.round = 1;
    r.theme = "city1";
    r.balanceBefore = before;
    r.stakes = stakes;
    r.playerCards = std::move(player);
    r.bankerCards = std::move(banker);
    r.winner = winner;
    r.credit = credit;
    // Derived, so the record's balances agree with its credit even when that credit is wrong: a
    // payout of 1999 on a 1000 stake gives 1000999. A bad case is then wrong in its cards, winner
    // or credit, not in its sums.
    r.balanceAfter = before - r.totalStake() + credit;
    r.levelAfter = 1;
    return r;
}

// Deals the record's stakes from its balance at level 1 and settles it.
void playRound(CoinAudit& audit, const RoundRecord& r) {
    DealObservation deal;
    deal.balanceBefore = r.balanceBefore;
    deal.balanceAfter = r.balanceBefore - r.totalStake();
    deal.stakes = r.totalStake();
    // An unchanged level means no level-up bonus is due, so the balance must fall by exactly the
    // stakes.
    deal.levelBefore = deal.levelAfter = 1;
    audit.onDeal(deal);
    // Checked between deal and settlement, so a stake booked wrongly shows up here and can't be
    // hidden by the credit that follows.
    audit.check(deal.balanceAfter, "the deal");
    audit.onRound(r);
}

TEST(CoinAudit, HostCreditsComeFromTheDeliveryRecords) {
    using Kind = HostCallbacks::DeliveryRecord::Kind;
    struct Case {
        HostCallbacks::DeliveryRecord record;
        int64_t credited;
        long findings;
    };
    const Case cases[] = {
        {{Kind::PurchaseCompleted, IAP5_CONST_CHAR_ID, 375000}, 375000, 0},
        {{Kind::PurchaseCompleted, IAP1_CONST_CHAR_ID, 20000000}, 20000000, 0},
        {{Kind::PurchaseCompleted, "free", 0}, 0, 0},
        {{Kind::PurchaseCompleted, "com.example.iap1", 0}, 0, 0},
        {{Kind::PurchaseCompleted, IAP5_CONST_CHAR_ID, 100000}, 100000, 1},  // not its pack
        {{Kind::PurchaseCompleted, "com.example.iap1", 900000}, 900000, 1},  // no pack at all
        {{Kind::VideoReward, "", 3100}, 3100, 0},
        {{Kind::VideoReward, "", 2500}, 2500, 1},  // not what the host paid
        {{Kind::VideoReward, "", 0}, 0, 1},
        {{Kind::PurchaseCancelled, "", 0}, 0, 0},
        {{Kind::PurchaseCancelled, "", 500}, 500, 1},
    };
    for (const Case& c : cases) {
        const std::string what = c.record.product + " " + std::to_string(c.record.coins);
        // A new book for each case keeps the finding count and the score from carrying over.
        CoinAudit audit;
        // Sets the amount a video delivery is held against: 3100 passes, while 2500 and 0 each
        // give a finding.
        audit.expectVideoReward(3100);
        audit.start(1000);
        audit.onDelivery(c.record);
        // The book follows what the game says it credited, so a wrong credit is one finding
        // here and not a second one at the next balance check.
        EXPECT_EQ(audit.expected(), 1000 + c.credited) << what;
        EXPECT_EQ(audit.findingCount(), c.findings) << what;
        // The score grows by a tenth of the coins credited, so 375000 adds 37500. The opening 1000
        // coins add nothing.
        EXPECT_EQ(audit.expectedLeaderboard(), c.credited / 10) << what;
    }
}

TEST(CoinAudit, AFairRoundBalances) {
    CoinAudit audit;
    audit.start(1000000);
    playRound(audit,
              round({1000, 0, 0}, {"7H", "KD"}, {"6S", "10C"}, Outcome::Player, 1000000, 2000));
    // 1000000 less the 1000 stake plus the 2000 credit, which is the stake back and 1:1 on top.
    EXPECT_TRUE(audit.check(1001000, "after the settlement"));
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty list.
    EXPECT_EQ(audit.findingCount(), 0) << audit.findings().front();
    EXPECT_EQ(audit.movements().stakes, 1000);
    EXPECT_EQ(audit.movements().credits, 2000);
    EXPECT_EQ(audit.expectedLeaderboard(), 200);  // stakes taken add nothing
    EXPECT_FALSE(audit.roundUnderWay());
}

TEST(CoinAudit, WrongRoundsAreFindings) {
    struct Case {
        const char* what;
        RoundRecord record;
    };
    // Tens and kings count 0 and totals keep their last digit. A player with 6H,KD holds 6 and
    // must stand; a banker with 2S,10C holds 2 and must draw; a banker on 3 stands when the
    // player's third card is an 8.
    const Case cases[] = {
        {"short payout",
         round({1000, 0, 0}, {"7H", "KD"}, {"6S", "10C"}, Outcome::Player, 1000000, 1999)},
        {"winner misread",
         round({1000, 0, 0}, {"7H", "KD"}, {"6S", "10C"}, Outcome::Banker, 1000000, 0)},
        {"player drew on 6",
         round({0, 1000, 0}, {"6H", "KD", "2C"}, {"7S", "10C"}, Outcome::Player, 1000000, 0)},
        {"banker stood on 2",
         round({0, 1000, 0}, {"7H", "KD"}, {"2S", "10C"}, Outcome::Player, 1000000, 0)},
        {"banker drew on 3 after an 8",
         round({0, 0, 500}, {"2H", "3D", "8C"}, {"3S", "KC", "AD"}, Outcome::Player, 1000000, 0)},
    };
    for (const Case& c : cases) {
        CoinAudit audit;
        audit.start(1000000);
        playRound(audit, c.record);
        // At least one, because a single wrong round may break several rules at once.
        EXPECT_GE(audit.findingCount(), 1) << c.what;
    }
}

TEST(CoinAudit, PayoutsFollowTheRatiosOfEveryAreaUnderBothRules) {
    struct Case {
        BaccaratRules::Stakes stakes;
        std::vector<std::string> player, banker;
        TableRules rules;
        // The whole sum handed back, winning stake included: a 500 tie bet at 8:1 returns 4500,
        // and a 100 pair bet at 11:1 returns 1200.
        int64_t paid;
    };
    const auto S = TableRules::Standard;
    const auto N = TableRules::NoCommission;
    // A pair needs equal ranks, not equal values: KH,10D are both worth 0 and still lose. 16777217
    // is 2^24 + 1, the first whole number a float can't hold, so rounding through one would show.
    const Case cases[] = {
        {{1000, 500, 200}, {"7H", "KD"}, {"6S", "10C"}, S, 2000},  // Player 7 over 6
        {{1000, 1000, 0}, {"6H", "KD"}, {"7S", "10C"}, S, 1950},
        {{0, 333, 0}, {"6H", "KD"}, {"7S", "10C"}, S, 333 + 316},  // 0.95 x 333 truncates
        {{1000, 1000, 0}, {"7H", "KD"}, {"7S", "10C"}, S, 2000},   // both pushed
        {{1000, 0, 500}, {"7H", "KD"}, {"7S", "10C"}, S, 1000 + 4500},
        {{0, 1000, 500}, {"7H", "KD"}, {"6S", "10C"}, S, 0},
        // The pairs pay 11:1 on any winner, a tie included, and lose without a pair.
        {{0, 0, 0, 100, 100}, {"7H", "7D"}, {"4S", "10C", "3D"}, S, 1200},
        {{0, 0, 0, 100, 100}, {"KH", "KD"}, {"QS", "QC"}, N, 2400},
        {{0, 0, 0, 100, 100}, {"KH", "10D"}, {"2S", "5C"}, N, 0},
        // No commission: a Banker six pays half (rounded down), any other Banker win 1:1.
        {{0, 1001, 0}, {"4H", "KD"}, {"6S", "10C"}, N, 1001 + 500},
        {{0, 1000, 0}, {"6H", "KD"}, {"7S", "10C"}, N, 2000},
        {{100, 1000, 0}, {"6H", "KD"}, {"6S", "10C"}, N, 100 + 1000},
        // Above 2^24 Player and Tie pay exactly.
        {{16777217, 0, 0}, {"7H", "KD"}, {"6S", "10C"}, S, 2 * 16777217},
    };
    for (const Case& c : cases) {
        // Every case records a tie and a credit of 0, whatever its cards say. The expected sums
        // are met only if payout() works the winner out from the cards and ignores both fields.
        RoundRecord r = round(c.stakes, c.player, c.banker, Outcome::Tie, 100000000, 0);
        r.rules = c.rules;
        // Passing through the text form also ties payout() to the field names and card format that
        // formatLine() writes.
        const std::string line = RoundLedger::formatLine(r);
        EXPECT_EQ(CoinAudit::payout(line), c.paid) << line;
    }
    // An older line without the pair stakes and the rules: 0 and standard.
    EXPECT_EQ(CoinAudit::payout("round=1 stake_player=0 stake_banker=1000 stake_tie=0 "
                                "player=6H,KD banker=7S,10C winner=banker"),
              1950);
    // No value, rather than 0, keeps a line that can't be settled apart from a bet that lost.
    EXPECT_EQ(CoinAudit::payout("round=1 stake_player=10 player=6H banker=7S,10C"), std::nullopt);
    EXPECT_EQ(CoinAudit::payout("round=1 stake_player=10 player=6H,KD banker=7S,10C rules=odd"),
              std::nullopt);
}

TEST(CoinAudit, DealsWithALevelUpCreditTheNewLevelsBonus) {
    CoinAudit audit;
    audit.start(5000);
    // The balance ends at 24000: 5000 less the 1000 stake plus 20000 for reaching level 2.
    DealObservation deal{5000, 5000 - 1000 + 20000, 1000, 1, 2};
    audit.onDeal(deal);
    EXPECT_TRUE(audit.check(24000, "after the deal"));
    EXPECT_EQ(audit.movements().dealBonuses, 20000);
    EXPECT_EQ(audit.expectedLeaderboard(), 1900);  // the bonus less the stake, in tenths

    CoinAudit wrong;
    wrong.start(5000);
    // The balance fits the stake alone, so only the rise from level 1 to 2 reveals the missing
    // bonus.
    wrong.onDeal(DealObservation{5000, 4000, 1000, 1, 2});  // levelled, but no bonus came
    EXPECT_EQ(wrong.findingCount(), 1);
}

TEST(CoinAudit, UnattributedCoinsAreReportedOnce) {
    CoinAudit audit;
    audit.start(1000);
    EXPECT_FALSE(audit.check(1005, "a frame"));
    ASSERT_EQ(audit.findingCount(), 1);
    EXPECT_NE(audit.findings().front().find("5 unattributed"), std::string::npos);
    // After reporting a difference the book adopts the balance it saw, so one stray movement
    // doesn't repeat at every later check.
    EXPECT_TRUE(audit.check(1005, "the next frame"));
    EXPECT_FALSE(audit.check(-1, "a later frame"));
    ASSERT_EQ(audit.findingCount(), 3);  // negative, and not what the book says
    EXPECT_NE(audit.findings()[1].find("negative balance -1"), std::string::npos);
}

TEST(CoinAudit, TheSavedFileMustHoldWhatThePlayerOwns) {
    CoinAudit audit;
    audit.start(1000);
    const ProfileEntries live = {{"UserCoins", "1000"}, {"UserLevel", "2"}, {"SettingsMusic", "0"}};
    // No file yet is right while nothing has moved; settings are saved when the dialog closes.
    EXPECT_TRUE(audit.checkSaved({}, live, "the start"));
    // SettingsMusic is absent from the file, yet this passes: an unsaved setting is no fault,
    // unlike coins or level.
    EXPECT_TRUE(audit.checkSaved({{"UserCoins", "1000"}, {"UserLevel", "2"}}, live, "a frame"));

    EXPECT_FALSE(audit.checkSaved({{"UserCoins", "900"}, {"UserLevel", "2"}}, live, "a deal"));
    // Still false, but no second finding, although the step is named differently.
    EXPECT_FALSE(audit.checkSaved({{"UserCoins", "900"}, {"UserLevel", "2"}}, live, "a frame"));
    ASSERT_EQ(audit.findingCount(), 1) << "the same difference is reported once";
    EXPECT_NE(audit.findings()[0].find("UserCoins=900 where the game holds 1000"),
              std::string::npos)
        << audit.findings()[0];
    // The coins match again, so the missing level is a new difference and gets its own finding.
    EXPECT_FALSE(audit.checkSaved({{"UserCoins", "1000"}}, live, "a frame"));
    EXPECT_NE(audit.findings()[1].find("UserLevel=(nothing)"), std::string::npos);

    // Moves the book off its opening balance, after which an absent file is no longer acceptable.
    // This check adds a finding itself, hence the look at the last one below.
    audit.check(1500, "a purchase the book did not see");
    EXPECT_FALSE(audit.checkSaved({}, live, "after it"));
    EXPECT_NE(audit.findings().back().find("no profile file"), std::string::npos);
}

TEST(CoinAudit, ARoundWithoutADealIsAFinding) {
    CoinAudit audit;
    audit.start(1000000);
    audit.onRound(round({1000, 0, 0}, {"7H", "KD"}, {"6S", "10C"}, Outcome::Player, 1000000, 2000));
    // The credit arrives with no stakes taken beforehand, so the book can't accept the round as
    // settled.
    EXPECT_GE(audit.findingCount(), 1);
}

TEST(CoinAudit, ChestRewardsAreOneTwoOrFourUnitsOfTheLevel) {
    CoinAudit audit;
    audit.start(0);
    // At level 3 the unit is 30000, so the valid rewards are 30000, 60000 and 120000, together
    // 210000.
    for (int64_t coins : {30000, 60000, 120000}) audit.onChestReward(coins, 3);
    EXPECT_EQ(audit.findingCount(), 0);
    EXPECT_EQ(audit.expected(), 210000);
    audit.onChestReward(50000, 3);
    EXPECT_EQ(audit.findingCount(), 1);
    // The chest with the wrong amount is counted too.
    EXPECT_EQ(audit.movements().chestsOpened, 4);
}

TEST(LiveObjects, TheCountFollowsCreationAndRelease) {
    // Compared with a starting count because other engine objects may already be alive in the
    // process.
    const long before = engine::Ref::getLiveCount();
    engine::Node* node = engine::Node::create();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(engine::Ref::getLiveCount(), before + 1);
    // The pool holds the only reference to the node, so clearing it destroys the node; the pointer
    // must not be used afterwards.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(engine::Ref::getLiveCount(), before);
}

}  // namespace
