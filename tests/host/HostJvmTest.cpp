// The bridge against a real Java VM running the sandbox host: calls reach Java with their
// arguments, native callbacks resolve by their JNI names, and their effects wait for the
// main-thread queue. One VM serves the whole process.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "Host/AdmobChartboost.h"
#include "Host/AppManager.h"
#include "Host/HostCallbacks.h"
#include "Host/HostConstants.h"
#include "Host/HostText.h"
#include "Host/PaymentManager.h"
#include "Host/Platform.h"
#include "HostTestSupport.h"
#include "Logic/Profile/PlayerProfile.h"
#include "SandboxHost.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using engine::jni::JniHelper;
using engine::jni::LocalRef;
using sandbox::SandboxHost;

namespace {

// A missing environment is reported as a failure without stopping the test, and null is still
// returned.
JNIEnv* env() {
    JNIEnv* e = JniHelper::getEnv();
    if (!e) ADD_FAILURE() << "no JNIEnv";
    return e;
}

std::vector<std::string> recordedCalls() {
    return SandboxHost::recordedCalls();
}

void clearRecordedCalls() {
    // A failed assertion leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(SandboxHost::clearRecordedCalls());
}

// Waits until the sandbox's delivery thread has made every answer it was asked for.
void awaitDeliveries() {
    ASSERT_TRUE(SandboxHost::awaitDeliveries(10000)) << "sandbox host did not answer within 10 s";
}

// No frames are stepped in these tests, so they drain the queue themselves. That lets a test look
// at the profile both before and after a native callback takes effect.
void runMainThreadQueue() {
    engine::Director::getInstance()->getScheduler()->runFunctionsFromOtherThreads();
}

// Calls one of the host's native methods the way Java does, so the VM resolves it by name.
void callNative(const char* classPath, const char* name, const char* signature,
                const char* text = nullptr) {
    // The lookup returns the environment, class and method id together, or nothing when the VM has
    // no such static method.
    auto method = JniHelper::findStaticMethod(classPath, name, signature);
    ASSERT_TRUE(method) << classPath << "." << name;
    // A null text selects the call without arguments, so the signature must be "()V" then and take
    // one string otherwise. An empty text still counts as text and passes an empty Java string.
    if (text) {
        LocalRef arg = JniHelper::newString(method->env, text);
        method->env->CallStaticVoidMethod(method->cls(), method->id, arg.get());
    } else {
        method->env->CallStaticVoidMethod(method->cls(), method->id);
    }
    // A pending Java exception would upset the JNI calls that follow, so it is cleared here as
    // well as reported.
    ASSERT_FALSE(JniHelper::clearException(method->env)) << name << " threw";
}

void completePurchase(const char* id) {
    callNative(HOST_MANAGER_CLASS, "jniOnComplete", "(Ljava/lang/String;)V", id);
}

// Starts the VM once for the whole run, because a process cannot make a second one after the
// first. The director is created here too, on the main thread, before any test drains its
// scheduler.
class HostJvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SandboxHost::start({}, error)) << error;
        engine::Director::getInstance();
    }
};

// Gives each test an empty call record, a profile with 1000 coins and a leaderboard score of 0,
// and a scratch folder for saves. Answers may arrive from a Java thread, so both ends of a test
// also settle the queue.
class HostJvm : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SandboxHost::isRunning());
        // Leftover callbacks run first: they can credit coins and call Java, which would spoil the
        // record and the profile set up below.
        runMainThreadQueue();
        clearRecordedCalls();
        hosttest::resetProfile(1000, 0);
    }
    void TearDown() override {
        // Deliveries put work on the queue, so they must be finished before it is drained; the
        // other way round, a late answer would reach the next test.
        awaitDeliveries();
        runMainThreadQueue();
    }

    // Made before SetUp and destroyed after TearDown, so saves from both land in the scratch
    // folder.
    hosttest::ScratchWritableDir dir;
};

