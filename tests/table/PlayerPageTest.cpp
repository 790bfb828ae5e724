// The player page's figures against a seeded session's ledger, worked out here from each
// round's stakes and winner alone; and a profile made before the totals were kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Stats/PlayerStats.h"
#include "Logic/Table/RoundsFile.h"
#include "TableFixture.h"
#include "Views/UI/PlayerPage.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

// What a round won or lost by the table's payouts: Player 1:1, Banker 0.95:1, Tie 8:1, and a
// tie hands the Player and Banker stakes back.
int64_t netOf(const RoundRecord& r) {
    // The expected net is built from stakes and winner, not from credit or dealBonus, because
    // those can carry a level-up bonus that would hide a wrong payout.
    const int64_t p = r.stakes[Table::BET_PLAYER], b = r.stakes[Table::BET_BANKER],
                  t = r.stakes[Table::BET_TIE];
    switch (r.winner) {
        case Outcome::Player:
            return p - b - t;
        case Outcome::Banker:
            // Multiplying before dividing keeps the commission in whole coins: a stake of 500
            // gives 47500 / 100 = 475.
            return b * 95 / 100 - p - t;
        default:
            // On a tie the Player and Banker stakes come back and cancel out, so a tied round
            // without a Tie stake nets 0 and is counted below as pushed.
            return 8 * t;
    }
}

std::string labelText(engine::Node* page, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(engine::Harness::find(page, name));
    return label ? label->getString() : "<none>";
}

// Writes an amount as the page is expected to show it: sign first, thousands separated, and a bare
// "0" without a sign. For example, -1234567 becomes 1,234,567 behind a minus sign.
std::string signedText(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    // Commas go in from the right, so an insertion does not shift the positions still to come: for
    // 1234567 they land at index 4, then 1. Stopping above 0 keeps "500" from gaining a leading
    // comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    // The minus is the character U+2212, not the ASCII hyphen, so the page's labels must use that
    // same character to match.
    return v > 0 ? "+" + digits : v < 0 ? "\u2212" + digits : "0";
}

