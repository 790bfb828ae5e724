// The host's answers as the game receives them: each one is applied on the main thread's
// next frame, a purchase credits its product's coins (and saves), a video its amount, and
// nothing else moves the balance.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Host/HostConstants.h"
#include "Logic/Profile/PlayerProfile.h"
#include "gamesupport/GameHarness.h"

namespace {

// One answer from the host and the change in coins it must cause, 0 for an answer that credits
// nothing.
struct AnswerCase {
    const char* name;
    std::function<void()> deliver;
    int64_t credited;
};

class HostAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Delivering only queues the answer. The balance is read once before a frame has run and once
// after, so crediting straight from the host's call would fail.
TEST_P(HostAnswerTest, LandsOnTheNextFrame) {
    GameHarness::Options options;
    options.draw = false;
    GameHarness game(options);
    game.advance(0.1f);
    const int64_t before = game.profile().getCoins();
    GetParam().deliver();
    EXPECT_EQ(game.profile().getCoins(), before) << "not before the main thread runs it";
    game.step();
    EXPECT_EQ(game.profile().getCoins(), before + GetParam().credited) << GetParam().name;
}

// The "nul" row adds a zero character to a valid product id; std::string keeps it as content, so
// the id must not match. "notANumber" must credit nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostAnswerTest,
    ::testing::Values(
        AnswerCase{"pack5", [] { RecordingHost::deliverPurchase(IAP5_CONST_CHAR_ID); }, 375000},
        AnswerCase{"pack1", [] { RecordingHost::deliverPurchase(IAP1_CONST_CHAR_ID); }, 20000000},
        AnswerCase{"free", [] { RecordingHost::deliverPurchase(IAP7_CONST_CHAR_ID); }, 0},
        AnswerCase{"nul",
                   [] { RecordingHost::deliverPurchase(std::string(IAP1_CONST_CHAR_ID) + '\0'); },
                   0},
        AnswerCase{"cancel", [] { RecordingHost::deliverCancel(); }, 0},
        AnswerCase{"video", [] { RecordingHost::deliverVideoReward("2500"); }, 2500},
        AnswerCase{"notANumber", [] { RecordingHost::deliverVideoReward("lots"); }, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Buying 375000 coins on top of 1000000 leaves 1375000, and the score sent is 375000 / 10 = 37500.
TEST(HostAnswers, APurchaseIsOnDiskBeforeTheNextSaveAndRaisesTheScoreByATenth) {
    GameHarness::Options options;
    options.draw = false;
    GameHarness game(options);
    game.advance(0.1f);
    // Forgets the calls made during start-up, so the single score update counted below comes from
    // the purchase.
    game.host().clear();
    RecordingHost::deliverPurchase(IAP5_CONST_CHAR_ID);
    game.step();
    // A second profile read from the file shows what was saved, not what the game holds in memory.
    PlayerProfile saved;
    saved.Load("profile.dat");
    EXPECT_EQ(saved.getCoins(), 1375000);
    const auto scores = game.host().callsOf(HostCall::UpdateTopScoreLeaderboard);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].number, 37500);
}

}  // namespace
