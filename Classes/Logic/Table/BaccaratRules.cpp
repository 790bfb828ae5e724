/*
 * Turns card values into totals, draw decisions, a winner and finally coins, using functions that
 * change no shared state. The early functions work on small totals. settleBets then walks
 * BET_AREAS and calls the settle function held in each staked area's row, and the row functions
 * get their amounts from winningsFor, timesStake or plain integer division. Amounts are int64_t
 * and sums go through saturatingAdd, so a huge stake is capped instead of wrapping. Two tables,
 * BET_AREAS and RULES, are indexed directly by enum value, so their row order must follow the
 * enums.
 */
#include "Logic/Table/BaccaratRules.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Logic/Support/CoinMath.h"

namespace BaccaratRules {

int handPoints(std::span<const CardObject> cards) {
    int total = 0;
    // Reducing after each card keeps the running total between 0 and 9. A ten counts 10 and so
    // drops out: 7 and a ten give 17, which becomes 7.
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

// Totals outside 0 to 6 fall to the default and stand, 7 among them. A ten arrives as 10 and a
// picture as 0; both lie outside the ranges below, so a Banker on 3 draws against either while a
// Banker on 4, 5 or 6 stands.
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

Outcome roundWinner(int playerTotal, int bankerTotal) {
    if (playerTotal > bankerTotal) return Outcome::Player;
    if (bankerTotal > playerTotal) return Outcome::Banker;
    return Outcome::Tie;
}

bool isPair(const CardObject& first, const CardObject& second) {
    return first.getValue() == second.getValue();
}

int64_t timesStake(int64_t stake, int64_t times) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(stake, times, &product)) return product;
    // An overflow means neither factor is zero, so comparing their signs is enough to tell which
    // limit the true product passed.
    return (stake > 0) == (times > 0) ? std::numeric_limits<int64_t>::max()
                                      : std::numeric_limits<int64_t>::min();
}

namespace {

// Beyond 32 bits a float has too few digits for coins. Table ratios are whole hundredths of
// a percent (0.95f is 9500 / 10000), and in those units the product is exact.
int64_t wideWinnings(float ratio, int64_t stake) {
    // 0.95f is stored slightly below 0.95, so scaling gives about 9499.9999. Rounding restores
    // 9500, where a plain cast would drop to 9499.
    const double units = std::round(static_cast<double>(ratio) * 10000.0);
    // Written as a negated range test so that a NaN, which fails both comparisons, is turned away
    // before the cast to an integer.
    if (!(units >= 0.0 && units <= 1e9)) return 0;  // no table pays a ratio like that
    const auto perTenThousand = static_cast<int64_t>(units);
    int64_t whole = 0;
    // Splitting the stake by 10000 keeps the products small. For 5,000,000,123 at 0.95 the whole
    // part gives 500,000 x 9500 = 4,750,000,000, the remainder gives 123 x 9500 / 10000 = 116, and
    // together they pay 4,750,000,116.
    if (__builtin_mul_overflow(stake / 10000, perTenThousand, &whole))
        return stake > 0 ? std::numeric_limits<int64_t>::max()
                         : std::numeric_limits<int64_t>::min();
    return saturatingAdd(whole, stake % 10000 * perTenThousand / 10000);
}

}  // namespace

// Tries three routes in order: a whole ratio by integer multiplication, a stake beyond 32 bits in
// ten-thousandths, and the rest in single precision. Truncation favours the house: 50 at 0.95 is
// 47.5 and pays 47.
int64_t winningsFor(float ratio, int64_t stake) {
    // A whole ratio needs no fraction: a float would lose coins above 2^24.
    if (ratio >= 0.f && ratio <= 1e9f && ratio == std::floor(ratio))
        return timesStake(stake, static_cast<int64_t>(ratio));
    if (stake < std::numeric_limits<int32_t>::min() || stake > std::numeric_limits<int32_t>::max())
        return wideWinnings(ratio, stake);
    // The product stays single precision, as the table has always paid; only the truncation
    // goes to 64 bits.
    const float product = ratio * static_cast<float>(stake);
    if (!(std::fabs(product) < 9.2e18f)) return 0;
    return static_cast<int64_t>(product);
}