// Plays a whole session, then compares three things with figures recomputed from the ledger: the
// totals kept in the profile, the labels of the page, and the rounds read back from text.
TEST(PlayerPage, FiguresMatchTheSessionsLedger) {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setShowRateWhenSpinning(3, 1);  // no rate prompt over the session
    };
    TableFixture t(options);
    // Set before the first deal, because the date from which the totals count is taken from this
    // clock and is checked below, both as a number and as text.
    t.game().host().setClock(1766620800);  // 2025-12-25
    // Stakes that vary round by round over every area: chip index per area, -1 for none.
    const int patterns[][3] = {{1, -1, -1}, {-1, 1, -1}, {0, 0, -1}, {-1, 2, 0},
                               {2, -1, 0},  {-1, -1, 0}, {1, 1, 1},  {-1, 0, -1}};
    // Six passes over the eight patterns. Staying under 50 listed rounds and 100 netted rounds
    // means that the recent figures cover the whole session and must equal the all-time ones.
    const int ROUNDS = 48;
    for (int i = 0; i < ROUNDS; ++i) {
        const int* chips = patterns[i % 8];
        // The bet area doubles as the column index into the pattern, so the columns stand for
        // Player, Banker and Tie. Each pattern has at least one chip, so no round is dealt without
        // a stake.
        for (auto type : {Table::BET_PLAYER, Table::BET_BANKER, Table::BET_TIE})
            if (chips[type] >= 0) t.dropChip(chips[type], t.areaCentre(type));
        ASSERT_TRUE(t.dealAndFinish()) << "round " << i;
    }
    const std::vector<RoundRecord>& ledger = t.rounds();
    ASSERT_EQ(ledger.size(), static_cast<std::size_t>(ROUNDS));

    uint32_t won = 0, lost = 0, pushed = 0;
    // Starting the biggest win at 0 means that a session of losses alone would give 0, not its
    // smallest loss.
    int64_t net = 0, biggest = 0;
    for (const RoundRecord& r : ledger) {
        const int64_t n = netOf(r);
        won += n > 0;
        lost += n < 0;
        pushed += n == 0;
        net += n;
        biggest = std::max(biggest, n);
    }
    // Without both a win and a loss in the session, the counters and the signed net would hardly
    // be tested.
    ASSERT_GT(won, 0u);
    ASSERT_GT(lost, 0u);
    const PlayerStats::Totals totals = PlayerStats::totalsOf(t.profile());
    EXPECT_EQ(totals.rounds, static_cast<uint32_t>(ROUNDS));
    EXPECT_EQ(totals.won, won);
    EXPECT_EQ(totals.lost, lost);
    EXPECT_EQ(totals.pushed, pushed);
    EXPECT_EQ(totals.net, net);
    EXPECT_EQ(totals.biggestWin, biggest);
    EXPECT_EQ(totals.since, 1766620800u) << "counted from the first round";

    // The rounds file, oldest first, with a line that is not a round among them.
    std::string file;
    for (std::size_t i = 0; i < ledger.size(); ++i) {
        file += RoundLedger::formatLine(ledger[i]) + "\n";
        // The stray line follows the eleventh round, so a reader that stopped at it would miss the
        // 37 rounds after it.
        if (i == 10) file += "not a round\n";
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + ROUNDS_FILE;
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(file, path));

    // A tie still counts as a round staked on a side but not as one that the side won, so it
    // lowers that side's percentage.
    int playerStaked = 0, playerWon = 0, bankerStaked = 0, bankerWon = 0;
    int run = 0, longestBanker = 0, longestPlayer = 0;
    // Tie can't match any round that reaches the comparison, as ties are skipped first, so the
    // first decided round starts a run of 1.
    Outcome last = Outcome::Tie;
    for (const RoundRecord& r : ledger) {
        if (r.stakes[Table::BET_PLAYER] > 0) {
            ++playerStaked;
            playerWon += r.winner == Outcome::Player;
        }
        if (r.stakes[Table::BET_BANKER] > 0) {
            ++bankerStaked;
            bankerWon += r.winner == Outcome::Banker;
        }
        // A tie neither extends nor breaks a streak: Banker, Tie, Banker is a run of 2.
        if (r.winner == Outcome::Tie) continue;
        run = r.winner == last ? run + 1 : 1;
        last = r.winner;
        (r.winner == Outcome::Banker ? longestBanker : longestPlayer) =
            std::max(r.winner == Outcome::Banker ? longestBanker : longestPlayer, run);
    }

    PlayerPage* page = PlayerPage::create(t.game().context());
    ASSERT_NE(page, nullptr);
    page->show(&t.table());
    EXPECT_EQ(labelText(page, "rounds"),
              "Rounds played " + std::to_string(ROUNDS) + "  (since 2025-12-25)");
    EXPECT_EQ(labelText(page, "record"), "Won " + std::to_string(won) + "   lost " +
                                             std::to_string(lost) + "   pushed " +
                                             std::to_string(pushed));
    EXPECT_EQ(labelText(page, "biggestWin"), "Biggest win " + signedText(biggest));
    EXPECT_EQ(labelText(page, "netAll"), "Net, all time " + signedText(net));
    EXPECT_EQ(labelText(page, "netRecent"),
              "Net, last " + std::to_string(ROUNDS) + " rounds " + signedText(net));
    // The percentage is cut, not rounded: 11 wins in 24 rounds is 1100 / 24, shown as 45%. The
    // patterns stake on Player in 24 rounds and on Banker in 30, so neither divisor is zero.
    EXPECT_EQ(labelText(page, "playerShare"),
              "Player won " + std::to_string(playerWon * 100 / playerStaked) + "% of " +
                  std::to_string(playerStaked) + " rounds staked on it");
    EXPECT_EQ(labelText(page, "bankerShare"),
              "Banker won " + std::to_string(bankerWon * 100 / bankerStaked) + "% of " +
                  std::to_string(bankerStaked) + " rounds staked on it");
    EXPECT_EQ(labelText(page, "streaks"), "Longest streaks: Banker " +
                                              std::to_string(longestBanker) + ", Player " +
                                              std::to_string(longestPlayer));

    // The list: the newest round first, 48 of them.
    const PlayerStats::RecentRounds recent = PlayerStats::readRecent(file);
    // The text has 49 lines, so a size of 48 shows that the stray one was left out.
    ASSERT_EQ(recent.last.size(), ledger.size());
    EXPECT_EQ(recent.last.front().round, ledger.back().round);
    EXPECT_EQ(PlayerPage::roundLine(recent.last.front()), PlayerPage::roundLine(ledger.back()));
}

