// The short text report a session leaves behind: what was played, what was reached, how the
// coins moved, what the live-object counts did, and every finding.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "Monkey.h"
#include "gamesupport/GameHarness.h"

namespace monkey {
namespace {

// Joins the entries in the map's own order: a counted 3 and b counted 2 give "a 3, b 2". If first
// is still true after the loop, the map was empty and the text is "none".
template <class Map>
std::string listOf(const Map& counts) {
    std::ostringstream out;
    bool first = true;
    for (const auto& [name, count] : counts) {
        out << (first ? "" : ", ") << name << " " << count;
        first = false;
    }
    return first ? "none" : out.str();
}

}  // namespace

// Builds the whole text in memory from the session's counters and writes it to the file in one go
// at the end. It changes nothing in the session.
void Monkey::writeReport(const std::string& path) const {
    std::ostringstream out;
    const CoinMovements& m = coins.movements();
    out << "monkey report\n";
    out << "seed: " << options.seed << "\n";
    out << "events: " << played << " (" << listOf(kinds) << ")\n";
    out << "probes: " << probes << "\n";
    // Without a game there is no simulated clock to ask, so the time is given as 0.
    out << "simulated time: " << (game ? game->elapsed() : 0.0) << " s, wall time: " << wallSeconds
        << " s\n";
    out << "rounds: " << m.rounds << " (deals seen " << m.deals << "; " << m.noCommissionRounds
        << " without commission, " << m.pairRounds << " with a pair staked)\n";
    out << "screens and dialogs reached (events during which each was up): " << listOf(screens)
        << "\n";
    // Collects the required names that have no entry in screens, in the order requiredScreens()
    // gives them. One event with the screen up is enough to count as reached.
    std::vector<std::string> missing;
    for (const std::string& name : requiredScreens())
        if (!screens.count(name)) missing.push_back(name);
    out << "required screens missing: ";
    if (missing.empty()) out << "none";
    for (std::size_t i = 0; i < missing.size(); ++i) out << (i ? ", " : "") << missing[i];
    out << "\n";

    out << "coins: start " << startCoins << ", book " << coins.expected() << ", balance checks "
        << coins.checks() << "\n";
    // Stakes carry a minus and the other movements a plus. The level-up part in brackets is
    // already inside the settlement credits, so adding it again would count it twice.
    out << "  stakes -" << m.stakes << ", deal level-up bonuses +" << m.dealBonuses
        << ", settlement credits +" << m.credits << " (level-up part +" << m.settleBonuses << ")\n";
    out << "  chest rewards +" << m.chestRewards << " (" << m.chestsOpened
        << " chests), purchases +" << m.purchases << " (" << m.purchasesCompleted
        << " completions, " << purchasesRequested << " asked, " << storePurchasesAsked
        << " of them by the store itself), videos +" << m.videos << " (" << m.videosRewarded
        << " rewards, " << videosRequested << " played, " << videosAsked
        << " by the ad network itself)\n";
    // Where each kind of movement is read from; every addCoins in the game is one of these.
    out << "  attributed from: deals - the table's stakes and level around the touch on deal; "
           "settlements - the round ledger; chests - the amount on the reward picture (the game "
           "reports nothing for them); purchases - the host callbacks' delivery records, checked "
           "against the store's product table; videos - the same records, checked against what "
           "the host paid\n";
    out << "host calls: " << listOf(calls) << "; web pages asked for: " << urlsOpened << "\n";

    out << "live objects at the idle table (" << samples.size() << " samples):";
    // With no samples, minmax_element would return the end iterator and front() and back() would
    // have no element to read, so the line then stops at "(0 samples):".
    if (!samples.empty()) {
        auto [lo, hi] = std::minmax_element(
            samples.begin(), samples.end(),
            [](const LiveSample& a, const LiveSample& b) { return a.refs < b.refs; });
        // Nodes are ranked apart from refs because the sample with the fewest refs need not be the
        // one with the fewest nodes.
        auto [nlo, nhi] = std::minmax_element(
            samples.begin(), samples.end(),
            [](const LiveSample& a, const LiveSample& b) { return a.nodes < b.nodes; });
        out << " refs first " << samples.front().refs << " (round " << samples.front().rounds
            << "), min " << lo->refs << ", max " << hi->refs << ", last " << samples.back().refs
            << " (round " << samples.back().rounds << "); scene nodes min " << nlo->nodes
            << ", max " << nhi->nodes;
    }
    out << "\n";

    const std::vector<std::string> all = findings();
    const long total = coins.findingCount() + problemTotal;
    // The number is the coin audit's count plus problemTotal, not the length of the list printed
    // below it.
    out << "findings: " << (total == 0 ? "none" : std::to_string(total)) << "\n";
    for (const std::string& finding : all) out << "  - " << finding << "\n";

    // Truncating replaces an earlier report at the same path, so a shorter one keeps no tail of
    // the old text. The file is flushed and closed when it goes out of scope.
    std::ofstream file(path, std::ios::trunc);
    file << out.str();
}

}  // namespace monkey
