// What the game does when the host answers: the native callbacks over JNI and the tests'
// recording host both come here. Each may be called on any thread: it only reads its
// arguments and posts the effect to the engine's main-thread queue, where the profile lives,
// and the effect reaches the game context current when it runs.
#pragma once

#include <string>

namespace HostCallbacks {

// The manager's giveVideoReward: the decimal amount is credited.
void giveVideoReward(const std::string& amountText);
// The manager's jniOnComplete: a store product was bought.
void purchaseCompleted(const std::string& productId);
// The manager's jniOnCancel.
void purchaseCancelled();
// The activity's own videoReward report: logged, credits nothing.
void activityVideoReward(const std::string& amountText);

}  // namespace HostCallbacks