TEST(PlayerPage, OnlyTheLast50RoundsAreListedAndTheNetReadsTheLast100) {
    std::string file;
    std::vector<RoundRecord> rounds;
    for (int i = 1; i <= 130; ++i) {
        RoundRecord r;
        r.round = i;
        r.theme = "city1";
        r.stakes[Table::BET_PLAYER] = 1000;
        // The winners repeat as Banker, Banker, Player, which fixes the longest streaks at 2 and 1
        // whichever stretch of the rounds is read.
        r.winner = i % 3 == 0 ? Outcome::Player : Outcome::Banker;
        r.credit = r.winner == Outcome::Player ? 2000 : 0;
        r.playerCards = {"7H", "KD"};
        r.bankerCards = {"8S", "10C"};
        r.commitment = "-";
        file += RoundLedger::formatLine(r) + "\n";
        rounds.push_back(r);
    }
    const PlayerStats::RecentRounds recent = PlayerStats::readRecent(file);
    ASSERT_EQ(recent.last.size(), 50u);
    // The newest comes first, so 50 entries run from round 130 down to round 81.
    EXPECT_EQ(recent.last.front().round, 130);
    EXPECT_EQ(recent.last.back().round, 81);
    int64_t net = 0;
    // Indexes 30 to 129 are rounds 31 to 130. Player wins 33 of them and loses 67 at 1,000 a
    // round, so the net is -34,000.
    for (int i = 30; i < 130; ++i) net += netOf(rounds[static_cast<std::size_t>(i)]);
    EXPECT_EQ(recent.netRounds, 100);
    EXPECT_EQ(recent.netLast100, net);
    EXPECT_EQ(recent.longestBankerStreak, 2);
    EXPECT_EQ(recent.longestPlayerStreak, 1);
    EXPECT_TRUE(PlayerStats::readRecent("").last.empty());
}

TEST(PlayerPage, AProfileFromBeforeTheTotalsStartsThemAtZeroSinceThatDay) {
    PlayerProfile old;
    // The test sets just these two entries and does not call setDefaults, so recordRound has to
    // cope with a profile in which no totals were stored.
    old.setLongValue(ProfileKeys::MAX_WIN, 0);
    old.setUIntValue(ProfileKeys::WON_COUNTER, 0);
    BaccaratRules::Stakes stakes{};
    stakes[Table::BET_BANKER] = 2000;
    // A credit of 0 on a stake of 2,000 is a loss, so the net starts at -2,000.
    PlayerStats::recordRound(old, stakes, 0, 1766620800);  // 2025-12-25
    const PlayerStats::Totals totals = PlayerStats::totalsOf(old);
    EXPECT_EQ(totals.rounds, 1u);
    EXPECT_EQ(totals.lost, 1u);
    EXPECT_EQ(totals.net, -2000);
    EXPECT_EQ(totals.since, 1766620800u);
    EXPECT_EQ(ProfileKeys::kindOf(ProfileKeys::STATS_NET), ProfileKeys::Kind::Long);
    // One day later (86,400 seconds), a credit of 3,900 on 2,000 is a win of 1,900, the Banker's
    // 0.95:1. The credit includes the returned stake, so the biggest win must subtract it.
    PlayerStats::recordRound(old, stakes, 3900, 1766707200);
    EXPECT_EQ(PlayerStats::totalsOf(old).since, 1766620800u) << "the first day stays";
    EXPECT_EQ(PlayerStats::totalsOf(old).biggestWin, 1900);
    EXPECT_EQ(PlayerStats::totalsOf(old).won, 1u);
}

}  // namespace
