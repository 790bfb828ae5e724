// What the game does when the host answers: the native callbacks over JNI and the tests'
// recording host both come here. Each may be called on any thread: it only reads its
// arguments and posts the effect to the engine's main-thread queue, where the profile lives,
// and the effect reaches the game context current when it runs.
//
// Each answer that reaches the game is also told, as a typed DeliveryRecord, to the delivery
// observers (tests keep books of the coins with them), on the main thread once its effect
// has run: by then the coins are in the profile and saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace HostCallbacks {

struct DeliveryRecord {
    enum class Kind { VideoReward, PurchaseCompleted, PurchaseCancelled };
    Kind kind = Kind::VideoReward;
    std::string product;  // the product id a completion named (a NUL made U+FFFD); else empty
    int64_t coins = 0;    // what the delivery credited: the reward, the product's pack, or 0
};
using DeliveryObserver = std::function<void(const DeliveryRecord&)>;

// Main thread only. Observers hear deliveries in the order they are added; the number
// returned removes one again.
int addDeliveryObserver(DeliveryObserver observer);
void removeDeliveryObserver(int id);
// Tells every observer of one delivery; the answers below call it after their effect.
void reportDelivery(const DeliveryRecord& record);

// The manager's giveVideoReward: the decimal amount is credited.
void giveVideoReward(const std::string& amountText);
// The manager's jniOnComplete: a store product was bought.
void purchaseCompleted(const std::string& productId);
// The manager's jniOnCancel.
void purchaseCancelled();
// The activity's own videoReward report: logged, credits nothing.
void activityVideoReward(const std::string& amountText);

}  // namespace HostCallbacks
