/*
 * Forwards each host request to a static Java method through JniHelper, naming class, method and
 * signature. Back can be diverted to an installed function, and the clipboard goes through the
 * engine instead of Java. Only the clock reads a Java result, so it looks up the method itself and
 * handles failure on the spot.
 */
#include "Host/JniHostServices.h"

#include "engine/platform/Application.h"

#include "BuildSettings.h"
#include "Host/HostConstants.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

#include <utility>

using engine::jni::JniHelper;

namespace {

// One function shared by all instances, created on first use so that it can be set before any
// instance exists.
std::function<void()>& systemBack() {
    static std::function<void()> hand;
    return hand;
}

}  // namespace

// Replaces the earlier function; an empty one restores the call to the host's static method.
void JniHostServices::setSystemBack(std::function<void()> hand) {
    systemBack() = std::move(hand);
}

void JniHostServices::backToSystem() {
    if (systemBack()) {
        // An installed function takes over completely, and the Java method is then not called.
        systemBack()();
        return;
    }
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "backToSystem", "()V");
}

bool JniHostServices::copyText(const std::string& text) {
    return engine::Application::copyToClipboard(text);
}

void JniHostServices::rateApp() {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "rateApp", "()V");
}

void JniHostServices::showLeaderboards() {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "showLeaderboards", "()V");
}

void JniHostServices::updateTopScoreLeaderboard(const std::string& leaderboardId, int score) {
    // The signature must match the Java method exactly: a String and an int in, nothing back.
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "updateTopScoreLeaderboard",
                                    "(Ljava/lang/String;I)V", leaderboardId, score);
}

void JniHostServices::submitAchievement(const std::string& achievementId) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "submitAchievement",
                                    "(Ljava/lang/String;)V", achievementId);
}

void JniHostServices::openUrl(const std::string& url) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "openUrl", "(Ljava/lang/String;)V", url);
}

void JniHostServices::shareTheGame(const std::string& text, const std::string& subject,
                                   int channel) {
    // The Java side receives text, subject and channel in this order; swapping the two strings
    // would still fit the signature.
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "shareTheGame",
                                    "(Ljava/lang/String;Ljava/lang/String;I)V", text, subject,
                                    channel);
}

void JniHostServices::buyProduct(const std::string& productId) {
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "buyProduct", "(Ljava/lang/String;)V",
                                    productId);
}

void JniHostServices::showInterstitialAdmob() {
    // Advertisements are looked up on the activity class, not on the manager class that serves the
    // other requests.
    JniHelper::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showInterstitialAdmob", "()V");
}

void JniHostServices::playRewardedVideo() {
    JniHelper::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "playRewardedVideo", "()V");
}

std::uint32_t JniHostServices::unixTime() {
    auto method = JniHelper::findStaticMethod(HOST_TIME_CLASS, "unixTime", "()I");
    if (!method) {
        engine::logTagged(
            engine::LogPriority::Debug, "Platform",
            "Failed to find static method id of com.ostrevan.tools.Platform.unixTime()");
        return 0;
    }
    const jint seconds = method->env->CallStaticIntMethod(method->cls(), method->id);
    // After a Java exception the returned number means nothing, and the exception must be cleared
    // before further JNI calls.
    if (JniHelper::clearException(method->env)) return 0;
    // Java's int is signed; the cast reads -2147483648 as 2147483648, which keeps times beyond the
    // signed range usable.
    return static_cast<std::uint32_t>(seconds);
}
