// The monkey's long mode: millions of events in one session, for `make monkey`.
//
//   baccarat-monkey [--events N] [--seed N] [--report FILE] [--dpi D] [--coins N]
//
// --coins starts from a returning player with that balance instead of a new one.
// MONKEY_EVENTS and MONKEY_SEED in the environment give the defaults for --events and
// --seed. Exits 0 when nothing was found, 1 when something was, 2 on a bad command line.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Monkey.h"

namespace {

// Succeeds only when the number fills the whole text: from_chars stops at the first character it
// can't use, so "12x" parses 12 but leaves end before the x and gives nullopt. Empty text, a
// leading space or plus sign, a value too large for T, and a minus sign when T is unsigned are
// refused too.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Writes out only on success, so a refused value leaves the earlier setting in place. The bound
// low is itself accepted: with low 1, "1" passes and "0" gets the message.
template <class T>
bool takeNumber(std::string_view name, std::string_view text, T low, T& out) {
    const auto value = parseNumber<T>(text);
    if (!value || *value < low) {
        std::fprintf(stderr, "baccarat-monkey: %.*s wants a number of at least %s, not \"%.*s\"\n",
                     static_cast<int>(name.size()), name.data(), std::to_string(low).c_str(),
                     static_cast<int>(text.size()), text.data());
        return false;
    }
    out = *value;
    return true;
}

void usage() {
    std::fprintf(stderr,
                 "usage: baccarat-monkey [--events N] [--seed N] [--report FILE] [--dpi D] "
                 "[--coins N]\n");
}

}  // namespace

int main(int argc, char** argv) {
    monkey::Options options;
    options.events = 1000000;
    options.progressEvery = 10000;
    std::string report = "monkey-report.txt";

    // The environment is read before the arguments, so --events and --seed override it. An empty
    // variable counts as unset, but a malformed one ends the program even if the matching option
    // is given.
    if (const char* events = std::getenv("MONKEY_EVENTS"); events && *events)
        if (!takeNumber<long>("MONKEY_EVENTS", events, 1, options.events)) return 2;
    if (const char* seed = std::getenv("MONKEY_SEED"); seed && *seed)
        if (!takeNumber<uint64_t>("MONKEY_SEED", seed, 0, options.seed)) return 2;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        // Past --help, each option needs a value, so a name in last place gets the usage text
        // whether it is known or not.
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const std::string_view value = argv[++i];
        bool good = true;
        if (arg == "--events") {
            good = takeNumber<long>(arg, value, 1, options.events);
        } else if (arg == "--seed") {
            good = takeNumber<uint64_t>(arg, value, 0, options.seed);
        } else if (arg == "--dpi") {
            // Parsed as a whole number, so "96.5" is refused. 2000 still passes and 2001 does not.
            // The assignment below also runs after a refusal, but the check after the chain
            // returns before the options are used.
            long dpi = 0;
            good = takeNumber<long>(arg, value, 1, dpi);
            if (good && dpi > 2000) {
                std::fprintf(stderr, "baccarat-monkey: --dpi %ld is beyond any screen\n", dpi);
                good = false;
            }
            options.dpi = static_cast<float>(dpi);
        } else if (arg == "--coins") {
            int64_t coins = 0;
            good = takeNumber<int64_t>(arg, value, 0, coins);
            options.startCoins = coins;
        } else if (arg == "--report") {
            report = std::string(value);
        } else {
            usage();
            return 2;
        }
        if (!good) return 2;
    }

    std::fprintf(stderr, "baccarat-monkey: %ld events from seed %llu\n", options.events,
                 static_cast<unsigned long long>(options.seed));
    monkey::Monkey session(options);
    const bool clean = session.run();
    // Written whatever run() returned, so a session with findings leaves its report before the
    // exit status tells of them.
    session.writeReport(report);
    std::fprintf(stderr, "baccarat-monkey: %ld events, %d rounds, %s; report in %s\n",
                 session.eventsPlayed(), session.roundsPlayed(),
                 clean ? "nothing found" : "FINDINGS", report.c_str());
    return clean ? 0 : 1;
}
