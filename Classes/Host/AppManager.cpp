/*
 * Passes the game's requests on to the host, mostly after a log line, and returns no result to the
 * caller. Progress reports from the profile take the same path as direct calls, while video
 * rewards go to the advertising object instead.
 */
#include "Host/AppManager.h"

#include "BuildSettings.h"
#include "Host/AdmobChartboost.h"
#include "Host/HostConstants.h"
#include "Host/HostServices.h"
#include "engine/core/Log.h"

void AppManager::rateMe() {
    engine::log("hackyhack: rateMe()");
    host.rateApp();
}

void AppManager::showLeaderBoard() {
    engine::log("hackyhack: showLeaderboard()");
    host.showLeaderboards();
}

void AppManager::sendScore(int score, const char* id) {
    engine::log("hackyhack: sendScore()");
    // A null id is sent on as an empty string.
    host.updateTopScoreLeaderboard(id ? id : "", score);
}

void AppManager::submitAchievement(const char* id) {
    engine::log("hackyhack: submitAchievement()");
    host.submitAchievement(id ? id : "");
}

void AppManager::moreGames() {
    engine::log("hackyhack: moreGames()");
    // Goes through openUrl(), so two log lines are written.
    openUrl(MORE_GAMES_URL);
}

void AppManager::openUrl(const std::string& url) {
    engine::log("hackyhack: openUrl()");
    host.openUrl(url);
}

void AppManager::shareTheGame(int channel) {
    host.shareTheGame(MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, channel);
}

void AppManager::backToSystem() {
    host.backToSystem();
}

void AppManager::giveVideoReward(int amount) {
    engine::log("hackyhack: reward from video: %i", amount);
    // The line above logs the amount as received; the advertising object raises a negative one to
    // 0, credits it and saves the profile.
    ads.giveVideoReward(amount);
}

void AppManager::scoreReached(int score, const char* leaderboardId) {
    sendScore(score, leaderboardId);
}

void AppManager::achievementReached(const char* achievementId) {
    submitAchievement(achievementId);
}
