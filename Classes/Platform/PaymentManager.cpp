/*
 * Asks the Java host to start a purchase and turns a completed one into coins. buyFeature only
 * sends the request and never touches the balance; the credit happens in onComplete, which looks
 * the product id up in the table, adds the coins and saves the profile at once. A cancelled
 * purchase is logged and changes nothing.
 */
#include "Platform/PaymentManager.h"

#include <cstring>

#include "Platform/GameConstants.h"
#include "Platform/HostConstants.h"
#include "Profile/PlayerProfile.h"
#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

using engine::jni::JniHelper;

namespace {

struct StoreProduct {
    const char* id;
    long coins;
};

constexpr StoreProduct STORE_PRODUCTS[] = {
    {IAP1_CONST_CHAR_ID, 20000000}, {IAP2_CONST_CHAR_ID, 9000000}, {IAP3_CONST_CHAR_ID, 2000000},
    {IAP4_CONST_CHAR_ID, 900000},   {IAP5_CONST_CHAR_ID, 375000},  {IAP6_CONST_CHAR_ID, 100000},
};

}  // namespace

PaymentManager* PaymentManager::shared() {
    static PaymentManager instance;
    return &instance;
}

void PaymentManager::buyFeature(const char* productId) {
    engine::log("hackyhack: buyFeature!");
    JniHelper::callStaticVoidMethod(HOST_MANAGER_CLASS, "buyProduct", "(Ljava/lang/String;)V",
                                    productId);
}

// Ids are compared by content, and a null or unknown id gives 0, which onComplete treats as
// nothing to credit. IAP5_CONST_CHAR_ID, for instance, gives 375000.
long PaymentManager::coinsForProduct(const char* productId) {
    if (!productId) return 0;
    for (const StoreProduct& product : STORE_PRODUCTS) {
        if (std::strcmp(productId, product.id) == 0) return product.coins;
    }
    return 0;
}

void PaymentManager::onComplete(const char* productId) {
    engine::log("hackyhack: onComplete prodID=%s", productId ? productId : "");
    const long coins = coinsForProduct(productId);
    // Only a positive amount is ever credited.
    if (coins <= 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addCoins(coins);
    // The player has paid real money: the coins must survive a crash before the next save.
    profile->Save(PROFILE_FILE_NAME);
}

void PaymentManager::onCancel() {
    engine::log("Payment Failed");
}
