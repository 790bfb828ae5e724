#include "Logic/Scoreboard/ShoeOdds.h"

#include <span>

namespace ShoeOdds {

namespace {

int maxOfValue(int value) {
    return (value == 0 ? 16 : 4) * MAX_DECKS;
}

constexpr int MAX_OF_RANK = 4 * MAX_DECKS;

// What a sequence's end is counted as: who won, and a Banker win on 6 on its own.
enum WinnerClass : uint8_t { CLASS_PLAYER, CLASS_BANKER, CLASS_BANKER_SIX, CLASS_TIE };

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
                const Outcome won = BaccaratRules::roundWinner(a, b);
                winner[a][b] = won == Outcome::Player ? CLASS_PLAYER
                               : won == Outcome::Tie  ? CLASS_TIE
                               : b == 6               ? CLASS_BANKER_SIX
                                                      : CLASS_BANKER;
            }
        }
    }
};

// Counts over "kinds" of card: the ten point values, or the thirteen ranks. Two first cards
// of the same kind make a pair (meaningful for ranks only); everything else reads points.
class SequenceCounter {
  public:
    SequenceCounter(std::span<const int> kinds, int (*valueOfKind)(int)) {
        uint64_t cards = 0;
        kindCount = static_cast<int>(kinds.size());
        for (int k = 0; k < kindCount; ++k) {
            kindLeft[k] = static_cast<uint64_t>(kinds[k]);
            kindValue[k] = valueOfKind(k);
            left[kindValue[k]] += kindLeft[k];
            cards += kindLeft[k];
        }
        // Ways to fill the unused places of the six once a round has used k cards.
        afterFour = (cards - 4) * (cards - 5);
        afterFive = cards - 5;
    }

    void count() {
        // The weight of an ordered sequence depends only on which kinds it holds, so each
        // hand's two first cards are taken as an unordered pair counted twice when they differ.
        for (int a = 0; a < kindCount; ++a) {
            for (int c = a; c < kindCount; ++c) {
                const uint64_t player = takePair(a, c);
                if (player != 0) {
                    for (int b = 0; b < kindCount; ++b)
                        for (int d = b; d < kindCount; ++d) {
                            const uint64_t banker = takePair(b, d);
                            if (banker != 0) {
                                pairs = &byFacts[a == c][b == d];
                                play(player * banker, (kindValue[a] + kindValue[c]) % 10,
                                     (kindValue[b] + kindValue[d]) % 10);
                            }
                            putBack(b, d);
                        }
                }
                putBack(a, c);
            }
        }
    }

    // [player pair][banker pair][winner class]
    std::array<std::array<std::array<uint64_t, 4>, 2>, 2> byFacts{};

  private:
    // Ordered ways to draw kinds a and c as two cards; takes them out of the shoe.
    uint64_t takePair(int a, int c) {
        const uint64_t first = kindLeft[a]--;
        --left[kindValue[a]];
        const uint64_t second = kindLeft[c]--;
        --left[kindValue[c]];
        if (first == 0 || second == 0) return 0;
        return a == c ? first * second : 2 * first * second;
    }
    void putBack(int a, int c) {
        ++kindLeft[a];
        ++left[kindValue[a]];
        ++kindLeft[c];
        ++left[kindValue[c]];
    }

    void play(uint64_t ways, int player, int banker) {
        std::array<uint64_t, 4>& wins = *pairs;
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
    int kindCount = 0;
    std::array<uint64_t, RANKS> kindLeft{};
    std::array<int, RANKS> kindValue{};
    std::array<uint64_t, POINT_VALUES> left{};  // by point value
    std::array<uint64_t, 4>* pairs = nullptr;   // the counts of the first four cards dealt
    uint64_t afterFour = 0;
    uint64_t afterFive = 0;
};

int pointKindValue(int value) {
    return value;
}

template <std::size_t N>
NextRoundOdds count(const std::array<int, N>& shoe, int (*valueOfKind)(int)) {
    NextRoundOdds odds;
    SequenceCounter counter(shoe, valueOfKind);
    counter.count();
    for (int pp = 0; pp < 2; ++pp)
        for (int bp = 0; bp < 2; ++bp) {
            const auto& wins = counter.byFacts[pp][bp];
            for (int c = 0; c < 4; ++c) odds.byFacts[c][pp][bp] = wins[c];
            odds.player += wins[CLASS_PLAYER];
            odds.banker += wins[CLASS_BANKER] + wins[CLASS_BANKER_SIX];
            odds.tie += wins[CLASS_TIE];
            odds.bankerSix += wins[CLASS_BANKER_SIX];
            for (const uint64_t w : wins) {
                if (pp) odds.playerPair += w;
                if (bp) odds.bankerPair += w;
            }
        }
    odds.total = 1;
    uint64_t cards = 0;
    for (int n : shoe) cards += static_cast<uint64_t>(n);
    for (int k = 0; k < CARDS_PER_ROUND; ++k) odds.total *= cards - static_cast<uint64_t>(k);
    return odds;
}

std::string tooFew(int cards) {
    return "fewer than " + std::to_string(CARDS_PER_ROUND) + " cards (" + std::to_string(cards) +
           ")";
}

}  // namespace

