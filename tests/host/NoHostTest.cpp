// The bridge in a process with no Java VM at all (the desktop's --no-host): every host call
// is a silent no-op after its log line, the clock reads 0, and the game-side effects of the
// store's answers still work.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "BuildSettings.h"
#include "HostTestSupport.h"
#include "Host/AdmobChartboost.h"
#include "Host/AppManager.h"
#include "Host/HostConstants.h"
#include "Host/PaymentManager.h"
#include "Host/Platform.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "engine/files/DataFiles.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

namespace {

TEST(NoHost, HelperHasNoEnvironmentAndFindsNothing) {
    // The remaining checks mean something only without a VM, so the test stops here if there is
    // one.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::findStaticMethod(HOST_MANAGER_CLASS, "rateApp", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "openUrl",
                                                 "(Ljava/lang/String;)V", "https://a.example"));
    EXPECT_FALSE(JniHelper::callStaticIntMethod(HOST_TIME_CLASS, "unixTime", "()I"));
}

TEST(NoHost, UnixTimeLogsItsLineAndReadsZero) {
    hosttest::LogLines log;
    EXPECT_EQ(Platform::unixTime(), 0u);
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"D/Platform: Failed to find static method id of "
                                       "com.ostrevan.tools.Platform.unixTime()"});
}

// Each row pairs an operation with the exact lines it may log, in order, so an empty list demands
// silence. moreGames expects two lines because the openUrl line follows its own. buyFeature logs
// the same line for a null id as for a real one, and must survive it.
TEST(NoHost, OperationsStillWriteTheirLogLines) {
    struct Case {
        std::function<void()> operation;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {[] { AppManager::shared()->rateMe(); }, {"hackyhack: rateMe()"}},
        {[] { AppManager::shared()->showLeaderBoard(); }, {"hackyhack: showLeaderboard()"}},
        {[] { AppManager::shared()->sendScore(10, LEADERBOARD_ID); }, {"hackyhack: sendScore()"}},
        {[] { AppManager::shared()->submitAchievement(ACHIEVEMENT_ID_100); },
         {"hackyhack: submitAchievement()"}},
        {[] { AppManager::shared()->moreGames(); },
         {"hackyhack: moreGames()", "hackyhack: openUrl()"}},
        {[] { AppManager::shared()->shareTheGame(2); }, {}},
        {[] { AppManager::shared()->backToSystem(); }, {}},
        {[] { AdmobChartboost::shared()->showInterstitialAdmob(); }, {}},
        {[] { AdmobChartboost::shared()->playRewardedVideo(0); }, {}},
        {[] { PaymentManager::shared()->buyFeature(IAP1_CONST_CHAR_ID); },
         {"hackyhack: buyFeature!"}},
        {[] { PaymentManager::shared()->buyFeature(nullptr); }, {"hackyhack: buyFeature!"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A fresh capture for each row keeps the lines of one operation out of the next
        // comparison.
        hosttest::LogLines log;
        cases[i].operation();
        EXPECT_EQ(log.lines(), cases[i].lines) << "operation " << i;
    }
}

// The lookup is exact: upper case in ".IAP1" or one trailing space turns a known product into 0
// coins. Null, empty and unlisted ids give 0 as well, so 0 means that there is nothing to credit.
TEST(NoHost, ProductTableMatchesIdsByteForByte) {
    struct Case {
        const char* id;
        long coins;
    };
    // Must outlive the table, which keeps only the pointer from c_str().
    const std::string iap1WithSuffix = std::string(IAP1_CONST_CHAR_ID) + " ";
    const Case cases[] = {
        {IAP1_CONST_CHAR_ID, 20000000},
        {IAP2_CONST_CHAR_ID, 9000000},
        {IAP3_CONST_CHAR_ID, 2000000},
        {IAP4_CONST_CHAR_ID, 900000},
        {IAP5_CONST_CHAR_ID, 375000},
        {IAP6_CONST_CHAR_ID, 100000},
        {IAP7_CONST_CHAR_ID, 0},
        {"", 0},
        {nullptr, 0},
        {APPLICATION_ID ".IAP1", 0},
        {iap1WithSuffix.c_str(), 0},
        {APPLICATION_ID ".iap7", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaymentManager::coinsForProduct(c.id), c.coins) << (c.id ? c.id : "(null)");
    }
}

TEST(NoHost, CompletedPurchaseCreditsAndIsSavedAtOnce) {
    // Declared before the purchase so that the save lands in the temporary folder, which is
    // removed when the test ends.
    hosttest::ScratchWritableDir dir;
    hosttest::resetProfile(1000, 0);
    hosttest::LogLines log;
    PaymentManager::shared()->onComplete(IAP5_CONST_CHAR_ID);

    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + 375000);
    // The score rises by a tenth of the coins credited: 375000 / 10 = 37500, from a start of 0.
    EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), 37500);
    EXPECT_EQ(log.count(std::string("hackyhack: onComplete prodID=") + IAP5_CONST_CHAR_ID), 1);

    // What is on disk is the credited balance, not the one before the purchase.
    PlayerProfile reloaded;
    // A separate object reads the file, so the balance held in memory by the shared profile cannot
    // hide a missing save.
    reloaded.Load("profile.dat");
    EXPECT_EQ(reloaded.getCoins(), 1000 + 375000);
}

