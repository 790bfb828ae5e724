// The round counter against the real host bridge: a Java VM runs the sandbox host, whose
// call record shows when the table asks for an interstitial advertisement.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostJvm.h"
#include "Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "engine/jni/JniHelper.h"

namespace {

using engine::jni::JniHelper;
using Table = BaccaratGameScene;

constexpr const char SANDBOX_CLASS[] = "com/app/manager/SandboxHost";

std::vector<std::string> recordedCalls() {
    std::vector<std::string> calls;
    auto method =
        JniHelper::findStaticMethod(SANDBOX_CLASS, "recordedCalls", "()[Ljava/lang/String;");
    if (!method) return calls;
    engine::jni::LocalRef array(method->env,
                                method->env->CallStaticObjectMethod(method->cls(), method->id));
    if (JniHelper::clearException(method->env) || !array) return calls;
    auto* strings = static_cast<jobjectArray>(array.get());
    const jsize count = method->env->GetArrayLength(strings);
    for (jsize i = 0; i < count; ++i) {
        engine::jni::LocalRef item(method->env, method->env->GetObjectArrayElement(strings, i));
        calls.push_back(JniHelper::toUtf8(method->env, static_cast<jstring>(item.get())));
    }
    return calls;
}

int interstitials() {
    const auto calls = recordedCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "showInterstitialAdmob()"));
}

class SandboxHostEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        desktop::HostJvmOptions options;
        options.classPath = desktop::HostJvm::defaultClassPath();
        options.allowBrowser = false;
        std::string error;
        ASSERT_TRUE(desktop::HostJvm::start(options, error)) << error;
    }
};

TEST(TableHostTest, InterstitialAfterEveryEighthRound) {
    TableFixture t;
    t.profile().setShowRateWhenSpinning(3, 1);  // the rate prompt would cover the table
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(SANDBOX_CLASS, "clearRecordedCalls", "()V"));
    for (int round = 1; round <= 9; ++round) {
        t.press("rebet");
        if (round == 1) t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
        ASSERT_TRUE(t.dealAndFinish()) << "round " << round;
        EXPECT_EQ(interstitials(), round >= 8 ? 1 : 0) << "after round " << round;
    }
    EXPECT_EQ(Table::getSpinningCount(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SandboxHostEnvironment);
    return RUN_ALL_TESTS();
}
