// A game ended between a deal and its settlement: the file that the deal wrote carries the
// round's credit, so the next start settles the round once, neither refunding the stakes nor
// losing the winnings; the settlement's own save forgets it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <optional>

#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Table/RoundsFile.h"
#include "TableFixture.h"
#include "Views/App/GameApplication.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

// Player 9 (9H, KD) against Banker 5 (2C, 3S): a natural, Player wins.
const std::vector<CardObject> PLAYER_NATURAL = {card("9H"), card("2C"), card("KD"), card("3S")};

// What the file holds now, read as the game's next start reads it.
PlayerProfile nextStart() {
    PlayerProfile next;
    next.Load("profile.dat");
    return next;
}

PlayerProfile nextStartIn(GameHarness& game) {
    PlayerProfile next;
    loadProfileFrom(next, game.profilePath());
    return next;
}

std::optional<std::string> pendingEntry(GameHarness& game) {
    const engine::DataFileRead read =
        engine::readDataFile(game.profilePath(), MAX_PROFILE_FILE_BYTES);
    const DecodedProfile decoded = decodeProfile(read.data.data(), read.data.size());
    EXPECT_TRUE(decoded.ok()) << decoded.damage;
    const auto found = decoded.fileOnly.find(FileOnlyEntries::PENDING_ROUND);
    if (found == decoded.fileOnly.end()) return std::nullopt;
    return found->second;
}

TEST(PendingRoundTest, AGameEndedMidRoundIsSettledOnceAtTheNextStart) {
    for (const auto winner : {Table::BET_PLAYER, Table::BET_BANKER}) {
        SCOPED_TRACE(winner == Table::BET_PLAYER ? "a winning round" : "a losing round");
        TableFixture t;
        t.stackShoe(PLAYER_NATURAL);
        t.dropChip(1, t.areaCentre(winner));
        const int64_t before = t.profile().getCoins();
        ASSERT_EQ(pendingEntry(t.game()), std::nullopt);
        t.press("deal");
        ASSERT_TRUE(t.table().isRoundInProgress());

        // Ended here: the stakes have left, the credit is still to come.
        const std::optional<std::string> pending = pendingEntry(t.game());
        ASSERT_TRUE(pending.has_value()) << "the deal's save carries the round";
        PlayerProfile next = nextStart();
        EXPECT_TRUE(next.getEntries().count(FileOnlyEntries::PENDING_ROUND) == 0)
            << "only the file holds it";
        ASSERT_TRUE(next.getPendingRound().has_value());
        EXPECT_TRUE(next.settlePendingRound());
        EXPECT_FALSE(next.settlePendingRound()) << "once";

        // Played to the end instead, the round pays the same.
        ASSERT_TRUE(t.finishSettlement());
        EXPECT_EQ(next.getCoins(), t.profile().getCoins());
        EXPECT_EQ(next.getExperience(), t.profile().getExperience());
        EXPECT_EQ(next.getLevel(), t.profile().getLevel());
        const RoundRecord& round = t.rounds().back();
        EXPECT_EQ(next.getCoins(), before - round.totalStake() + round.dealBonus + round.credit);
        EXPECT_EQ(pendingEntry(t.game()), std::nullopt) << "the settlement's save forgets it";
        EXPECT_FALSE(nextStart().getPendingRound().has_value());
    }
}

TEST(PendingRoundTest, ARoundWithAWinningPairUnderNoCommissionSettlesExactlyAtTheNextStart) {
    // Player 2H 2D (a pair, 4) draws KH and stays on 4; Banker 6S KC stands and wins on 6.
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setStringValue(ProfileKeys::TABLE_NO_COMMISSION, "1");
    };
    TableFixture t(options);
    t.stackShoe({card("2H"), card("6S"), card("2D"), card("KC"), card("KH")});
    t.dropChip(1, t.areaCentre(Table::BET_BANKER));
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER_PAIR));
    const int64_t before = t.profile().getCoins();
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());

    // Ended here. The Banker's six pays half, the pair 11:1: 1,000 + 500 and 500 + 5,500.
    PlayerProfile next = nextStart();
    ASSERT_TRUE(next.getPendingRound().has_value());
    EXPECT_EQ(next.getPendingRound()->credit, 1500 + 6000);
    EXPECT_TRUE(next.settlePendingRound());
    EXPECT_EQ(next.getCoins(), before - 1500 + 7500);

    ASSERT_TRUE(t.finishSettlement());
    const RoundRecord& round = t.rounds().back();
    EXPECT_EQ(round.rules, TableRules::NoCommission);
    EXPECT_EQ(round.credit, 7500);
    EXPECT_EQ(next.getCoins(), t.profile().getCoins()) << "the same as played to the end";
    EXPECT_EQ(next.getExperience(), t.profile().getExperience());
}

TEST(PendingRoundTest, EverySaveDuringTheRoundCarriesIt) {
    TableFixture t;
    t.stackShoe(PLAYER_NATURAL);
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    const std::optional<std::string> pending = pendingEntry(t.game());
    ASSERT_TRUE(pending.has_value());
    // A trip to the background mid-round saves again: the round must survive that save too.
    t.game().app().applicationDidEnterBackground();
    t.game().app().applicationWillEnterForeground();
    EXPECT_EQ(pendingEntry(t.game()), pending);
}

