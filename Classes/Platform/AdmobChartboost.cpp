#include "Platform/AdmobChartboost.h"

#include <algorithm>

#include "App/GameContext.h"
#include "BuildSettings.h"
#include "Platform/GameConstants.h"
#include "Profile/PlayerProfile.h"
#include "engine/core/Log.h"

AdmobChartboost* AdmobChartboost::shared() {
    return &GameContext::current().ads();
}

void AdmobChartboost::showInterstitialAdmob() {
    context.host().showInterstitialAdmob();
}

void AdmobChartboost::playRewardedVideo(int) {
    context.host().playRewardedVideo();
}

void AdmobChartboost::giveVideoReward(int amount) {
    engine::log("hackyhack: giveVideoReward: %d", amount);
    // A reward never takes coins away, whatever text the host sent.
    PlayerProfile* profile = &context.profile();
    profile->addCoins(std::max(amount, 0));
    // Saved at once, like a purchase: the reward may arrive while the app is in the
    // background or closing, after its last save.
    profile->Save(PROFILE_FILE_NAME);
}
