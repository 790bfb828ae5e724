/*
 * Turns host answers into work on the main thread. Text is parsed or copied on the calling thread,
 * then a queued closure applies the effect to the current context's managers. Rewards and purchase
 * answers are reported to the observers afterwards, while the activity's own report is only
 * logged.
 */
#include "Host/HostCallbacks.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Host/AppManager.h"
#include "Host/HostText.h"
#include "Host/PaymentManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

void postToMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

// A product id is compared as a C string; a NUL inside it must not cut it down to a real id.
std::string withoutNul(const std::string& id) {
    std::string safe;
    for (char c : id) {
        if (c == '\0') {
            // The three UTF-8 bytes of U+FFFD stand in for the NUL, so text after it still counts
            // in the comparison.
            safe += "\xEF\xBF\xBD";
        } else {
            safe += c;
        }
    }
    return safe;
}

using Observers = std::vector<std::pair<int, HostCallbacks::DeliveryObserver>>;

// No lock guards this list, so it relies on every caller being on the main thread.
Observers& observers() {
    static Observers list;
    return list;
}

}  // namespace

namespace HostCallbacks {

int addDeliveryObserver(DeliveryObserver observer) {
    static int lastId = 0;
    // Ids start at 1 and are not reused, so a stale id cannot remove a later observer.
    observers().emplace_back(++lastId, std::move(observer));
    return lastId;
}

void removeDeliveryObserver(int id) {
    std::erase_if(observers(), [id](const auto& entry) { return entry.first == id; });
}

void reportDelivery(const DeliveryRecord& record) {
    // A copy: an observer may add or remove observers while it hears this one.
    const Observers listening = observers();
    // An observer removed during this loop still hears the current record, and one added during it
    // waits for the next.
    for (const auto& entry : listening) entry.second(record);
}

void giveVideoReward(const std::string& amountText) {
    // Parsed before posting, so the closure carries a plain int and does not depend on the
    // caller's string.
    const int coins = parseHostAmount(amountText);
    postToMainThread([coins] {
        AppManager::shared()->giveVideoReward(coins);
        // A reward never takes coins away.
        reportDelivery({DeliveryRecord::Kind::VideoReward, {}, std::max(coins, 0)});
    });
}

void purchaseCompleted(const std::string& productId) {
    postToMainThread([id = withoutNul(productId)] {
        engine::log("hackyhack: jni call onComplete: %s", id.c_str());
        PaymentManager::shared()->onComplete(id.c_str());
        // An id outside the store's table is still reported, with 0 coins.
        reportDelivery({DeliveryRecord::Kind::PurchaseCompleted, id,
                        std::max<int64_t>(PaymentManager::coinsForProduct(id.c_str()), 0)});
    });
}

void purchaseCancelled() {
    postToMainThread([] {
        engine::log("jni call onCancel");
        PaymentManager::shared()->onCancel();
        reportDelivery({DeliveryRecord::Kind::PurchaseCancelled, {}, 0});
    });
}

void activityVideoReward(const std::string& amountText) {
    const int value = parseHostAmount(amountText);
    postToMainThread([value] {
        engine::log("hackyhack video reward");
        engine::log("hackyhack video reward value: %i", value);
    });
}

}  // namespace HostCallbacks
