#include "Platform/AdmobChartboost.h"

#include "App/GameContext.h"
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
    context.profile().addCoins(amount);
}
