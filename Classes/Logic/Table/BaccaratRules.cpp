#include "Logic/Table/BaccaratRules.h"

#include <cmath>
#include <limits>

#include "Logic/Support/CoinMath.h"

namespace BaccaratRules {

int handPoints(std::span<const CardObject> cards) {
    int total = 0;
    for (const CardObject& card : cards) total = (total + card.BaccaratValue()) % 10;
    return total;
}

bool isNatural(int twoCardTotal) {
    return twoCardTotal == 8 || twoCardTotal == 9;
}

bool playerDrawsThirdCard(int playerTotal) {
    return playerTotal >= 0 && playerTotal <= 5;
}

bool bankerDrawsAfterPlayerStood(int bankerTotal) {
    return bankerTotal >= 0 && bankerTotal <= 5;
}

bool bankerDrawsAfterPlayerDrew(int bankerTotal, int thirdCardValue) {
    const int t = thirdCardValue;
    switch (bankerTotal) {
        case 0:
        case 1:
        case 2:
            return true;
        case 3:
            return t != 8;
        case 4:
            return t >= 2 && t <= 7;
        case 5:
            return t >= 4 && t <= 7;
        case 6:
            return t >= 6 && t <= 7;
        default:
            return false;
    }
}

BaccaratBetType roundWinner(int playerTotal, int bankerTotal) {
    if (playerTotal > bankerTotal) return BaccaratBetTypes::BET_PLAYER;
    if (bankerTotal > playerTotal) return BaccaratBetTypes::BET_BANKER;
    return BaccaratBetTypes::BET_TIE;
}

float payoutRatio(BaccaratBetType area) {
    switch (area) {
        case BaccaratBetTypes::BET_PLAYER:
            return 1.0f;
        case BaccaratBetTypes::BET_BANKER:
            return 0.95f;
        case BaccaratBetTypes::BET_TIE:
            return 8.0f;
    }
    return 0.0f;
}

namespace {

// Beyond 32 bits a float has too few digits for coins. Table ratios are whole hundredths of
// a percent (0.95f is 9500 / 10000), and in those units the product is exact.
int64_t wideWinnings(float ratio, int64_t stake) {
    const double units = std::round(static_cast<double>(ratio) * 10000.0);
    if (!(units >= 0.0 && units <= 1e9)) return 0;  // no table pays a ratio like that
    const auto perTenThousand = static_cast<int64_t>(units);
    int64_t whole = 0;
    if (__builtin_mul_overflow(stake / 10000, perTenThousand, &whole))
        return stake > 0 ? std::numeric_limits<int64_t>::max()
                         : std::numeric_limits<int64_t>::min();
    return saturatingAdd(whole, stake % 10000 * perTenThousand / 10000);
}

}  // namespace

int64_t winningsFor(float ratio, int64_t stake) {
    if (stake < std::numeric_limits<int32_t>::min() || stake > std::numeric_limits<int32_t>::max())
        return wideWinnings(ratio, stake);
    // The product stays single precision, as the table has always paid; only the truncation
    // goes to 64 bits, since 8 x 2^31 does not fit 32.
    const float product = ratio * static_cast<float>(stake);
    if (!(std::fabs(product) < 9.2e18f)) return 0;
    return static_cast<int64_t>(product);
}

Settlement settleBets(BaccaratBetType winner, const Stakes& stakes) {
    return settleBets(
        winner, stakes,
        {payoutRatio(BaccaratBetTypes::BET_PLAYER), payoutRatio(BaccaratBetTypes::BET_BANKER),
         payoutRatio(BaccaratBetTypes::BET_TIE)});
}

Settlement settleBets(BaccaratBetType winner, const Stakes& stakes, const Ratios& ratios) {
    Settlement result;
    for (int type = 0; type < BaccaratBetTypes::BET_TYPES_COUNT; ++type) {
        const int64_t stake = stakes[type];
        if (stake <= 0) continue;
        AreaSettlement& area = result.areas[type];
        area.stake = stake;
        if (type == winner) {
            area.fate = BetFate::Won;
            area.winnings = winningsFor(ratios[type], stake);
            result.winnings = saturatingAdd(result.winnings, area.winnings);
            result.credit = saturatingAdd(result.credit, saturatingAdd(stake, area.winnings));
        } else if (winner == BaccaratBetTypes::BET_TIE) {
            area.fate = BetFate::Pushed;
            result.credit = saturatingAdd(result.credit, stake);
        } else {
            area.fate = BetFate::Lost;
            result.lost = saturatingAdd(result.lost, stake);
        }
    }
    return result;
}

}  // namespace BaccaratRules
