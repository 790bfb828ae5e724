// The game's door to the host's store page, games service, web pages and sharing: writes
// the operation's log line and calls its context's host services. Every call is
// fire-and-forget; without a host it does nothing. Each game context holds one.
#pragma once

#include <string>

class GameContext;

class AppManager {
  public:
    // The current game context's.
    static AppManager* shared();
    explicit AppManager(GameContext& game) : context(game) {}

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

  private:
    GameContext& context;
};
