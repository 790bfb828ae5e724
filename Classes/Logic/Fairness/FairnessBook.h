// The player's verifiable shoes over time: numbers each new shoe and deals it with the
// player's client seed, keeps the shoe in play noted in the profile (number and commitment,
// never the seed), writes each revealed shoe to fairness.txt, and reads back what the
// fairness panel lists. A shoe still noted when the next table opens was never revealed.
//
//   FairnessBook book(*profile, writableFolder);
//   std::unique_ptr<FairShoe> shoe = book.openShoe();
//   ... deal ...
//   book.closeShoe(*shoe);                     // its line is now in fairness.txt
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Fairness/FairShoe.h"

class PlayerProfile;

class FairnessBook {
  public:
    // How many revealed shoes the fairness panel lists.
    static constexpr std::size_t LISTED_SHOES = 100;

    // A shoe as the profile notes it: what was shown before its first card.
    struct NotedShoe {
        uint64_t shoe = 0;
        std::string commitment;

        std::string text() const;
        static std::optional<NotedShoe> parse(const std::string& text);
    };

    // folder is the writable folder (ending in '/') holding the profile file and fairness.txt.
    // A shoe the profile still notes as in play, and that fairness.txt does not hold, ended
    // with the process: it becomes the profile's shoe that was never revealed.
    FairnessBook(PlayerProfile& profile, std::string folder);

    // The next shoe: one more counted in the profile, dealt with the player's client seed,
    // noted as in play; the profile is saved at once so that the note outlives the process.
    std::unique_ptr<FairShoe> openShoe();
    // Reveals the shoe, appends its line to fairness.txt and clears the note. A shoe already
    // revealed is not written twice.
    RevealedShoe closeShoe(FairShoe& shoe);

    // The player's client seed; a first one is made and kept when the profile has none.
    std::string getClientSeed();
    // Makes and keeps a new client seed and gives it to shoe. Only before the shoe's first
    // card: false, and nothing changed, afterwards.
    bool newClientSeed(FairShoe& shoe);

    // The newest revealed shoes of fairness.txt, newest first, at most count.
    std::vector<RevealedShoe> revealedShoes(std::size_t count = LISTED_SHOES) const;
    // The last shoe that was in play when the game stopped, whose seed is lost.
    std::optional<NotedShoe> getShoeNotRevealed() const;

    std::string fairnessPath() const;

  private:
    std::vector<RevealedShoe> readFile() const;

    PlayerProfile& profile;
    std::string folder;
};