Composition freshShoe(int decks) {
    Composition shoe{};
    for (int v = 0; v < POINT_VALUES; ++v) shoe[v] = (v == 0 ? 16 : 4) * decks;
    return shoe;
}

RankComposition freshRanks(int decks) {
    RankComposition shoe{};
    shoe.fill(4 * decks);
    return shoe;
}

Composition compositionOf(const Shoe& shoe) {
    return shoe.getPointCounts();
}

RankComposition rankCompositionOf(const Shoe& shoe) {
    return shoe.getRankCounts();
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
    return cards < CARDS_PER_ROUND ? tooFew(cards) : "";
}

std::string refusal(const RankComposition& shoe) {
    static constexpr const char* NAMES[RANKS] = {"A", "2", "3",  "4", "5", "6", "7",
                                                 "8", "9", "10", "J", "Q", "K"};
    int cards = 0;
    for (int r = 0; r < RANKS; ++r) {
        if (shoe[r] < 0) return std::string("a negative count of rank ") + NAMES[r];
        if (shoe[r] > MAX_OF_RANK)
            return "more than " + std::to_string(MAX_OF_RANK) + " cards of rank " + NAMES[r] +
                   ", the most " + std::to_string(MAX_DECKS) + " decks hold";
        cards += shoe[r];
    }
    return cards < CARDS_PER_ROUND ? tooFew(cards) : "";
}

NextRoundOdds nextRound(const Composition& shoe) {
    if (!refusal(shoe).empty()) return {};
    NextRoundOdds odds = count(shoe, pointKindValue);
    // Two cards of one point value are not a pair of one rank: these counts mean nothing.
    odds.playerPair = odds.bankerPair = odds.bankerSix = 0;
    for (auto& byPairs : odds.byFacts) {
        byPairs[0][0] += byPairs[0][1] + byPairs[1][0] + byPairs[1][1];
        byPairs[0][1] = byPairs[1][0] = byPairs[1][1] = 0;
    }
    return odds;
}

NextRoundOdds nextRound(const RankComposition& shoe) {
    if (!refusal(shoe).empty()) return {};
    NextRoundOdds odds = count(shoe, pointValueOfRank);
    odds.ranksKnown = true;
    return odds;
}

uint64_t NextRoundOdds::wins(Outcome outcome) const {
    const std::array<uint64_t, 3> byOutcome{player, banker, tie};
    return byOutcome[static_cast<std::size_t>(outcome)];
}

double NextRoundOdds::probability(Outcome outcome) const {
    if (total == 0) return 0.0;
    return static_cast<double>(wins(outcome)) / static_cast<double>(total);
}

namespace {

// A stake large enough that every payout is whole: the table's ratios are hundredths of a
// percent, and half of it is whole too.
constexpr int64_t PROBE_STAKE = 10000;

// Walks every class of sequence through the area's settlement; `f` gets the share of the
// sequences and what the area did.
template <typename F>
void eachFact(const NextRoundOdds& odds, BetArea area, TableRules rules, F&& f) {
    if (odds.total == 0) return;
    const BaccaratRules::BetAreaRow& row = BaccaratRules::betArea(area);
    constexpr Outcome WINNERS[4] = {Outcome::Player, Outcome::Banker, Outcome::Banker,
                                    Outcome::Tie};
    for (int c = 0; c < 4; ++c)
        for (int pp = 0; pp < 2; ++pp)
            for (int bp = 0; bp < 2; ++bp) {
                const uint64_t ways = odds.byFacts[c][pp][bp];
                if (ways == 0) continue;
                BaccaratRules::RoundFacts facts;
                facts.winner = WINNERS[c];
                facts.bankerPoints = c == CLASS_BANKER_SIX ? 6 : (c == CLASS_BANKER ? 7 : 0);
                facts.playerPair = pp != 0;
                facts.bankerPair = bp != 0;
                f(static_cast<double>(ways) / static_cast<double>(odds.total),
                  row.settle(facts, rules, PROBE_STAKE));
            }
}

}  // namespace

double NextRoundOdds::winChance(BetArea area, TableRules rules) const {
    double chance = 0.0;
    eachFact(*this, area, rules, [&](double share, const BaccaratRules::AreaResult& result) {
        if (result.fate == BaccaratRules::BetFate::Won) chance += share;
    });
    return chance;
}

double NextRoundOdds::houseEdge(BetArea area, TableRules rules) const {
    double edge = 0.0;
    eachFact(*this, area, rules, [&](double share, const BaccaratRules::AreaResult& result) {
        if (result.fate == BaccaratRules::BetFate::Won)
            edge -= share * static_cast<double>(result.winnings) / PROBE_STAKE;
        else if (result.fate == BaccaratRules::BetFate::Lost)
            edge += share;
    });
    return edge;
}

}  // namespace ShoeOdds
