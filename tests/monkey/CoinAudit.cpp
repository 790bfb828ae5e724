/*
 * Recomputes what each reported coin movement should have been, records a finding where the report
 * disagrees, and carries the amount into a running balance and leaderboard score. A round takes
 * two steps: onDeal subtracts the stakes and keeps the observation in pendingDeal, and onRound
 * compares the ledger record with it, adds the credit and clears it, unless onRoundAbandoned drops
 * it first. Cards are judged twice from their codes, by checkCoup for the drawing rules and by
 * payout for the money. start must come first, since check measures the real balance against the
 * book it sets.
 */
#include "CoinAudit.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "Host/HostConstants.h"

namespace {

constexpr int64_t BONUS_PER_LEVEL = 10000;
constexpr std::size_t FINDINGS_KEPT = 50;

// Accepts a number only if it fills the whole text: "12x" stops short of the end and gives
// nullopt, as do an empty text and a value beyond 64 bits. A leading minus is read, a leading plus
// is not.
std::optional<int64_t> parseInteger(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Baccarat points of a card code such as "7H", "10C", "KD" or "AS"; nullopt if unreadable.
std::optional<int> cardPoints(const std::string& code) {
    if (code.size() < 2) return std::nullopt;
    // The last character is dropped as the suit without being looked at, so "10C" leaves the rank
    // "10".
    const std::string rank = code.substr(0, code.size() - 1);
    if (rank == "A") return 1;
    if (rank == "10" || rank == "J" || rank == "Q" || rank == "K") return 0;
    if (rank.size() == 1 && rank[0] >= '2' && rank[0] <= '9') return rank[0] - '0';
    return std::nullopt;
}

// The third-card rule for the Banker once the Player has drawn `third` (its points).
bool bankerDraws(int banker, int third) {
    switch (banker) {
        case 0:
        case 1:
        case 2:
            return true;
        case 3:
            return third != 8;
        case 4:
            return third >= 2 && third <= 7;
        case 5:
            return third >= 4 && third <= 7;
        case 6:
            return third == 6 || third == 7;
        // A Banker on 7 or more stands whatever the Player drew.
        default:
            return false;
    }
}

std::string describe(const RoundRecord& record) {
    return "round " + std::to_string(record.round) + " (" + RoundLedger::formatLine(record) + ")";
}

}  // namespace

int64_t CoinAudit::coinsForProduct(const std::string& productId) {
    struct Product {
        const char* id;
        int64_t coins;
    };
    static const Product store[] = {
        {IAP1_CONST_CHAR_ID, 20000000}, {IAP2_CONST_CHAR_ID, 9000000},
        {IAP3_CONST_CHAR_ID, 2000000},  {IAP4_CONST_CHAR_ID, 900000},
        {IAP5_CONST_CHAR_ID, 375000},   {IAP6_CONST_CHAR_ID, 100000},
    };
    for (const Product& product : store)
        if (productId == product.id) return product.coins;
    return 0;
}

std::optional<int64_t> CoinAudit::payout(const std::string& ledgerLine) {
    const auto fields = RoundLedger::parseLine(ledgerLine);
    if (!fields) return std::nullopt;
    auto field = [&](const std::string& key) -> std::optional<std::string> {
        for (const auto& [name, value] : *fields)
            if (name == key) return value;
        return std::nullopt;
    };
    // A missing stake counts as 0, but one that is present and not a number makes the whole line
    // unreadable. The two must stay apart, or a garbled stake would settle as no bet.
    auto stake = [&](const std::string& key) -> std::optional<int64_t> {
        const auto text = field(key);
        return text ? parseInteger(*text) : std::optional<int64_t>(0);
    };
    const auto player = stake("stake_player"), banker = stake("stake_banker"),
               tie = stake("stake_tie"), playerPair = stake("stake_player_pair"),
               bankerPair = stake("stake_banker_pair");
    if (!player || !banker || !tie || !playerPair || !bankerPair) return std::nullopt;
    const std::string rules = field("rules").value_or("standard");
    if (rules != "standard" && rules != "no_commission") return std::nullopt;

    // The hands from their codes: points, and the rank of the first two cards.
    struct HandSeen {
        int points = 0;
        std::vector<std::string> ranks;
    };
    auto readHand = [&](const char* key) -> std::optional<HandSeen> {
        const auto codes = field(key);
        if (!codes) return std::nullopt;
        HandSeen hand;
        std::size_t from = 0;
        // The bound includes the end of the text so that an empty list or a trailing comma yields
        // an empty code, which cardPoints rejects. For "7H,KD" the codes start at 0 and 3; then
        // from becomes 6, past the size of 5, and the loop ends with 7 points.
        while (from <= codes->size()) {
            const std::size_t comma = std::min(codes->find(',', from), codes->size());
            const std::string code = codes->substr(from, comma - from);
            const auto points = cardPoints(code);
            if (!points) return std::nullopt;
            hand.points = (hand.points + *points) % 10;
            hand.ranks.push_back(code.substr(0, code.size() - 1));
            from = comma + 1;
        }
        // The pair bets below index the first two ranks, so a shorter hand must be refused here.
        if (hand.ranks.size() < 2) return std::nullopt;
        return hand;
    };
    const auto p = readHand("player"), b = readHand("banker");
    if (!p || !b) return std::nullopt;

    // Every payout is exact; the standard Banker's 0.95 is truncated in single precision for
    // stakes of 32 bits, as the table has always paid, and exact in hundredths above.
    auto times = [](int64_t s, int64_t n) { return s > 0 ? s * n : 0; };
    // Returns the stake plus its truncated winnings: 100 gives 195, and 10 gives 19 because 9.5 is
    // cut to 9. The float step must keep its single precision, since a wider type can truncate to
    // a different coin. Above 32 bits the product is formed in 128 bits so that multiplying by 95
    // cannot overflow.
    auto commission = [](int64_t s) -> int64_t {
        if (s <= 0) return 0;
        if (s <= INT32_MAX) return s + static_cast<int64_t>(0.95f * static_cast<float>(s));
        return s + static_cast<int64_t>(static_cast<__int128>(s) * 95 / 100);
    };
    int64_t paid = 0;
    if (p->points > b->points) {
        paid += times(*player, 2);
    } else if (b->points > p->points) {
        if (rules == "standard")
            paid += commission(*banker);
        else if (*banker > 0)
            paid += b->points == 6 ? *banker + *banker / 2 : *banker * 2;
    } else {
        // On a tie the Player and Banker stakes come back unchanged beside the tie bet's win.
        paid += times(*tie, 9) + std::max<int64_t>(*player, 0) + std::max<int64_t>(*banker, 0);
    }
    // Pairs are settled whoever wins, and by rank, not points: a king and a queen both count 0 but
    // are no pair.
    if (p->ranks[0] == p->ranks[1]) paid += times(*playerPair, 12);
    if (b->ranks[0] == b->ranks[1]) paid += times(*bankerPair, 12);
    return paid;
}

std::string CoinAudit::checkCoup(const RoundRecord& record) {
    std::vector<int> player;
    std::vector<int> banker;
    for (const auto& [codes, points] :
         {std::pair{&record.playerCards, &player}, std::pair{&record.bankerCards, &banker}}) {
        for (const std::string& code : *codes) {
            const auto value = cardPoints(code);
            if (!value) return "unreadable card \"" + code + "\"";
            points->push_back(*value);
        }
    }
    // Guards the indexing that follows, which needs two cards in each hand and reads a third for
    // the Player.
    if (player.size() < 2 || player.size() > 3 || banker.size() < 2 || banker.size() > 3)
        return "a hand of " + std::to_string(player.size()) + " and one of " +
               std::to_string(banker.size()) + " cards";

    const int p2 = (player[0] + player[1]) % 10;
    const int b2 = (banker[0] + banker[1]) % 10;
    bool playerDraws = false;
    bool bankerDrawsToo = false;
    // A total of 8 or 9 on either side's first two cards ends the coup, so neither hand may draw.
    if (p2 < 8 && b2 < 8) {
        playerDraws = p2 <= 5;
        // If the Player drew, the Banker's choice depends on that third card: on 3 the Banker
        // stands against an 8 and draws against a 9. If the Player stood, the Banker draws on 5 or
        // less. The -1 stands in for a Player card that should be there and is not; the check of
        // the Player just below returns before the Banker's result is used.
        bankerDrawsToo =
            playerDraws ? bankerDraws(b2, player.size() == 3 ? player[2] : -1) : b2 <= 5;
    }
    if ((player.size() == 3) != playerDraws)
        return std::string("the Player ") + (playerDraws ? "should have" : "should not have") +
               " drawn on " + std::to_string(p2);
    if ((banker.size() == 3) != bankerDrawsToo)
        return std::string("the Banker ") + (bankerDrawsToo ? "should have" : "should not have") +
               " drawn on " + std::to_string(b2);

    int p = 0;
    int b = 0;
    for (int v : player) p += v;
    for (int v : banker) b += v;
    p %= 10;
    b %= 10;
    const auto winner = p > b ? Outcome::Player : b > p ? Outcome::Banker : Outcome::Tie;
    if (winner != record.winner)
        return std::string("winner ") + RoundLedger::winnerName(record.winner) + " with " +
               std::to_string(p) + " against " + std::to_string(b);
    return {};
}

// Sets the balance, its reference point and the score, and forgets a pending deal. The movement
// totals, check count and findings carry on.
void CoinAudit::start(int64_t balance, int64_t leaderboardScore) {
    book = balance;
    startBalance = balance;
    board = leaderboardScore;
    pendingDeal.reset();
}

void CoinAudit::onDelivery(const HostCallbacks::DeliveryRecord& record) {
    using Kind = HostCallbacks::DeliveryRecord::Kind;
    switch (record.kind) {
        case Kind::VideoReward:
            // Until expectVideoReward has been called there is no amount to compare with, and the
            // reward is simply booked.
            if (videoReward && record.coins != *videoReward)
                addFinding("video reward of " + std::to_string(record.coins) +
                           " coins where the host paid " + std::to_string(*videoReward));
            book += record.coins;
            credit(record.coins);
            moved.videos += record.coins;
            ++moved.videosRewarded;
            break;
        case Kind::PurchaseCompleted: {
            const int64_t coins = coinsForProduct(record.product);
            if (record.coins != coins)
                addFinding("a purchase of \"" + record.product + "\" credited " +
                           std::to_string(record.coins) + " coins where its pack holds " +
                           std::to_string(coins));
            // The book takes the delivered amount even when it was wrong, so the finding above
            // covers the fault and the next check does not report it again.
            book += record.coins;
            credit(record.coins);
            moved.purchases += record.coins;
            ++moved.purchasesCompleted;
            break;
        }
        case Kind::PurchaseCancelled:
            if (record.coins != 0)
                addFinding("a cancelled purchase credited " + std::to_string(record.coins));
            book += record.coins;
            credit(record.coins);
            break;
    }
}

void CoinAudit::onDeal(const DealObservation& deal) {
    if (pendingDeal) addFinding("a deal while the previous round was still unsettled");
    const bool levelled = deal.levelAfter > deal.levelBefore;
    // The bonus follows the level being left: going from 4 to 5 gives 50000, and with stakes of
    // 3000 the change is 47000. Widening before the addition keeps the level from wrapping in 32
    // bits.
    const int64_t bonus = levelled ? (int64_t{deal.levelBefore} + 1) * BONUS_PER_LEVEL : 0;
    const int64_t change = -deal.stakes + bonus;
    if (deal.balanceAfter - deal.balanceBefore != change)
        addFinding("the deal of " + std::to_string(deal.stakes) + " coins (bonus " +
                   std::to_string(bonus) + ") moved the balance by " +
                   std::to_string(deal.balanceAfter - deal.balanceBefore));
    // The book takes the computed change, not the observed one, so a stray amount in the real
    // balance remains visible to check.
    book += change;
    credit(change);  // the stakes and a bonus leave and enter as one amount
    moved.stakes += deal.stakes;
    moved.dealBonuses += bonus;
    ++moved.deals;
    pendingDeal = deal;
    pendingDealBonus = bonus;
}

void CoinAudit::onRound(const RoundRecord& record) {
    ++moved.rounds;
    if (!pendingDeal) {
        addFinding(describe(record) + " settled without a deal seen at the table");
    } else {
        const DealObservation& deal = *pendingDeal;
        if (record.balanceBefore != deal.balanceBefore)
            addFinding(describe(record) + ": balance before the deal was " +
                       std::to_string(deal.balanceBefore));
        if (record.totalStake() != deal.stakes)
            addFinding(describe(record) + ": the areas held " + std::to_string(deal.stakes));
        if (record.dealBonus != pendingDealBonus)
            addFinding(describe(record) + ": the deal's level-up bonus was " +
                       std::to_string(pendingDealBonus));
        if (const std::string wrong = checkCoup(record); !wrong.empty())
            addFinding(describe(record) + ": " + wrong);
        // Measured from the level after the deal, so a level gained by the deal itself is not paid
        // a second time.
        const bool levelled = record.levelAfter > deal.levelAfter;
        const int64_t bonus = levelled ? (int64_t{deal.levelAfter} + 1) * BONUS_PER_LEVEL : 0;
        const std::string line = RoundLedger::formatLine(record);
        // Settles from the formatted text instead of the record's fields, so the written line
        // itself must carry enough to work out the credit.
        const std::optional<int64_t> paid = payout(line);
        if (line.find(" rules=no_commission") != std::string::npos) ++moved.noCommissionRounds;
        // Matches the two pair fields as adjacent text with their spaces, so this count depends on
        // the order and spacing formatLine uses.
        if (line.find(" stake_player_pair=0 stake_banker_pair=0 ") == std::string::npos)
            ++moved.pairRounds;
        if (!paid)
            addFinding(describe(record) + ": the line cannot be settled");
        else if (record.credit != *paid + bonus)
            addFinding(describe(record) + ": credit should be " + std::to_string(*paid) +
                       " plus a level-up bonus of " + std::to_string(bonus));
        moved.settleBonuses += bonus;
    }
    book += record.credit;
    // The payout and its bonus go in as one amount because credit truncates a tenth of each call:
    // 19 and 19 apart add 2 to the score, 38 together adds 3.
    credit(record.credit);
    moved.credits += record.credit;
    pendingDeal.reset();
    check(record.balanceAfter, "the ledger's balance after " + describe(record));
}

// Leaves the book alone, because onDeal already took the stakes out. Returns 0 when no round is
// pending.
int64_t CoinAudit::onRoundAbandoned() {
    const int64_t stakes = pendingDeal ? pendingDeal->stakes : 0;
    pendingDeal.reset();
    return stakes;
}

void CoinAudit::onChestReward(int64_t coins, uint32_t level) {
    // A chest may hold one, two or four units: at level 3 that is 30000, 60000 or 120000.
    const int64_t unit = BONUS_PER_LEVEL * level;
    if (coins != unit && coins != 2 * unit && coins != 4 * unit)
        addFinding("a chest gave " + std::to_string(coins) + " coins at level " +
                   std::to_string(level));
    book += coins;
    credit(coins);
    moved.chestRewards += coins;
    ++moved.chestsOpened;
}

bool CoinAudit::check(int64_t balance, const std::string& when) {
    ++checkCount;
    bool good = true;
    if (balance < 0) {
        addFinding("negative balance " + std::to_string(balance) + " at " + when);
        good = false;
    }
    if (balance != book) {
        addFinding("balance " + std::to_string(balance) + " where the book says " +
                   std::to_string(book) + " (" + std::to_string(balance - book) +
                   " unattributed) at " + when);
        // With 1000 in the book and a real balance of 900, the finding says -100 unattributed and
        // the book becomes 900, so later steps are measured from there.
        book = balance;
        good = false;
    }
    return good;
}

const std::vector<std::string>& CoinAudit::ownedKeys() {
    static const std::vector<std::string> keys = {
        "UserCoins",          "UserLevel",        "UserExperience",  "TargetExperience",
        "PreviousExperience", "LeaderboardScore", "DAILY_BONUS_TIME"};
    return keys;
}

bool CoinAudit::checkSaved(const ProfileEntries& saved, const ProfileEntries& live,
                           const std::string& when) {
    // A key absent from both sides compares equal, while one absent from a single side shows as
    // "(nothing)" in the finding.
    auto valueIn = [](const ProfileEntries& entries, const std::string& key) {
        const auto found = entries.find(key);
        return found == entries.end() ? std::string("(nothing)") : found->second;
    };
    std::string difference;
    if (saved.empty()) {
        if (book != startBalance) difference = "no profile file although coins moved";
    } else {
        for (const std::string& key : ownedKeys()) {
            if (valueIn(saved, key) != valueIn(live, key)) {
                difference = "the saved file has " + key + "=" + valueIn(saved, key) +
                             " where the game holds " + valueIn(live, key);
                break;
            }
        }
    }
    if (difference.empty()) {
        // Forgetting the last difference once the two agree lets the same one be reported again if
        // it returns.
        lastSavedDifference.clear();
        return true;
    }
    // The comparison leaves out the moment, so a difference that persists over many steps gives
    // one finding, though each call still returns false.
    if (difference != lastSavedDifference) addFinding(difference + " at " + when);
    lastSavedDifference = difference;
    return false;
}

void CoinAudit::addFinding(const std::string& text) {
    ++findingTotal;
    if (found.size() < FINDINGS_KEPT) found.push_back(text);
}
