#include "Host/AdmobChartboost.h"

#include <algorithm>

#include "BuildSettings.h"
#include "Host/HostServices.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/GameConstants.h"
#include "engine/core/Log.h"

void AdmobChartboost::showInterstitialAdmob() {
    host.showInterstitialAdmob();
}

void AdmobChartboost::playRewardedVideo(int) {
    host.playRewardedVideo();
}

void AdmobChartboost::giveVideoReward(int amount) {
    engine::log("hackyhack: giveVideoReward: %d", amount);
    // A reward never takes coins away, whatever text the host sent.
    profile.addCoins(std::max(amount, 0));
    // Saved at once, like a purchase: the reward may arrive while the app is in the
    // background or closing, after its last save.
    profile.Save(PROFILE_FILE_NAME);
}
