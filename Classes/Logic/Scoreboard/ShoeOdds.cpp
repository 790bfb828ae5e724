#include "Logic/Scoreboard/ShoeOdds.h"

#include <cmath>

namespace ShoeOdds {

namespace {

using BaccaratBetType = BaccaratBetTypes::BaccaratBetType;

int maxOfValue(int value) {
    return (value == 0 ? 16 : 4) * MAX_DECKS;
}

// The drawing rules as small tables, read from the rules themselves once per count, so the
// inner loops do no calls. Point value 0 stands for tens and pictures alike; the rules treat
// a ten and a picture as third card the same way.
struct RuleTables {
    std::array<bool, 10> natural{};
    std::array<bool, 10> playerDraws{};
    std::array<bool, 10> bankerDrawsAfterStand{};
    std::array<std::array<bool, 10>, 10> bankerDrawsAfterDraw{};  // [banker total][third card]
    std::array<std::array<uint8_t, 10>, 10> winner{};             // [player total][banker total]

    RuleTables() {
        for (int a = 0; a < 10; ++a) {
            natural[a] = BaccaratRules::isNatural(a);
            playerDraws[a] = BaccaratRules::playerDrawsThirdCard(a);
            bankerDrawsAfterStand[a] = BaccaratRules::bankerDrawsAfterPlayerStood(a);
            for (int b = 0; b < 10; ++b) {
                bankerDrawsAfterDraw[a][b] = BaccaratRules::bankerDrawsAfterPlayerDrew(a, b);
                winner[a][b] = static_cast<uint8_t>(BaccaratRules::roundWinner(a, b));
            }
        }
    }
};

class SequenceCounter {
  public:
    explicit SequenceCounter(const Composition& shoe) {
        uint64_t cards = 0;
        for (int v = 0; v < POINT_VALUES; ++v) {
            left[v] = static_cast<uint64_t>(shoe[v]);
            cards += left[v];
        }
        // Ways to fill the unused places of the six once a round has used k cards.
        afterFour = (cards - 4) * (cards - 5);
        afterFive = cards - 5;
    }

    void count() {
        // The weight of an ordered sequence depends only on which values it holds, so each
        // hand's two first cards are taken as an unordered pair counted twice when they differ.
        for (int a = 0; a < POINT_VALUES; ++a) {
            for (int c = a; c < POINT_VALUES; ++c) {
                const uint64_t player = takePair(a, c);
                if (player != 0) {
                    for (int b = 0; b < POINT_VALUES; ++b)
                        for (int d = b; d < POINT_VALUES; ++d) {
                            const uint64_t banker = takePair(b, d);
                            if (banker != 0) play(player * banker, (a + c) % 10, (b + d) % 10);
                            putBack(b, d);
                        }
                }
                putBack(a, c);
            }
        }
    }

    std::array<uint64_t, BaccaratBetTypes::BET_TYPES_COUNT> wins{};

  private:
    // Ordered ways to draw values a and c as two cards; takes them out of the shoe.
    uint64_t takePair(int a, int c) {
        const uint64_t first = left[a]--;
        const uint64_t second = left[c]--;
        if (first == 0 || second == 0) return 0;
        return a == c ? first * second : 2 * first * second;
    }
    void putBack(int a, int c) {
        ++left[a];
        ++left[c];
    }

