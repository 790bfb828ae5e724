// Everything the game asks of the Java host, as one interface: the store's rating page and
// products, the games service, web pages, sharing, advertisements and the wall clock. The
// bridge classes (AppManager, AdmobChartboost, PaymentManager, Platform) write their log
// lines and then call it; the game context owns the one in use.
//
// Two implementations: JniHostServices calls the host's static Java methods (a silent no-op
// without a host), and the tests' recording host keeps every call and sets the clock.
// Answers come back through the native callbacks (HostCallbacks.h), never as return values.
#pragma once

#include <cstdint>
#include <string>

class HostServices {
  public:
    virtual ~HostServices() = default;

    virtual void rateApp() = 0;
    virtual void showLeaderboards() = 0;
    virtual void updateTopScoreLeaderboard(const std::string& leaderboardId, int score) = 0;
    virtual void submitAchievement(const std::string& achievementId) = 0;
    virtual void openUrl(const std::string& url) = 0;
    // channel: 0 = WhatsApp, 1 = e-mail, 2 = SMS.
    virtual void shareTheGame(const std::string& text, const std::string& subject, int channel) = 0;
    virtual void buyProduct(const std::string& productId) = 0;
    virtual void showInterstitialAdmob() = 0;
    virtual void playRewardedVideo() = 0;
    // Hands the Back action to the system (a phone leaves the game or goes to the last app).
    virtual void backToSystem() = 0;
    // Puts the text on the clipboard (SDL's, on the desktop window and on Android); false
    // when there is none.
    virtual bool copyText(const std::string& text) = 0;
    // Seconds since 1970-01-01 UTC; 0 when there is no host clock.
    virtual std::uint32_t unixTime() = 0;
};
