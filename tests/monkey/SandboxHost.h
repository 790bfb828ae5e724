// The Java sandbox host as the monkey drives it: one VM per process, started with answers
// that come back at once from the host's own delivery thread, a clock the monkey sets, and
// the record of every call the game made to the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

class SandboxHost {
  public:
    // Starts the VM with the sandbox host (once per process); false with the reason.
    static bool start(int64_t videoReward, std::string& error);
    static bool isRunning();

    // The host's calls recorded since the last take, oldest first; the record is cleared.
    static std::vector<std::string> takeRecordedCalls();
    // Waits until the delivery thread has posted every answer it owes; false on time-out.
    static bool awaitDeliveries(int timeoutMillis);
    // The best score the host's games service holds for a leaderboard (-1: none reported).
    static std::optional<int> leaderboardScore(const std::string& leaderboardId);
    // Fixes the host's wall clock (seconds since 1970).
    static void setClock(uint32_t seconds);

    // The store or the ad network answering on their own, as a pending purchase or a late
    // reward would on a phone: the answer arrives on the delivery thread.
    static void buyFromStore(const std::string& productId);
    static void playVideo();
};

}  // namespace monkey
