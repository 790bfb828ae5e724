// Advertising through the host activity: interstitials and rewarded videos. Each game
// context holds one.
#pragma once

class GameContext;

class AdmobChartboost {
  public:
    // The current game context's.
    static AdmobChartboost* shared();
    explicit AdmobChartboost(GameContext& game) : context(game) {}

    void showInterstitialAdmob();
    // The argument is not used; the reward arrives later through the host's callback.
    void playRewardedVideo(int unused);

    // Credits a video's reward to the profile; runs on the main thread.
    void giveVideoReward(int amount);

  private:
    GameContext& context;
};
