// Feeds arbitrary bytes to the parsers of the game's fairness records. Besides not crashing:
// a fairness line the parser takes gives a line that reads back the same; a rounds line read
// by key gives a ledger line that reads back to the same line, its cards in dealing order are
// the line's cards, and a check of any lines against a shoe stays within the shoe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/ServerSeed.h"
#include "Logic/Fairness/ShoeCheck.h"
#include "Logic/Table/RoundLedger.h"

namespace {

[[maybe_unused]] void fairnessLine(std::string_view text) {
    const std::optional<RevealedShoe> shoe = RevealedShoe::parse(text);
    if (!shoe) return;
    const std::string line = shoe->line();
    const std::optional<RevealedShoe> again = RevealedShoe::parse(line);
    if (!again || again->line() != line) std::abort();
    if (shoe->isRevealed() && !ServerSeed::fromHex(shoe->serverSeed)) std::abort();
}

[[maybe_unused]] void roundsLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& line : lines) {
        if (const std::optional<RoundRecord> record = RoundLedger::parseRecord(line)) {
            const std::string formatted = RoundLedger::formatLine(*record);
            const std::optional<RoundRecord> again = RoundLedger::parseRecord(formatted);
            if (!again || RoundLedger::formatLine(*again) != formatted) std::abort();
        }
        if (const auto order = roundDealingOrder(line))
            if (order->size() < 4 || order->size() > 6) std::abort();
    }
    static const ServerSeed seed = *ServerSeed::fromHex(std::string(64, '0'));
    std::string error;
    // Lines that name the zero seed's commitment are the ones a check counts.
    const std::optional<ShoeCheck> check = checkShoeRounds(lines, seed, "fuzz:1", error);
    if (check && (check->cards > FAIR_SHOE_CARDS || check->firstMismatch > check->cards))
        std::abort();
    if (!check && error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#ifdef FUZZ_FAIRNESS_LINE
    fairnessLine(text);
#else
    roundsLines(text);
#endif
    return 0;
}
