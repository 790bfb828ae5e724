#include "Host/HostCallbacks.h"

#include <functional>
#include <utility>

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
            safe += "\xEF\xBF\xBD";
        } else {
            safe += c;
        }
    }
    return safe;
}

}  // namespace

namespace HostCallbacks {

void giveVideoReward(const std::string& amountText) {
    const int coins = parseHostAmount(amountText);
    postToMainThread([coins] { AppManager::shared()->giveVideoReward(coins); });
}

void purchaseCompleted(const std::string& productId) {
    postToMainThread([id = withoutNul(productId)] {
        engine::log("hackyhack: jni call onComplete: %s", id.c_str());
        PaymentManager::shared()->onComplete(id.c_str());
    });
}

void purchaseCancelled() {
    postToMainThread([] {
        engine::log("jni call onCancel");
        PaymentManager::shared()->onCancel();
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
