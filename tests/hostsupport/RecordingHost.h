// Host services for tests: every call the game makes is kept as a typed record, the clock
// reads what the test set, and the deliveries answer as the host would (through the same
// callbacks as JNI, so their effects run on the main thread's next frame).
//
//   auto host = std::make_unique<RecordingHost>();
//   RecordingHost& seen = *host;                      // the context owns it
//   GameContext game(std::move(host));
//   game.appManager().rateMe();
//   EXPECT_EQ(seen.count(HostCall::RateApp), 1);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Host/HostServices.h"

enum class HostCall {
    RateApp,
    ShowLeaderboards,
    UpdateTopScoreLeaderboard,
    SubmitAchievement,
    OpenUrl,
    ShareTheGame,
    BuyProduct,
    ShowInterstitialAdmob,
    PlayRewardedVideo,
    BackToSystem,
    CopyText,
};

// One call: `text` is its first text argument (id, address, product, share text), `subject`
// the share subject, `number` the score or the share channel.
struct HostCallRecord {
    HostCall call;
    std::string text;
    std::string subject;
    int number = 0;

    bool operator==(const HostCallRecord&) const = default;
};

class RecordingHost final : public HostServices {
  public:
    void rateApp() override;
    void backToSystem() override;
    void showLeaderboards() override;
    void updateTopScoreLeaderboard(const std::string& leaderboardId, int score) override;
    void submitAchievement(const std::string& achievementId) override;
    void openUrl(const std::string& url) override;
    void shareTheGame(const std::string& text, const std::string& subject, int channel) override;
    void buyProduct(const std::string& productId) override;
    void showInterstitialAdmob() override;
    void playRewardedVideo() override;
    bool copyText(const std::string& text) override;
    std::uint32_t unixTime() override { return clock; }

    const std::vector<HostCallRecord>& calls() const { return record; }
    std::vector<HostCallRecord> callsOf(HostCall call) const;
    int count(HostCall call) const;
    void clear() { record.clear(); }

    void setClock(std::uint32_t seconds) { clock = seconds; }
    // Runs at each call as it arrives, after it is recorded: what the host could see then.
    void setCallHook(std::function<void(const HostCallRecord&)> onCall) {
        hook = std::move(onCall);
    }

    // The host's answers, as its native callbacks give them.
    static void deliverVideoReward(const std::string& amountText);
    static void deliverPurchase(const std::string& productId);
    static void deliverCancel();

  private:
    void add(HostCallRecord call);

    std::vector<HostCallRecord> record;
    std::function<void(const HostCallRecord&)> hook;
    std::uint32_t clock = 0;
};

// "rateApp", "buyProduct" ...: the host method a call stands for, for failure messages.
const char* hostMethodName(HostCall call);
