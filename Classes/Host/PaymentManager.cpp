#include "Host/PaymentManager.h"

#include <cstring>

#include "Host/HostServices.h"
#include "Host/StoreProducts.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/GameConstants.h"
#include "engine/core/Log.h"

void PaymentManager::buyFeature(const char* productId) {
    engine::log("hackyhack: buyFeature!");
    host.buyProduct(productId ? productId : "");
}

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
    profile.addCoins(coins);
    // The player has paid real money: the coins must survive a crash before the next save.
    profile.Save(PROFILE_FILE_NAME);
}

void PaymentManager::onCancel() {
    engine::log("Payment Failed");
}
