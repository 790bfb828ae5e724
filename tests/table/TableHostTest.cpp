// The round counter against the real host bridge: a Java VM runs the sandbox host, whose
// call record shows when the table asks for an interstitial advertisement.
#include <gtest/gtest.h>

#include <algorithm>

#include "Logic/Profile/PlayerProfile.h"
#include "SandboxHost.h"
#include "TableFixture.h"

namespace {

using sandbox::SandboxHost;
using Table = BaccaratGameScene;

int interstitials() {
    const auto calls = SandboxHost::recordedCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "showInterstitialAdmob()"));
}

class SandboxHostEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        sandbox::StartOptions options;
        options.checkJni = false;
        std::string error;
        ASSERT_TRUE(SandboxHost::start(options, error)) << error;
    }
};

TableFixture::Options withJavaHost() {
    TableFixture::Options options;
    options.javaHost = true;
    return options;
}

TEST(TableHostTest, InterstitialAfterEveryEighthRound) {
    TableFixture t(withJavaHost());
    t.profile().setShowRateWhenSpinning(3, 1);  // the rate prompt would cover the table
    ASSERT_TRUE(SandboxHost::clearRecordedCalls());
    for (int round = 1; round <= 9; ++round) {
        t.press("rebet");
        if (round == 1) t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
        ASSERT_TRUE(t.dealAndFinish()) << "round " << round;
        EXPECT_EQ(interstitials(), round >= 8 ? 1 : 0) << "after round " << round;
    }
    EXPECT_EQ(t.table().getSpinningCount(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SandboxHostEnvironment);
    return RUN_ALL_TESTS();
}
