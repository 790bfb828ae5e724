// Advertising through the host activity: interstitials and rewarded videos.
#pragma once

class AdmobChartboost {
  public:
    static AdmobChartboost* shared();

    void showInterstitialAdmob();
    // The argument is not used; the reward arrives later through the host's callback.
    void playRewardedVideo(int unused);

    // Credits a video's reward to the profile; runs on the main thread.
    void giveVideoReward(int amount);

  private:
    AdmobChartboost() = default;
};
