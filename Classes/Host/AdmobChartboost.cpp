#include "Host/AdmobChartboost.h"

#include <algorithm>

#include "Host/GameContext.h"
#include "BuildSettings.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Profile/PlayerProfile.h"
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
