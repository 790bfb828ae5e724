// Advertising through the host activity: interstitials and rewarded videos. Each game
// context holds one.
#pragma once

class HostServices;
class PlayerProfile;

class AdmobChartboost {
  public:
    // The current game context's.
    static AdmobChartboost* shared();
    AdmobChartboost(HostServices& hostServices, PlayerProfile& player)
        : host(hostServices), profile(player) {}

    void showInterstitialAdmob();
    // The argument is not used; the reward arrives later through the host's callback.
    void playRewardedVideo(int unused);

    // Credits a video's reward to the profile; runs on the main thread.
    void giveVideoReward(int amount);

  private:
    HostServices& host;
    PlayerProfile& profile;
};