    void play(uint64_t ways, int player, int banker) {
        if (rules.natural[player] || rules.natural[banker]) {
            wins[rules.winner[player][banker]] += ways * afterFour;
        } else if (rules.playerDraws[player]) {
            for (int t = 0; t < POINT_VALUES; ++t) {
                if (left[t] == 0) continue;
                const uint64_t withThird = ways * left[t]--;
                const int playerTotal = (player + t) % 10;
                if (rules.bankerDrawsAfterDraw[banker][t]) {
                    const auto& winnerOf = rules.winner[playerTotal];
                    for (int u = 0; u < POINT_VALUES; ++u)
                        wins[winnerOf[(banker + u) % 10]] += withThird * left[u];
                } else {
                    wins[rules.winner[playerTotal][banker]] += withThird * afterFive;
                }
                ++left[t];
            }
        } else if (rules.bankerDrawsAfterStand[banker]) {
            const auto& winnerOf = rules.winner[player];
            for (int u = 0; u < POINT_VALUES; ++u)
                wins[winnerOf[(banker + u) % 10]] += ways * left[u] * afterFive;
        } else {
            wins[rules.winner[player][banker]] += ways * afterFour;
        }
    }

    const RuleTables rules;
    std::array<uint64_t, POINT_VALUES> left{};
    uint64_t afterFour = 0;
    uint64_t afterFive = 0;
};

}  // namespace

Composition freshShoe(int decks) {
    Composition shoe{};
    for (int v = 0; v < POINT_VALUES; ++v) shoe[v] = (v == 0 ? 16 : 4) * decks;
    return shoe;
}

Composition compositionOf(const Shoe& shoe) {
    return shoe.getPointCounts();
}

std::string refusal(const Composition& shoe) {
    int cards = 0;
    for (int v = 0; v < POINT_VALUES; ++v) {
        if (shoe[v] < 0) return "a negative count of value " + std::to_string(v);
        if (shoe[v] > maxOfValue(v))
            return "more than " + std::to_string(maxOfValue(v)) + " cards of value " +
                   std::to_string(v) + ", the most " + std::to_string(MAX_DECKS) + " decks hold";
        cards += shoe[v];
    }
    if (cards < CARDS_PER_ROUND)
        return "fewer than " + std::to_string(CARDS_PER_ROUND) + " cards (" +
               std::to_string(cards) + ")";
    return "";
}

NextRoundOdds nextRound(const Composition& shoe) {
    NextRoundOdds odds;
    if (!refusal(shoe).empty()) return odds;
    SequenceCounter counter(shoe);
    counter.count();
    odds.banker = counter.wins[BaccaratBetTypes::BET_BANKER];
    odds.player = counter.wins[BaccaratBetTypes::BET_PLAYER];
    odds.tie = counter.wins[BaccaratBetTypes::BET_TIE];
    odds.total = 1;
    uint64_t cards = 0;
    for (int count : shoe) cards += static_cast<uint64_t>(count);
    for (int k = 0; k < CARDS_PER_ROUND; ++k) odds.total *= cards - static_cast<uint64_t>(k);
    return odds;
}

uint64_t NextRoundOdds::wins(BaccaratBetType outcome) const {
    switch (outcome) {
        case BaccaratBetTypes::BET_PLAYER:
            return player;
        case BaccaratBetTypes::BET_BANKER:
            return banker;
        case BaccaratBetTypes::BET_TIE:
            return tie;
    }
    return 0;
}

double NextRoundOdds::probability(BaccaratBetType outcome) const {
    if (total == 0) return 0.0;
    return static_cast<double>(wins(outcome)) / static_cast<double>(total);
}

double NextRoundOdds::houseEdge(BaccaratBetType area) const {
    if (total == 0) return 0.0;
    // The table pays whole hundredths of a percent; the float ratio is a hair off 0.95.
    const double ratio =
        std::round(static_cast<double>(BaccaratRules::payoutRatio(area)) * 1e4) / 1e4;
    double lost = 0.0;
    for (int other = 0; other < BaccaratBetTypes::BET_TYPES_COUNT; ++other) {
        const auto outcome = static_cast<BaccaratBetType>(other);
        // A tie pushes Player and Banker bets; every other outcome loses the stake.
        if (outcome != area &&
            (area == BaccaratBetTypes::BET_TIE || outcome != BaccaratBetTypes::BET_TIE))
            lost += probability(outcome);
    }
    return lost - probability(area) * ratio;
}

}  // namespace ShoeOdds
