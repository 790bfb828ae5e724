#include "Platform/AppManager.h"

#include "BuildSettings.h"
#include "Platform/AdmobChartboost.h"
#include "Platform/HostConstants.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

AppManager* AppManager::shared() {
    static AppManager instance;
    return &instance;
}

void AppManager::rateMe() {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "rateApp", "()V");
}

void AppManager::showLeaderBoard() {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "showLeaderboards", "()V");
}

void AppManager::sendScore(int score, const char* id) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "updateTopScoreLeaderboard",
                                    "(Ljava/lang/String;I)V", id, score);
}

void AppManager::submitAchievement(const char* id) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "submitAchievement",
                                    "(Ljava/lang/String;)V", id);
}

void AppManager::moreGames() {
    openUrl(MORE_GAMES_URL);
}

void AppManager::openUrl(const std::string& url) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "openUrl", "(Ljava/lang/String;)V", url);
}

void AppManager::shareTheGame(int channel) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "shareTheGame",
                                    "(Ljava/lang/String;Ljava/lang/String;I)V",
                                    MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, channel);
}

void AppManager::giveVideoReward(int amount) {
    (void)amount;
}
