// The game's door to the host's store page, games service, web pages and sharing: writes
// the operation's log line and calls the host services it was made with. Every call is
// fire-and-forget; without a host it does nothing. Each game context holds one, and passes
// the profile's progress reports on to it.
#pragma once

#include <string>

#include "Logic/Profile/ProgressObserver.h"

class AdmobChartboost;
class HostServices;

class AppManager final : public ProgressObserver {
  public:
    // The current game context's.
    static AppManager* shared();
    AppManager(HostServices& hostServices, AdmobChartboost& advertising)
        : host(hostServices), ads(advertising) {}

    void rateMe();
    void showLeaderBoard();
    void sendScore(int score, const char* id);
    void submitAchievement(const char* id);
    void moreGames();
    void openUrl(const std::string& url);
    // channel: 0 = WhatsApp, 1 = e-mail, 2 = SMS.
    void shareTheGame(int channel);
    // Back at the home screen on a phone: the host hands it to the system, which decides
    // what leaving the app means there.
    void backToSystem();

    // A rewarded video has paid out; runs on the main thread.
    void giveVideoReward(int amount);

    // The profile's reports: sendScore and submitAchievement, with their log lines.
    void scoreReached(int score, const char* leaderboardId) override;
    void achievementReached(const char* achievementId) override;

  private:
    HostServices& host;
    AdmobChartboost& ads;
};