TEST_F(HostJvm, EveryOperationReachesJavaWithItsArguments) {
    struct Case {
        std::function<void()> operation;
        std::vector<std::string> calls;
    };
    // The three share cases differ in just the closing number, which each adds to this common
    // start.
    const std::string share = std::string("shareTheGame(") + MCONSTANTS_TEXT_SHARE_GAME + ", " +
                              MCONSTANTS_TEXT_SUBJECT + ", ";
    // In the case with bad bytes, 0xFF becomes one replacement character and the pair 0xC0 0x80
    // becomes another, so three bytes arrive as two characters. A null id arrives as an empty
    // string.
    const Case cases[] = {
        {[] { AppManager::shared()->rateMe(); }, {"rateApp()"}},
        {[] { AppManager::shared()->showLeaderBoard(); }, {"showLeaderboards()"}},
        {[] { AppManager::shared()->sendScore(37500, LEADERBOARD_ID); },
         {std::string("updateTopScoreLeaderboard(") + LEADERBOARD_ID + ", 37500)"}},
        {[] { AppManager::shared()->sendScore(-7, "board"); },
         {"updateTopScoreLeaderboard(board, -7)"}},
        {[] { AppManager::shared()->submitAchievement(ACHIEVEMENT_ID_500); },
         {std::string("submitAchievement(") + ACHIEVEMENT_ID_500 + ")"}},
        {[] { AppManager::shared()->moreGames(); },
         {std::string("openUrl(") + MORE_GAMES_URL + ")"}},
        {[] { AppManager::shared()->openUrl("https://quorvel.example/a?b=c"); },
         {"openUrl(https://quorvel.example/a?b=c)"}},
        {[] { AppManager::shared()->shareTheGame(0); }, {share + "0)"}},
        {[] { AppManager::shared()->shareTheGame(1); }, {share + "1)"}},
        {[] { AppManager::shared()->shareTheGame(2); }, {share + "2)"}},
        {[] { AppManager::shared()->backToSystem(); }, {"backToSystem()"}},
        {[] { AdmobChartboost::shared()->showInterstitialAdmob(); }, {"showInterstitialAdmob()"}},
        {[] { PaymentManager::shared()->buyFeature(IAP3_CONST_CHAR_ID); },
         {std::string("buyProduct(") + IAP3_CONST_CHAR_ID + ")"}},
        // Bytes that are not UTF-8 reach Java as replacement characters, not as a VM abort.
        {[] { AppManager::shared()->submitAchievement("ach\xFF\xC0\x80"); },
         {"submitAchievement(ach\xEF\xBF\xBD\xEF\xBF\xBD)"}},
        {[] { AppManager::shared()->submitAchievement(nullptr); }, {"submitAchievement()"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The whole list is compared below, so calls from the case before must be gone.
        clearRecordedCalls();
        cases[i].operation();
        EXPECT_EQ(recordedCalls(), cases[i].calls) << "operation " << i;
        // A purchase answers later; settle it so it cannot leak into the next case.
        awaitDeliveries();
        runMainThreadQueue();
    }
}

TEST_F(HostJvm, UnixTimeIsTheHostClock) {
    ASSERT_TRUE(
        JniHelper::callStaticVoidMethod(HOST_TIME_CLASS, "setTimeForTesting", "(I)V", 1700000000));
    EXPECT_EQ(Platform::unixTime(), 1700000000u);
    // Setting the test time is not recorded, so the one entry proves that the value came from
    // asking the host.
    EXPECT_EQ(recordedCalls(), std::vector<std::string>{"unixTime()"});
    // A negative value releases the fixed time.
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(HOST_TIME_CLASS, "setTimeForTesting", "(I)V", -1));
    // Back on the wall clock: some time after this code was written.
    EXPECT_GT(Platform::unixTime(), 1700000000u);
}

// The pack worth 375000 takes the profile from 1000 to 376000 coins and the leaderboard score from
// 0 to 37500. Resetting in each round keeps these sums independent of the order of the table.
TEST_F(HostJvm, EachProductCreditsItsCoinsAndATenthToTheLeaderboard) {
    struct Case {
        const char* id;
        long coins;
    };
    const Case cases[] = {
        {IAP1_CONST_CHAR_ID, 20000000}, {IAP2_CONST_CHAR_ID, 9000000},
        {IAP3_CONST_CHAR_ID, 2000000},  {IAP4_CONST_CHAR_ID, 900000},
        {IAP5_CONST_CHAR_ID, 375000},   {IAP6_CONST_CHAR_ID, 100000},
    };
    for (const Case& c : cases) {
        hosttest::resetProfile(1000, 0);
        clearRecordedCalls();
        completePurchase(c.id);
        // Java's call has returned, yet the coins are unchanged: the native side has just queued
        // the credit.
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000) << "credited off the queue";
        runMainThreadQueue();
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + c.coins) << c.id;
        EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), c.coins / 10) << c.id;
        const std::vector<std::string> calls = recordedCalls();
        ASSERT_FALSE(calls.empty());
        // The new score is sent to the leaderboard before any other host call the purchase makes.
        EXPECT_EQ(calls.front(), std::string("updateTopScoreLeaderboard(") + LEADERBOARD_ID + ", " +
                                     std::to_string(c.coins / 10) + ")");
        // A second profile read from disk shows that the credit was saved, not merely held in
        // memory.
        PlayerProfile saved;
        saved.Load("profile.dat");
        EXPECT_EQ(saved.getCoins(), 1000 + c.coins) << "purchase not saved: " << c.id;
    }
}

