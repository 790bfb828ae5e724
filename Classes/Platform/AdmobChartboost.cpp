#include "Platform/AdmobChartboost.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Platform/GameConstants.h"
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
    // A reward never takes coins away, whatever text the host sent.
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addCoins(std::max(amount, 0));
    // Saved at once, like a purchase: the reward may arrive while the app is in the
    // background or closing, after its last save.
    profile->Save(PROFILE_FILE_NAME);
}