namespace {

constexpr float BANKER_COMMISSION_RATIO = 0.95f;
constexpr int64_t TIE_TIMES = 8;
constexpr int64_t PAIR_TIMES = 11;
constexpr int NO_COMMISSION_HALF_PAID_TOTAL = 6;

AreaResult won(int64_t winnings) {
    return {BetFate::Won, winnings};
}
constexpr AreaResult LOST{BetFate::Lost, 0};
constexpr AreaResult PUSHED{BetFate::Pushed, 0};

AreaResult settlePlayer(const RoundFacts& round, TableRules, int64_t stake) {
    if (round.winner == Outcome::Player) return won(stake);
    return round.winner == Outcome::Tie ? PUSHED : LOST;
}

// The tie is tested first because it returns the stake under both rule sets. Without commission, a
// win on 6 pays half by integer division, so a stake of 101 earns 50; a win on another total pays
// the stake in full.
AreaResult settleBanker(const RoundFacts& round, TableRules rules, int64_t stake) {
    if (round.winner == Outcome::Tie) return PUSHED;
    if (round.winner != Outcome::Banker) return LOST;
    if (rules == TableRules::Standard) return won(winningsFor(BANKER_COMMISSION_RATIO, stake));
    return won(round.bankerPoints == NO_COMMISSION_HALF_PAID_TOTAL ? stake / 2 : stake);
}

AreaResult settleTie(const RoundFacts& round, TableRules, int64_t stake) {
    return round.winner == Outcome::Tie ? won(timesStake(stake, TIE_TIMES)) : LOST;
}

AreaResult settlePlayerPair(const RoundFacts& round, TableRules, int64_t stake) {
    return round.playerPair ? won(timesStake(stake, PAIR_TIMES)) : LOST;
}

AreaResult settleBankerPair(const RoundFacts& round, TableRules, int64_t stake) {
    return round.bankerPair ? won(timesStake(stake, PAIR_TIMES)) : LOST;
}

}  // namespace

// Rows must stay in the order of the BetArea values, since betArea uses the id as an index. The
// two pays texts of a row are indexed by TableRules, and they are display text only: changing a
// payout means changing the settle function as well.
const std::array<BetAreaRow, BetAreas::BET_AREA_COUNT> BET_AREAS{{
    {BetAreas::BET_PLAYER,
     "stake_player",
     "PLAYER",
     "Player",
     {"PAYS 1:1", "PAYS 1:1"},
     settlePlayer},
    {BetAreas::BET_BANKER,
     "stake_banker",
     "BANKER",
     "Banker",
     {"PAYS 0.95:1", "PAYS 1:1"},
     settleBanker},
    {BetAreas::BET_TIE, "stake_tie", "TIE", "Tie", {"PAYS 8:1", "PAYS 8:1"}, settleTie},
    {BetAreas::BET_PLAYER_PAIR,
     "stake_player_pair",
     "P PAIR",
     "Player Pair",
     {"PAYS 11:1", "PAYS 11:1"},
     settlePlayerPair},
    {BetAreas::BET_BANKER_PAIR,
     "stake_banker_pair",
     "B PAIR",
     "Banker Pair",
     {"PAYS 11:1", "PAYS 11:1"},
     settleBankerPair},
}};

// There is no range check, so id must be one of the declared areas.
const BetAreaRow& betArea(BetArea id) {
    return BET_AREAS[static_cast<std::size_t>(id)];
}

namespace {

struct RulesRow {
    const char* name;
    const char* line;
};
// The position of a row is the numeric value of its TableRules entry. parseRulesName relies on
// this when it casts a row index back to the enum.
constexpr std::array<RulesRow, 2> RULES{{
    {"standard", "BANKER PAYS 0.95 TO 1\nTIE PAYS 8 TO 1"},
    {"no_commission", "NO COMMISSION\nBANKER 6 PAYS 1:2  \u2022  TIE 8:1"},
}};

}  // namespace

const char* rulesName(TableRules rules) {
    return RULES[static_cast<std::size_t>(rules)].name;
}

const char* rulesLine(TableRules rules) {
    return RULES[static_cast<std::size_t>(rules)].line;
}

// The match is exact and case-sensitive, and text must not be null because strcmp reads it. On
// failure rules keeps the value the caller gave it.
bool parseRulesName(const char* text, TableRules& rules) {
    for (std::size_t i = 0; i < RULES.size(); ++i)
        if (std::strcmp(text, RULES[i].name) == 0) {
            rules = static_cast<TableRules>(i);
            return true;
        }
    return false;
}

int64_t totalStake(const Stakes& stakes) {
    int64_t total = 0;
    for (int64_t stake : stakes) total = saturatingAdd(total, stake);
    return total;
}

// Under standard rules, a Banker win with 1000 on Banker, 200 on Player and 100 on Tie gives
// winnings 950, credit 1950 and lost 300.
Settlement settleBets(const RoundFacts& round, TableRules rules, const Stakes& stakes) {
    Settlement result;
    for (const BetAreaRow& row : BET_AREAS) {
        const int64_t stake = stakes[static_cast<std::size_t>(row.id)];
        // A skipped area keeps its defaults, NoStake and zero amounts, and the settle functions
        // see positive stakes only.
        if (stake <= 0) continue;
        AreaSettlement& area = result.areas[static_cast<std::size_t>(row.id)];
        const AreaResult decided = row.settle(round, rules, stake);
        area.stake = stake;
        area.fate = decided.fate;
        area.winnings = decided.winnings;
        if (decided.fate == BetFate::Won) {
            result.winnings = saturatingAdd(result.winnings, decided.winnings);
            result.credit = saturatingAdd(result.credit, saturatingAdd(stake, decided.winnings));
        } else if (decided.fate == BetFate::Pushed) {
            // A push gives back the stake alone, so it counts in credit but in neither winnings
            // nor lost.
            result.credit = saturatingAdd(result.credit, stake);
        } else {
            result.lost = saturatingAdd(result.lost, stake);
        }
    }
    return result;
}

}  // namespace BaccaratRules
