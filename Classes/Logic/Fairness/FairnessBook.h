// The player's verifiable shoes over time: numbers each new shoe and gives it a client seed of
// its own, drawn once its commitment exists; keeps the shoe in play's whole line (seed
// included) in the profile's enciphered file-only entry, so that no way the game ends takes
// the proof away; writes each revealed shoe to fairness.txt, and reads back what the fairness
// panel lists.
//
//   FairnessBook::atLaunch(profile, folder);   // reveals a shoe the last run left in play
//   FairnessBook book(*profile, writableFolder);
//   std::unique_ptr<FairShoe> shoe = book.openShoe();
//   ... deal, book.noteDealt(*shoe) before each save ...
//   book.closeShoe(*shoe, ShoeEnd::LEFT);       // its line is now in fairness.txt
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
    // How many shoes the fairness panel lists.
    static constexpr std::size_t LISTED_SHOES = 100;

    // At launch, after the profile's load and before any table (folder is the writable
    // folder, ending in '/'): removes what an interrupted rewrite left of fairness.txt and
    // rounds.txt, sets an oversized one aside and trims both to their newest lines; turns the
    // notes older builds kept of a shoe in play (number and commitment, the seed lost) into
    // "server_seed=unrevealed" lines; and reveals the shoe the last run left in play with
    // "ended=restart". True when the profile changed; the caller saves then.
    static bool atLaunch(PlayerProfile& profile, const std::string& folder);
    // Reveals the profile's shoe in play, if any, with how it ended, and forgets it: the
    // game's orderly end does this before its final save. True when a line was written.
    static bool revealShoeInPlay(PlayerProfile& profile, const std::string& folder,
                                 const char* ended);

    FairnessBook(PlayerProfile& profile, std::string folder);

    // The next shoe: one more counted in the profile, its default client seed drawn after its
    // commitment and never the last shoe's, kept in the profile, which is saved at once.
    std::unique_ptr<FairShoe> openShoe();
    // The shoe's cards dealt so far go into the profile's entry (before each save).
    void noteDealt(const FairShoe& shoe);
    // Reveals the shoe, appends its line with how it ended to fairness.txt and forgets the
    // profile's entry. A shoe already revealed, here or at the game's end, is not written
    // twice.
    RevealedShoe closeShoe(FairShoe& shoe, const char* ended);

    // The client seed of the newest shoe; a first one is made and kept when the profile has
    // none.
    std::string getClientSeed();
    // A new random client seed for the shoe, or the player's own text. Only before the shoe's
    // first card, and only a valid client seed: false, and nothing changed, otherwise.
    bool newClientSeed(FairShoe& shoe);
    bool setClientSeed(FairShoe& shoe, const std::string& seed);

    // The newest lines of fairness.txt, newest first, at most count: revealed shoes, restarts,
    // test shoes and shoes whose seed was lost, each in its place.
    std::vector<RevealedShoe> revealedShoes(std::size_t count = LISTED_SHOES) const;

    std::string fairnessPath() const;
    std::string roundsPath() const;

  private:
    void keep(const FairShoe& shoe);
    void save();

    PlayerProfile& profile;
    std::string folder;
};
