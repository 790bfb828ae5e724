// The games service hears of a credit only once its save is made: when the score or an
// achievement reaches the host, "profile.dat" already holds the coins that raised it, so a
// process ended between the two never has the service promise coins the file lost. The
// table is open for every credit: a video reward, a purchase, a settlement and a chest.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "DialogTestSupport.h"
#include "Host/HostConstants.h"
#include "Logic/Support/Random.h"
#include "Views/UI/ChestsView.h"
#include "table/TableFixture.h"

namespace {

using Table = BaccaratGameScene;

// What one report call could see as it arrived.
struct SeenAtReport {
    HostCall call;
    int64_t coinsInMemory;
    int64_t coinsOnDisk;
};

struct CreditCase {
    const char* name;
    // Makes the credit and plays on until it has landed.
    std::function<void(TableFixture&)> credit;
};

void openAChest(TableFixture& t) {
    ChestsView* chests = ChestsView::create(ChestsView::BONUS_TYPE_DAILY, {}, t.game().context());
    ASSERT_NE(chests, nullptr);
    chests->show(&t.table());
    t.game().step();
    baccarat::setRandomSource([] { return 2u; });  // the middle prize
    t.game().tap(GameHarness::centreOf(chests->getChestButtons()[1]));
    t.game().advance(2.f);
}

void winARound(TableFixture& t) {
    // Player 9 against Banker 5, no third cards.
    t.stackShoe({card("9H"), card("2C"), card("KD"), card("3S")});
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
}

TEST(CreditReports, EveryCreditIsOnDiskBeforeTheGamesServiceHearsOfIt) {
    const CreditCase cases[] = {
        {"video reward",
         [](TableFixture& t) {
             RecordingHost::deliverVideoReward("2500");
             t.game().step();
         }},
        {"purchase",
         [](TableFixture& t) {
             RecordingHost::deliverPurchase(IAP5_CONST_CHAR_ID);
             t.game().step();
         }},
        {"settlement", winARound},
        {"chest", openAChest},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture t;
        GameHarness& game = t.game();
        const int64_t before = t.profile().getCoins();
        std::vector<SeenAtReport> seen;
        game.host().setCallHook([&](const HostCallRecord& call) {
            if (call.call != HostCall::UpdateTopScoreLeaderboard &&
                call.call != HostCall::SubmitAchievement)
                return;
            seen.push_back(
                {call.call, game.profile().getCoins(), dialogtest::savedProfile(game).getCoins()});
        });

        c.credit(t);
        game.host().setCallHook({});

        ASSERT_GT(t.profile().getCoins(), before) << "nothing was credited";
        ASSERT_FALSE(seen.empty()) << "the credit was never reported";
        for (const SeenAtReport& report : seen) {
            EXPECT_EQ(report.coinsOnDisk, report.coinsInMemory) << hostMethodName(report.call);
            EXPECT_GT(report.coinsOnDisk, before) << hostMethodName(report.call);
        }
    }
}

}  // namespace
