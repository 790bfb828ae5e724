// The monkey in CI: a seeded session over the whole game with the Java sandbox host must
// reach every screen and dialog, play its rounds, and find nothing; and the monkey itself
// must notice a coin that appears from nowhere and replay a seed exactly.
#include <gtest/gtest.h>

#include <string>

#include "Host/HostCallbacks.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Monkey.h"
#include "engine/core/Log.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(Monkey, PlaysTheWholeGameAndLosesNothing) {
    monkey::Options options;
    options.seed = 20240611;
    options.events = MONKEY_CI_EVENTS;
    monkey::Monkey session(options);
    const bool clean = session.run();
    session.writeReport(MONKEY_REPORT);

    EXPECT_TRUE(clean) << "findings (report in " MONKEY_REPORT "):" << joined(session.findings());
    EXPECT_EQ(session.eventsPlayed(), options.events);
    EXPECT_GE(session.roundsPlayed(), MONKEY_CI_ROUNDS);
    for (const std::string& screen : monkey::Monkey::requiredScreens())
        EXPECT_TRUE(session.screensReached().count(screen)) << "never reached " << screen;
    // Every way coins reach the player was taken, and each was attributed.
    const CoinMovements& moved = session.audit().movements();
    EXPECT_GT(moved.chestsOpened, 0);
    EXPECT_GT(moved.purchasesCompleted, 0);
    EXPECT_GT(moved.videosRewarded, 0);
    EXPECT_GT(moved.dealBonuses + moved.settleBonuses, 0);
    // Both rules and the pairs were played (N among the keys), each round settled again by
    // the audit from its own line.
    EXPECT_GT(moved.noCommissionRounds, 0);
    EXPECT_GT(moved.rounds - moved.noCommissionRounds, 0);
    EXPECT_GT(moved.pairRounds, 0);
    EXPECT_GE(session.liveSamples().size(), 10u);
}

TEST(Monkey, APoorPlayerStakesWhatIsLeftAndNeverGoesBelowZero) {
    monkey::Options options;
    options.seed = 31;
    options.events = MONKEY_CI_EVENTS / 10;
    options.startCoins = 3000;
    monkey::Monkey session(options);
    EXPECT_TRUE(session.run()) << joined(session.findings());
    EXPECT_TRUE(session.screensReached().count("notice: not enough"));
    EXPECT_GT(session.roundsPlayed(), 0);
}

TEST(Monkey, NoticesACoinFromNowhere) {
    monkey::Options options;
    options.seed = 5;
    options.events = 300;
    options.afterEvent = [](long event) {
        if (event == 150) PlayerProfile::getInstance()->addCoins(7);
    };
    monkey::Monkey session(options);
    EXPECT_FALSE(session.run());
    const auto findings = session.findings();
    // The coin has no cause, and it never reached the file either (nothing saved it).
    ASSERT_EQ(findings.size(), 2u) << joined(findings);
    EXPECT_NE(findings[0].find("7 unattributed"), std::string::npos) << findings[0];
    EXPECT_NE(findings[1].find("the saved file has UserCoins="), std::string::npos) << findings[1];
}

TEST(Monkey, NoticesACoinMovementThatWasNotSaved) {
    monkey::Options options;
    options.seed = 6;
    options.events = 300;
    // A credit the book can attribute (a video's delivery record) but that skips the save.
    options.afterEvent = [](long event) {
        if (event != 150) return;
        PlayerProfile::getInstance()->addCoins(3100);
        HostCallbacks::reportDelivery({HostCallbacks::DeliveryRecord::Kind::VideoReward, {}, 3100});
    };
    monkey::Monkey session(options);
    EXPECT_FALSE(session.run());
    const auto findings = session.findings();
    // The book accepts the coins (the host's reconciliation may notice the extra reward too);
    // only the file is short of them.
    ASSERT_FALSE(findings.empty());
    EXPECT_NE(findings[0].find("the saved file has UserCoins="), std::string::npos) << findings[0];
    for (const std::string& finding : findings)
        EXPECT_EQ(finding.find("unattributed"), std::string::npos) << finding;
}

TEST(Monkey, TheSameSeedPlaysTheSameSession) {
    std::vector<std::string> ledgers[2];
    for (auto& ledger : ledgers) {
        monkey::Options options;
        options.seed = 77;
        options.events = 600;
        options.keepLedger = true;
        monkey::Monkey session(options);
        EXPECT_TRUE(session.run()) << joined(session.findings());
        ledger = session.ledger();
    }
    EXPECT_FALSE(ledgers[0].empty());
    EXPECT_EQ(ledgers[0], ledgers[1]);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