// The balance is not reset between ids, so a credit from any one of them would also fail the
// checks that follow.
TEST_F(HostJvm, FreeAndUnknownIdsCreditNothing) {
    for (const char* id : {IAP7_CONST_CHAR_ID, "com.example.other.iap1", "", "com.quorvel"}) {
        completePurchase(id);
        runMainThreadQueue();
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000) << id;
        EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), 0) << id;
    }
    // Not even a leaderboard update is sent, over all four ids.
    EXPECT_TRUE(recordedCalls().empty());
}

// If the id were cut at the NUL it would match the first pack and credit 20000000 coins.
// callNative() cannot make this call, because its text is a C string that ends at the NUL.
TEST_F(HostJvm, AnIdWithANulInsideIsNotTheProductBeforeIt) {
    auto method =
        JniHelper::findStaticMethod(HOST_MANAGER_CLASS, "jniOnComplete", "(Ljava/lang/String;)V");
    ASSERT_TRUE(method);
    // Appending to a std::string keeps the NUL and the "x" after it, as the length is stored.
    LocalRef id = JniHelper::newString(method->env, std::string(IAP1_CONST_CHAR_ID) + '\0' + "x");
    method->env->CallStaticVoidMethod(method->cls(), method->id, id.get());
    ASSERT_FALSE(JniHelper::clearException(method->env));
    runMainThreadQueue();
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
}

// Both answers wait in the queue together, and equal ids are not merged: 1000 becomes 751000 coins
// and the score 75000.
TEST_F(HostJvm, TwoCompletionsCreditTwice) {
    hosttest::LogLines log;
    completePurchase(IAP5_CONST_CHAR_ID);
    completePurchase(IAP5_CONST_CHAR_ID);
    runMainThreadQueue();
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + 2 * 375000);
    EXPECT_EQ(PlayerProfile::getInstance()->getLeaderboardScore(), 2 * 37500);
    // Each completion logs one line from the native entry point and one from the handler, so two
    // purchases give two of both.
    EXPECT_EQ(log.count(std::string("hackyhack: jni call onComplete: ") + IAP5_CONST_CHAR_ID), 2);
    EXPECT_EQ(log.count(std::string("hackyhack: onComplete prodID=") + IAP5_CONST_CHAR_ID), 2);
}

TEST_F(HostJvm, CancelLogsAndCreditsNothing) {
    hosttest::LogLines log;
    callNative(HOST_MANAGER_CLASS, "jniOnCancel", "()V");
    EXPECT_TRUE(log.lines().empty()) << "handled off the main thread queue";
    runMainThreadQueue();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"jni call onCancel", "Payment Failed"}));
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
}

// Leading spaces are skipped, text without a number counts as 0, and 99999999999 is held at
// 2147483647, the largest signed 32-bit value. The leaderboard gets a tenth, rounded down:
// 214748364 for that last case.
TEST_F(HostJvm, VideoRewardTextIsCreditedButTheActivitysReportIsNot) {
    struct Case {
        const char* text;
        long credited;
    };
    const Case cases[] = {
        {"2500", 2500}, {" 40", 40}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        hosttest::resetProfile(1000, 0);
        clearRecordedCalls();
        hosttest::LogLines log;
        callNative(HOST_MANAGER_CLASS, "giveVideoReward", "(Ljava/lang/String;)V", c.text);
        runMainThreadQueue();
        EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + c.credited) << c.text;
        EXPECT_EQ(log.count("hackyhack: reward from video: " + std::to_string(c.credited)), 1);
        EXPECT_EQ(log.count("hackyhack: giveVideoReward: " + std::to_string(c.credited)), 1);
        // Even a reward of 0 re-sends the leaderboard score.
        EXPECT_EQ(recordedCalls().front(), std::string("updateTopScoreLeaderboard(") +
                                               LEADERBOARD_ID + ", " +
                                               std::to_string(c.credited / 10) + ")");
    }

    // The last case left a huge balance, so the profile goes back to 1000 before the second half.
    hosttest::resetProfile(1000, 0);
    hosttest::LogLines log;
    // The same text sent through the activity's class is logged and nothing more, so a video that
    // reports through both paths is paid once.
    callNative(HOST_ACTIVITY_CLASS, "videoReward", "(Ljava/lang/String;)V", "2500");
    runMainThreadQueue();
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"hackyhack video reward",
                                                     "hackyhack video reward value: 2500"}));
}

