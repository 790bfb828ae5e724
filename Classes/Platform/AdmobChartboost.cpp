#include "Platform/AdmobChartboost.h"

#include "BuildSettings.h"
#include "Profile/PlayerProfile.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

AdmobChartboost* AdmobChartboost::shared() {
    static AdmobChartboost instance;
    return &instance;
}

void AdmobChartboost::showInterstitialAdmob() {
    JniHelper::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showInterstitialAdmob", "()V");
}

void AdmobChartboost::playRewardedVideo(int) {
    JniHelper::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "playRewardedVideo", "()V");
}

void AdmobChartboost::giveVideoReward(int amount) {
    engine::log("hackyhack: giveVideoReward: %d", amount);
    PlayerProfile::getInstance()->addCoins(amount);
}
