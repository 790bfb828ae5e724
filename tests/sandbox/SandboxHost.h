// The Java sandbox host as tests drive it: one VM per process with the host's answers on its
// own delivery thread, a clock the test sets, and the record of every call the game made.
// Used by every test binary that runs the game against a real VM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

struct StartOptions {
    int delayMs = 20;                    // how long the store and the ad network take to answer
    std::optional<int64_t> videoReward;  // coins per rewarded video; the host's default if unset
    bool checkJni = true;                // -Xcheck:jni: the VM reports misuse of JNI
};

class SandboxHost {
  public:
    // Starts the VM with the sandbox host (once per process; later calls only report whether
    // it runs); false with the reason.
    static bool start(const StartOptions& options, std::string& error);
    static bool isRunning();

    // The host's calls recorded so far, oldest first.
    static std::vector<std::string> recordedCalls();
    static bool clearRecordedCalls();
    // recordedCalls() followed by clearRecordedCalls(). Safe on the main thread, which is the
    // only thread that records the game's calls.
    static std::vector<std::string> takeRecordedCalls();
    // Waits until the delivery thread has posted every answer it owes; false on time-out.
    static bool awaitDeliveries(int timeoutMillis);
    // The best score the host's games service holds for a leaderboard (-1: none reported).
    static std::optional<int> leaderboardScore(const std::string& leaderboardId);
    // Fixes the host's wall clock (seconds since 1970); -1 gives the real clock back.
    static void setClock(int32_t seconds);

    // The store or the ad network answering on their own, as a pending purchase or a late
    // reward would on a phone: the answer arrives on the delivery thread.
    static void buyFromStore(const std::string& productId);
    static void playVideo();
};

}  // namespace sandbox
