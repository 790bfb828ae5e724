// baccarat-verify: recomputes a revealed shoe's dealing order from its server seed and client
// text, checks a fairness.txt line against its commitment and its shoe, and checks the rounds
// of a ledger file (rounds.txt) against the order.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Fairness/ServerSeed.h"
#include "Logic/Fairness/ShoeCheck.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat-verify SERVER_SEED_HEX CLIENT_TEXT\n"
    "       baccarat-verify -\n"
    "       baccarat-verify --rounds FILE SERVER_SEED_HEX CLIENT_TEXT\n"
    "  SERVER_SEED_HEX CLIENT_TEXT  print commitment=<hex>, then the shoe's 416 card codes\n"
    "                               in dealing order, separated by spaces\n"
    "  -                            read one line of fairness.txt on standard input, check\n"
    "                               its commitment and its client text and print the order\n"
    "                               as above\n"
    "  --rounds FILE SEED CLIENT     compare the cards of FILE's ledger lines that name the\n"
    "                               seed's commitment with the order, card by card\n";

// Status 2 means the check could not be made: bad arguments, bad input or an unreadable file.
// Status 1 is left for a check that gave no match or a shoe never revealed.
int fail(const std::string& message) {
    std::fprintf(stderr, "baccarat-verify: %s\n", message.c_str());
    return 2;
}

// The order is computed from the seed and client text alone; nothing the caller read about the
// cards enters it.
void printOrder(const ServerSeed& seed, std::string_view clientText) {
    std::string line;
    for (const CardObject& card : dealingOrder(seed, clientText)) {
        if (!line.empty()) line += ' ';
        line += card.getCardCode();
    }
    std::printf("%s\n", line.c_str());
}

// Goes from the cheapest test to the last: the line's form, whether the seed is revealed, the
// seed's hex, the commitment, then the client text. The first that fails decides the status.
int verifyLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return fail("expected a line of fairness.txt on standard input");
    const std::optional<RevealedShoe> record = RevealedShoe::parse(line);
    if (!record)
        return fail(
            "not a fairness.txt line (shoe=N commitment=HEX server_seed=HEX "
            "client=TEXT cards_dealt=N)");
    // Must come before the seed is decoded, so that an unrevealed shoe is reported as such with
    // status 1 and not as a malformed seed with status 2.
    if (!record->isRevealed()) {
        std::printf("never revealed\n");
        return 1;
    }
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(record->serverSeed);
    if (!seed) return fail("server_seed is not 64 hex digits");
    // Recomputed from the seed, never copied from the line, since the comparison below would
    // otherwise prove nothing.
    const std::string commitment = seed->commitment();
    std::printf("commitment=%s\n", commitment.c_str());
    // Printed before the comparison, so the order for this seed and client text is shown even when
    // the commitment turns out not to match.
    printOrder(*seed, record->client);
    if (commitment != record->commitment) {
        std::printf("commitment does not match: the line says %s\n", record->commitment.c_str());
        return 1;
    }
    // The commitment covers the seed alone: a changed client text shows in its shoe number or
    // its form, and in the cards (--rounds).
    if (!clientTextFitsShoe(record->client, record->shoe)) {
        std::printf("client text does not match: expected <client seed>:%llu, the line says %s\n",
                    static_cast<unsigned long long>(record->shoe), record->client.c_str());
        return 1;
    }
    // Reached only when both the commitment and the client text passed.
    std::printf("commitment matches\n");
    return 0;
}

int verifyRounds(const std::string& path, std::string_view seedHex, std::string_view client) {
    const std::optional<ServerSeed> seed = ServerSeed::fromHex(seedHex);
    if (!seed) return fail("SERVER_SEED_HEX must be 64 hex digits (32 bytes)");
    std::ifstream file(path);
    if (!file) return fail("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // getline cuts at \n only, so a ledger with \r\n line ends would leave a \r on every line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // The loop ends on a read error just as it does at the end of the file; without this test a
    // partly read ledger would be checked as if it were whole.
    if (file.bad()) return fail("cannot read " + path);
    std::string error;
    const std::optional<ShoeCheck> check = checkShoeRounds(lines, *seed, client, error);
    // No result means the check could not be carried out, status 2 with the reason; a result whose
    // cards differ is printed and gives status 1.
    if (!check) return fail(path + ": " + error);
    std::printf("%s\n", check->line().c_str());
    return check->match ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "-") return verifyLine();
    // Tested before the two-argument form, or "--rounds FILE" with the rest forgotten would be
    // taken as a seed and a client text.
    if (!args.empty() && args[0] == "--rounds") {
        if (args.size() != 4) {
            std::fprintf(stderr, "%s", USAGE);
            return 2;
        }
        return verifyRounds(std::string(args[1]), args[2], args[3]);
    }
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
    // Nothing is compared in this form: status 0 says only that the seed was well formed, and the
    // reader compares the printed commitment with the published one.
    std::printf("commitment=%s\n", seed->commitment().c_str());
    printOrder(*seed, args[1]);
    return 0;
}