// Every answer that reaches the game is reported as one typed record, on the main thread
// and after its effect: an observer already sees the coins it names in the profile.
TEST_F(HostJvm, EachDeliveryIsReportedAsATypedRecordAfterItsEffect) {
    using Kind = HostCallbacks::DeliveryRecord::Kind;
    // Pairs each record with the balance read inside the observer, which is how the test tells
    // "after the effect" from "before" it.
    struct Seen {
        Kind kind;
        std::string product;
        int64_t coins;
        long balance;  // the profile's coins when the observer heard it
    };
    struct Case {
        const char* what;
        std::function<void()> answer;
        std::vector<Seen> heard;  // balances from 1000
    };
    const std::string withNul = std::string(IAP1_CONST_CHAR_ID) + '\0' + "x";
    // Builds an answer for the table. The inner lambda keeps just the pointer, which is fine for
    // the string literals passed here.
    const auto video = [](const char* text) {
        return [text] {
            callNative(HOST_MANAGER_CLASS, "giveVideoReward", "(Ljava/lang/String;)V", text);
        };
    };
    // A negative amount is reported as 0 and takes nothing away. A free id is still reported as a
    // completed purchase, with 0 coins, while the activity's own report produces no record.
    const Case cases[] = {
        {"a video", video("2500"), {{Kind::VideoReward, "", 2500, 3500}}},
        {"a video of nonsense", video("abc"), {{Kind::VideoReward, "", 0, 1000}}},
        {"a negative video", video("-40"), {{Kind::VideoReward, "", 0, 1000}}},
        {"a pack",
         [] { completePurchase(IAP5_CONST_CHAR_ID); },
         {{Kind::PurchaseCompleted, IAP5_CONST_CHAR_ID, 375000, 376000}}},
        {"a free id",
         [] { completePurchase(IAP7_CONST_CHAR_ID); },
         {{Kind::PurchaseCompleted, IAP7_CONST_CHAR_ID, 0, 1000}}},
        {"an id with a NUL",
         [&withNul] {
             auto method = JniHelper::findStaticMethod(HOST_MANAGER_CLASS, "jniOnComplete",
                                                       "(Ljava/lang/String;)V");
             ASSERT_TRUE(method);
             // The record shows the NUL as a replacement character followed by the "x", so an
             // observer sees that this is not the plain pack id.
             LocalRef id = JniHelper::newString(method->env, withNul);
             method->env->CallStaticVoidMethod(method->cls(), method->id, id.get());
             ASSERT_FALSE(JniHelper::clearException(method->env));
         },
         {{Kind::PurchaseCompleted, std::string(IAP1_CONST_CHAR_ID) + "\xEF\xBF\xBDx", 0, 1000}}},
        {"two packs",
         [] {
             // The expected balances are 101000 and then 201000: each record follows its own
             // credit, not both credits together.
             completePurchase(IAP6_CONST_CHAR_ID);
             completePurchase(IAP6_CONST_CHAR_ID);
         },
         {{Kind::PurchaseCompleted, IAP6_CONST_CHAR_ID, 100000, 101000},
          {Kind::PurchaseCompleted, IAP6_CONST_CHAR_ID, 100000, 201000}}},
        {"a cancel",
         [] { callNative(HOST_MANAGER_CLASS, "jniOnCancel", "()V"); },
         {{Kind::PurchaseCancelled, "", 0, 1000}}},
        {"the activity's own report",
         [] { callNative(HOST_ACTIVITY_CLASS, "videoReward", "(Ljava/lang/String;)V", "2500"); },
         {}},
    };
    for (const Case& c : cases) {
        hosttest::resetProfile(1000, 0);
        std::vector<Seen> heard;
        // The observer refers to this round's list, so it has to be removed before the round ends.
        const int id = HostCallbacks::addDeliveryObserver([&heard](const auto& record) {
            heard.push_back({record.kind, record.product, record.coins,
                             PlayerProfile::getInstance()->getCoins()});
        });
        c.answer();
        EXPECT_TRUE(heard.empty()) << c.what << ": reported off the main thread queue";
        runMainThreadQueue();
        // Removed ahead of the assertions, because a failing ASSERT leaves the test and would
        // strand an observer whose list is gone.
        HostCallbacks::removeDeliveryObserver(id);
        // Must stop on a mismatch, since the loop below indexes both lists by the same count.
        ASSERT_EQ(heard.size(), c.heard.size()) << c.what;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].kind, c.heard[i].kind) << c.what;
            EXPECT_EQ(heard[i].product, c.heard[i].product) << c.what;
            EXPECT_EQ(heard[i].coins, c.heard[i].coins) << c.what;
            EXPECT_EQ(heard[i].balance, c.heard[i].balance) << c.what;
        }
    }

    // A removed observer hears nothing more.
    int calls = 0;
    const int id = HostCallbacks::addDeliveryObserver([&calls](const auto&) { ++calls; });
    HostCallbacks::removeDeliveryObserver(id);
    completePurchase(IAP6_CONST_CHAR_ID);
    runMainThreadQueue();
    EXPECT_EQ(calls, 0);
}

