/*
 * Passes the game's requests to the host through static Java methods of HOST_MANAGER_CLASS. Each
 * is found by its name and JNI signature, plain strings the C++ compiler cannot check, so a change
 * on the Java side has to be repeated here. giveVideoReward runs the other way, taking a reward
 * from the host to AdmobChartboost.
 */
#include "Platform/AppManager.h"

#include "BuildSettings.h"
#include "Platform/AdmobChartboost.h"
#include "Platform/HostConstants.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

AppManager* AppManager::shared() {
    static AppManager instance;
    return &instance;
}

void AppManager::rateMe() {
    engine::log("hackyhack: rateMe()");
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "rateApp", "()V");
}

void AppManager::showLeaderBoard() {
    engine::log("hackyhack: showLeaderboard()");
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "showLeaderboards", "()V");
}

void AppManager::sendScore(int score, const char* id) {
    engine::log("hackyhack: sendScore()");
    // The Java method takes the id before the score, the reverse of sendScore's own parameters.
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "updateTopScoreLeaderboard",
                                    "(Ljava/lang/String;I)V", id, score);
}

void AppManager::submitAchievement(const char* id) {
    engine::log("hackyhack: submitAchievement()");
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "submitAchievement",
                                    "(Ljava/lang/String;)V", id);
}

void AppManager::moreGames() {
    engine::log("hackyhack: moreGames()");
    openUrl(MORE_GAMES_URL);
}

void AppManager::openUrl(const std::string& url) {
    engine::log("hackyhack: openUrl()");
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "openUrl", "(Ljava/lang/String;)V", url);
}

void AppManager::shareTheGame(int channel) {
    // Text first, then subject: both are strings, so swapping them would still fit the signature.
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "shareTheGame",
                                    "(Ljava/lang/String;Ljava/lang/String;I)V",
                                    MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, channel);
}

void AppManager::backToSystem() {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "backToSystem", "()V");
}

// A negative amount ends up crediting 0, since AdmobChartboost clamps it before saving the
// profile.
void AppManager::giveVideoReward(int amount) {
    engine::log("hackyhack: reward from video: %i", amount);
    AdmobChartboost::shared()->giveVideoReward(amount);
}
