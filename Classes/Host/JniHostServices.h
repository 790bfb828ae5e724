// The host services over JNI: each call looks up the host's static method by class path,
// name and signature and calls it; a method that cannot be found makes the call a no-op.
#pragma once

#include <functional>

#include "Host/HostServices.h"

class JniHostServices final : public HostServices {
  public:
    // Where Back goes on the device: set by the device's entry point (SDL's activity takes
    // it there); without one, Back goes to the host's static method like every other call.
    static void setSystemBack(std::function<void()> hand);

    void rateApp() override;
    void showLeaderboards() override;
    void updateTopScoreLeaderboard(const std::string& leaderboardId, int score) override;
    void submitAchievement(const std::string& achievementId) override;
    void openUrl(const std::string& url) override;
    void shareTheGame(const std::string& text, const std::string& subject, int channel) override;
    void buyProduct(const std::string& productId) override;
    void showInterstitialAdmob() override;
    void playRewardedVideo() override;
    void backToSystem() override;
    // Through the platform's clipboard (engine::Application's writer).
    bool copyText(const std::string& text) override;
    // Without the host's time class it logs why (debug, tag "Platform") and gives 0.
    std::uint32_t unixTime() override;
};