// The purchase runs the full path: the game asks Java, the sandbox's delivery thread answers
// through the native method, and the queue applies it. The second recorded call proves the answer
// was already made while the profile still held 1000 coins.
TEST_F(HostJvm, StoreAnswerFromAJavaThreadWaitsForTheMainThreadQueue) {
    PaymentManager::shared()->buyFeature(IAP6_CONST_CHAR_ID);
    awaitDeliveries();
    const std::vector<std::string> calls = recordedCalls();
    // Has to stop on a mismatch, because the next line reads the second entry.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::string("delivered jniOnComplete(") + IAP6_CONST_CHAR_ID + ")");
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
    runMainThreadQueue();
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000 + 100000);
}

TEST_F(HostJvm, RewardedVideoFromAJavaThreadPaysTheSandboxAmount) {
    AdmobChartboost::shared()->playRewardedVideo(0);
    awaitDeliveries();
    // Checks only the first entry, as the sandbox also records what it delivers.
    EXPECT_EQ(recordedCalls().at(0), "playRewardedVideo()");
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(), 1000);
    runMainThreadQueue();
    // The expected sum is parsed from the sandbox's own constant, so the test follows a change of
    // that amount.
    EXPECT_EQ(PlayerProfile::getInstance()->getCoins(),
              1000 + parseHostAmount(SANDBOX_VIDEO_REWARD));
}

// JNI finds a method by name and signature together, so rateApp with an int argument and unixTime
// returning a long are both missing, although the names exist. Such a lookup leaves a Java
// exception pending, which the helper has to clear before it returns false.
TEST_F(HostJvm, MissingClassOrMethodIsASilentNoOp) {
    hosttest::LogLines log;
    EXPECT_FALSE(JniHelper::findStaticMethod("com/app/manager/NoSuchClass", "rateApp", "()V"));
    EXPECT_FALSE(JniHelper::findStaticMethod(HOST_MANAGER_CLASS, "noSuchMethod", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "rateApp", "(I)V", 3));
    EXPECT_FALSE(JniHelper::callStaticIntMethod(HOST_TIME_CLASS, "unixTime", "()J"));
    // No exception is left behind to break the next call.
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "rateApp", "()V"));
    // One entry, from the valid call: the failed attempts did not reach Java.
    EXPECT_EQ(recordedCalls(), std::vector<std::string>{"rateApp()"});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HostJvm, ManyCallsFromAThreadTheVmDidNotStart) {
    // The helper attaches such a thread itself and detaches it when the thread ends.
    std::thread worker([] {
        // The rising score makes each call distinct, so the last entry also shows that the calls
        // arrived in order.
        for (int i = 0; i < 200; ++i) AppManager::shared()->sendScore(i, "board");
    });
    // The record is read only after the thread has ended, which includes its detaching from the
    // VM.
    worker.join();
    EXPECT_EQ(recordedCalls().size(), 200u);
    EXPECT_EQ(recordedCalls().back(), "updateTopScoreLeaderboard(board, 199)");
}

}  // namespace

// A main of its own is needed to register the environment before the tests run. GoogleTest takes
// ownership of that object, so it is not deleted here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HostJvmEnvironment);
    return RUN_ALL_TESTS();
}