// The deal's save fails (the file may not grow, as on a full device): the player is told over
// the table at once, once, and the settlement's save, made again, works once the limit goes.
TEST(PendingRoundTest, ARoundWhoseSavesFailIsToldOverTheTable) {
    TableFixture t;
    t.stackShoe(PLAYER_NATURAL);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    t.press("deal");
    t.game().advance(0.1f);
    const std::string told = std::string(ProfileSession::SAVE_FAILED_NOTICE) +
                             "the file would be larger than this system allows";
    // Alerts up over the table that show `text`.
    const auto alerts = [&t](const std::string& text) {
        if (t.game().findFirst<BaccaratGameScene>() != &t.table()) return -1;
        int count = 0;
        for (engine::Label* label : t.game().findAll<engine::Label>())
            if (label->getString() == text) ++count;
        return count;
    };
    EXPECT_EQ(alerts(told), 1);
    EXPECT_EQ(pendingEntry(t.game()), std::nullopt) << "the file is the one before the deal";
    ASSERT_TRUE(t.finishSettlement());
    EXPECT_EQ(alerts(told), 1);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    t.game().toBackground();
    t.game().toForeground();
    t.game().advance(0.1f);
    EXPECT_EQ(nextStart().getCoins(), t.profile().getCoins());
    EXPECT_EQ(alerts(ProfileSession::SAVED_AGAIN_NOTICE), 1);
}

std::vector<std::string> fileLines(const std::string& path) {
    const std::optional<std::string> text =
        engine::FileUtils::getInstance()->getStringFromFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (text && start < text->size()) {
        const std::size_t end = text->find('\n', start);
        lines.push_back(text->substr(start, end - start));
        start = end == std::string::npos ? text->size() : end + 1;
    }
    return lines;
}

TEST(PendingRoundTest, RoundsTxtIsTheLedgerWithTheRoundSettledAtTheNextStart) {
    std::vector<std::string> ledger;
    std::vector<std::string> pendingCards;
    std::vector<uint8_t> profileFile;
    std::vector<uint8_t> roundsFile;
    {
        TableFixture t;
        for (int round = 0; round < 2; ++round) {
            t.dropChip(1, t.areaCentre(Table::BET_BANKER));
            ASSERT_TRUE(t.dealAndFinish());
        }
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");  // the game ends here, between the deal and its settlement
        ASSERT_TRUE(t.table().getTable().isRoundInProgress());
        for (const DealtCard& dealt : t.table().getTable().currentRound().cards)
            pendingCards.push_back(dealt.card.getCardCode());
        for (const RoundRecord& round : t.rounds())
            ledger.push_back(RoundLedger::formatLine(round));
        ASSERT_EQ(ledger.size(), 2u);
        EXPECT_EQ(fileLines(t.game().writableDir() + ROUNDS_FILE), ledger);
        profileFile = engine::readDataFile(t.game().profilePath(), MAX_PROFILE_FILE_BYTES).data;
        roundsFile = engine::readDataFile(t.game().writableDir() + ROUNDS_FILE, 1 << 20).data;
    }
    GameHarness::Options options;
    options.launch = false;
    GameHarness next(options);
    engine::FileUtils::getInstance()->writeDataToFile(profileFile, next.profilePath());
    engine::FileUtils::getInstance()->writeDataToFile(roundsFile, next.writableDir() + ROUNDS_FILE);
    std::vector<RoundRecord> settled;
    next.context().ledger().setSink([&](const RoundRecord& round) { settled.push_back(round); });
    ASSERT_TRUE(next.launch());
    next.context().ledger().setSink(nullptr);

    ASSERT_EQ(settled.size(), 1u) << "the next start's ledger has the round it settled";
    const RoundRecord& round = settled.front();
    std::vector<std::string> cards;  // in dealing order: P1 B1 P2 B2, then the thirds
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < round.playerCards.size()) cards.push_back(round.playerCards[i]);
        if (i < round.bankerCards.size()) cards.push_back(round.bankerCards[i]);
    }
    EXPECT_EQ(cards, pendingCards);
    EXPECT_EQ(round.balanceAfter, next.profile().getCoins());
    EXPECT_EQ(round.balanceAfter,
              round.balanceBefore - round.totalStake() + round.dealBonus + round.credit);
    ledger.push_back(RoundLedger::formatLine(round));
    EXPECT_EQ(fileLines(next.writableDir() + ROUNDS_FILE), ledger);
    EXPECT_FALSE(nextStartIn(next).getPendingRound().has_value());
}

TEST(PendingRoundTest, TheEntryIsReadStrictly) {
    struct Case {
        const char* text;
        std::optional<PendingRound> round;
    };
    const Case cases[] = {
        {"1950 30", PendingRound{1950, 30}},
        {"0 0", PendingRound{0, 0}},
        {"9223372036854775807 2147483647", PendingRound{INT64_MAX, INT32_MAX}},
        {"-5 3", std::nullopt},
        {"5 -3", std::nullopt},
        {"5", std::nullopt},
        {"5 3 1", std::nullopt},
        {" 5 3", std::nullopt},
        {"5 x", std::nullopt},
        {"99999999999999999999 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PendingRound::parse(c.text), c.round) << '"' << c.text << '"';
        if (c.round) {
            EXPECT_EQ(c.round->text(), c.text);
        }
    }
}

}  // namespace
