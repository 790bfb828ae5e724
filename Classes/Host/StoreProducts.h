// The store's six coin packs, written once: the product id, what the shop shows for it and
// the coins a completed purchase credits. The payment manager and the shop both read this.
#pragma once

#include <cstdint>

#include "Host/HostConstants.h"

// Store prices of the six coin packs, as the shop lists them.
inline constexpr const char IAP1_PRICE[] = "$49.99";
inline constexpr const char IAP2_PRICE[] = "$29.99";
inline constexpr const char IAP3_PRICE[] = "$9.99";
inline constexpr const char IAP4_PRICE[] = "$5.99";
inline constexpr const char IAP5_PRICE[] = "$2.99";
inline constexpr const char IAP6_PRICE[] = "$0.99";

// The corner mark of a pack's row in the shop.
enum ShopBadge : int32_t { BADGE_NONE = 0, BADGE_BEST_VALUE = 1, BADGE_MOST_POPULAR = 2 };

struct StoreProduct {
    const char* id;
    long coins;     // credited when the host completes the purchase
    int baseCoins;  // the shop's "base + bonus% = total" row
    int bonusPercent;
    const char* price;
    ShopBadge badge;

    // The total the shop's row shows.
    constexpr long shownTotal() const { return baseCoins + (baseCoins / 100) * bonusPercent; }
};

inline constexpr StoreProduct STORE_PRODUCTS[] = {
    {IAP1_CONST_CHAR_ID, 20000000, 5000000, 300, IAP1_PRICE, BADGE_BEST_VALUE},
    {IAP2_CONST_CHAR_ID, 9000000, 3000000, 200, IAP2_PRICE, BADGE_NONE},
    {IAP3_CONST_CHAR_ID, 2000000, 1000000, 100, IAP3_PRICE, BADGE_MOST_POPULAR},
    {IAP4_CONST_CHAR_ID, 900000, 600000, 50, IAP4_PRICE, BADGE_NONE},
    {IAP5_CONST_CHAR_ID, 375000, 300000, 25, IAP5_PRICE, BADGE_NONE},
    {IAP6_CONST_CHAR_ID, 100000, 100000, 0, IAP6_PRICE, BADGE_NONE},
};

// The shop promises what the store credits.
constexpr bool shopTotalsMatchTheStore() {
    for (const StoreProduct& product : STORE_PRODUCTS)
        if (product.shownTotal() != product.coins) return false;
    return true;
}
static_assert(shopTotalsMatchTheStore());
