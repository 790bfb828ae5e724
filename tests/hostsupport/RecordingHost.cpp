/*
 * Stands in for the host in both directions. Calls from the game become HostCallRecord entries in
 * one list, kept in order of arrival, which callsOf and count search by kind. The deliver
 * functions go the other way: they hand an answer to HostCallbacks and leave the list alone. No
 * answer follows a recorded call by itself, so a test that needs one must send it.
 */
#include "hostsupport/RecordingHost.h"

#include <utility>

#include "Host/HostCallbacks.h"

void RecordingHost::rateApp() {
    add({HostCall::RateApp, {}, {}, 0});
}

void RecordingHost::backToSystem() {
    add({HostCall::BackToSystem, {}, {}, 0});
}

void RecordingHost::showLeaderboards() {
    add({HostCall::ShowLeaderboards, {}, {}, 0});
}

void RecordingHost::updateTopScoreLeaderboard(const std::string& leaderboardId, int score) {
    add({HostCall::UpdateTopScoreLeaderboard, leaderboardId, {}, score});
}

void RecordingHost::submitAchievement(const std::string& achievementId) {
    add({HostCall::SubmitAchievement, achievementId, {}, 0});
}

bool RecordingHost::copyText(const std::string& text) {
    record.push_back({HostCall::CopyText, text, {}, 0});
    // Reports success to the game without touching a clipboard.
    return true;
}

void RecordingHost::openUrl(const std::string& url) {
    add({HostCall::OpenUrl, url, {}, 0});
}

void RecordingHost::shareTheGame(const std::string& text, const std::string& subject, int channel) {
    add({HostCall::ShareTheGame, text, subject, channel});
}

void RecordingHost::buyProduct(const std::string& productId) {
    add({HostCall::BuyProduct, productId, {}, 0});
}

void RecordingHost::showInterstitialAdmob() {
    add({HostCall::ShowInterstitialAdmob, {}, {}, 0});
}

void RecordingHost::playRewardedVideo() {
    add({HostCall::PlayRewardedVideo, {}, {}, 0});
}

void RecordingHost::add(HostCallRecord call) {
    record.push_back(std::move(call));
    // Runs after the push, so the hook already finds this call in the list. `call` has been moved
    // from, hence back(). The reference points into the vector and lasts only until the list grows
    // or is cleared, so a hook that keeps the record must copy it.
    if (hook) hook(record.back());
}

// Returns copies, which stay valid after clear() or further calls.
std::vector<HostCallRecord> RecordingHost::callsOf(HostCall call) const {
    std::vector<HostCallRecord> found;
    for (const HostCallRecord& r : record)
        if (r.call == call) found.push_back(r);
    return found;
}

int RecordingHost::count(HostCall call) const {
    int n = 0;
    for (const HostCallRecord& r : record) n += r.call == call ? 1 : 0;
    return n;
}

void RecordingHost::deliverVideoReward(const std::string& amountText) {
    // The amount goes on as unparsed text, so a test can also send malformed or oversized numbers.
    HostCallbacks::giveVideoReward(amountText);
}

void RecordingHost::deliverPurchase(const std::string& productId) {
    HostCallbacks::purchaseCompleted(productId);
}

void RecordingHost::deliverCancel() {
    HostCallbacks::purchaseCancelled();
}

// Has a case for each HostCall value and no default, so compilers that check enum switches can
// point out a new value left out here. The results are string literals, so the caller never frees
// them.
const char* hostMethodName(HostCall call) {
    switch (call) {
        case HostCall::RateApp:
            return "rateApp";
        case HostCall::ShowLeaderboards:
            return "showLeaderboards";
        case HostCall::BackToSystem:
            return "backToSystem";
        case HostCall::UpdateTopScoreLeaderboard:
            return "updateTopScoreLeaderboard";
        case HostCall::SubmitAchievement:
            return "submitAchievement";
        case HostCall::OpenUrl:
            return "openUrl";
        case HostCall::ShareTheGame:
            return "shareTheGame";
        case HostCall::CopyText:
            return "copyText";
        case HostCall::BuyProduct:
            return "buyProduct";
        case HostCall::ShowInterstitialAdmob:
            return "showInterstitialAdmob";
        case HostCall::PlayRewardedVideo:
            return "playRewardedVideo";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}