TEST(NoHost, UnknownPurchaseCreditsNothingAndWritesNoFile) {
    hosttest::ScratchWritableDir dir;
    for (const char* id : {IAP7_CONST_CHAR_ID, "com.example.other", ""}) {
        // Starting from a score of 5 tells an untouched score from one set to 0. Resetting the
        // profile writes no file itself, or the check after the loop would fail.
        hosttest::resetProfile(1000, 5);
        hosttest::LogLines log;
        PaymentManager::shared()->onComplete(id);
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000) << id;
        EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), 5) << id;
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("hackyhack: onComplete prodID=") + id});
    }
    // One folder serves the whole loop, so this single check covers all three ids.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "profile.dat"));
}

TEST(NoHost, CancelledPurchaseOnlyLogs) {
    hosttest::resetProfile(1000, 0);
    hosttest::LogLines log;
    PaymentManager::shared()->onCancel();
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
    // The cancel line is the whole log, so no purchase line may appear beside it.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Payment Failed"});
}

// The reward follows the same rule as a purchase: 2500 coins take the balance from 1000 to 3500
// and add 2500 / 10 = 250 to the score. The two log lines show the order in which the call passes
// through the managers.
TEST(NoHost, VideoRewardCreditsThroughBothManagers) {
    hosttest::resetProfile(1000, 0);
    hosttest::LogLines log;
    AppManager::shared()->giveVideoReward(2500);
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 3500);
    EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), 250);
    const auto lines = log.lines();
    // Stops before indexing a list that is too short. Further lines are allowed after the first
    // two.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "hackyhack: reward from video: 2500");
    EXPECT_EQ(lines[1], "hackyhack: giveVideoReward: 2500");
}

// A reward may arrive in the background or as the app closes, after its last save: it is
// saved at once. A negative amount from the host never takes coins away.
TEST(NoHost, AVideoRewardIsSavedAtOnceAndANegativeOneCreditsNothing) {
    hosttest::ScratchWritableDir dir;
    struct Case {
        int amount;
        int64_t credited;
    };
    // The order matters, because the folder is shared by all the steps. The first one leaves 1000
    // + 2500 = 3500 on disk, so finding 1000 after -500000 proves that the file was written again
    // although nothing was credited. INT_MIN is the extreme case, as its negation does not fit in
    // an int.
    for (const Case c : {Case{2500, 2500}, Case{-500000, 0}, Case{INT_MIN, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.amount);
        hosttest::resetProfile(1000, 0);
        hosttest::LogLines log;
        AppManager::shared()->giveVideoReward(c.amount);
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + c.credited);
        const engine::DataFileRead read =
            engine::readDataFile(dir.path() + "profile.dat", MAX_PROFILE_FILE_BYTES);
        PlayerProfile saved;
        // Requires that the values came from the file; otherwise the next line would compare the
        // balance of a profile that was not loaded from it.
        ASSERT_TRUE(loadProfileFromBytes(saved, read.data.data(), read.data.size()).fromFile);
        EXPECT_EQ(saved.getCoins(), 1000 + c.credited);
    }
}

}  // namespace
