// baccarat-verify: recomputes a revealed shoe's dealing order from its server seed and client
// text, and checks a fairness.txt line against its commitment.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/ServerSeed.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat-verify SERVER_SEED_HEX CLIENT_TEXT\n"
    "       baccarat-verify -\n"
    "  SERVER_SEED_HEX CLIENT_TEXT  print commitment=<hex>, then the shoe's 416 card codes\n"
    "                               in dealing order, separated by spaces\n"
    "  -                            read one line of fairness.txt on standard input, check\n"
    "                               its commitment and print the order as above\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "baccarat-verify: %s\n", message.c_str());
    return 2;
}

void printOrder(const ServerSeed& seed, std::string_view clientText) {
    std::string line;
    for (const CardObject& card : dealingOrder(seed, clientText)) {
        if (!line.empty()) line += ' ';
        line += card.getCardCode();
    }
    std::printf("%s\n", line.c_str());
}

int verifyLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return fail("expected a line of fairness.txt on standard input");
    const std::optional<RevealedShoe> record = RevealedShoe::parse(line);
    if (!record)
        return fail(
            "not a fairness.txt line (shoe=N commitment=HEX server_seed=HEX "
            "client=TEXT cards_dealt=N)");
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(record->serverSeed);
    if (!seed) return fail("server_seed is not 64 hex digits");
    const std::string commitment = seed->commitment();
    std::printf("commitment=%s\n", commitment.c_str());
    printOrder(*seed, record->client);
    if (commitment != record->commitment) {
        std::printf("commitment does not match: the line says %s\n", record->commitment.c_str());
        return 1;
    }
    std::printf("commitment matches\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "-") return verifyLine();
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::printf("%s", USAGE);
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(args[0]);
    if (!seed) return fail("SERVER_SEED_HEX must be 64 hex digits (32 bytes)");
    std::printf("commitment=%s\n", seed->commitment().c_str());
    printOrder(*seed, args[1]);
    return 0;
}
