// The secret that fixes a shoe's order. It leaves the process only through the shoe's reveal
// (RevealedShoe), so it has no printing, no saving and no other way to its bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Logic/Fairness/ChaChaStream.h"
#include "Logic/Fairness/Sodium.h"

class ServerSeed {
  public:
    // 32 bytes from the operating system's cryptographic random source; while the game's
    // random source is replaced (--seed, tests) they come from it, so replays repeat.
    static ServerSeed generate();
    // The seed a revealed shoe or a player gives back: 64 hex digits, either case.
    static std::optional<ServerSeed> fromHex(std::string_view hex);

    // Lowercase hex SHA-256 of the seed's bytes alone: shown before the first card.
    std::string commitment() const;
    // The shoe's words: ChaCha20 keyed with SHA-256(seed bytes followed by clientText's bytes).
    std::unique_ptr<ChaChaStream> streamFor(std::string_view clientText) const;

  private:
    friend class FairShoe;
    explicit ServerSeed(const fairness::Bytes32& seedBytes) : bytes(seedBytes) {}
    // Only for the reveal.
    std::string revealedHex() const;

    fairness::Bytes32 bytes;
};
