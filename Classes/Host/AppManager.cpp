#include "Host/AppManager.h"

#include "Host/GameContext.h"
#include "BuildSettings.h"
#include "Host/HostConstants.h"
#include "engine/core/Log.h"

AppManager* AppManager::shared() {
    return &GameContext::current().appManager();
}

void AppManager::rateMe() {
    engine::log("hackyhack: rateMe()");
    context.host().rateApp();
}

void AppManager::showLeaderBoard() {
    engine::log("hackyhack: showLeaderboard()");
    context.host().showLeaderboards();
}

void AppManager::sendScore(int score, const char* id) {
    engine::log("hackyhack: sendScore()");
    context.host().updateTopScoreLeaderboard(id ? id : "", score);
}

void AppManager::submitAchievement(const char* id) {
    engine::log("hackyhack: submitAchievement()");
    context.host().submitAchievement(id ? id : "");
}

void AppManager::moreGames() {
    engine::log("hackyhack: moreGames()");
    openUrl(MORE_GAMES_URL);
}

void AppManager::openUrl(const std::string& url) {
    engine::log("hackyhack: openUrl()");
    context.host().openUrl(url);
}

void AppManager::shareTheGame(int channel) {
    context.host().shareTheGame(MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, channel);
}

void AppManager::backToSystem() {
    context.host().backToSystem();
}

void AppManager::giveVideoReward(int amount) {
    engine::log("hackyhack: reward from video: %i", amount);
    context.ads().giveVideoReward(amount);
}
