/*
 * Takes each shoe from a number in the profile to a line in the fairness file. openShoe counts the
 * shoe, settles its client seed and stores its record in the profile; noteDealt refreshes that
 * record as cards go out. closeShoe, or revealShoeInPlay when only the profile is at hand, appends
 * the line and then empties the entry. Shoe number and commitment together identify a shoe
 * wherever a record is matched. atLaunch has to run before openShoe, which overwrites the entry an
 * earlier run may have left.
 */
#include "Logic/Fairness/FairnessBook.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Fairness/Sodium.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Support/Random.h"
#include "Logic/Table/RoundsFile.h"
#include "engine/core/Log.h"

namespace {

// "<shoe number> <commitment>": how older builds noted a shoe in play, without its seed.
std::optional<RevealedShoe> oldNote(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return std::nullopt;
    RevealedShoe shoe;
    const char* end = text.data() + space;
    auto [stop, error] = std::from_chars(text.data(), end, shoe.shoe);
    // The digits must reach right up to the space, so "17x <commitment>" is refused.
    if (error != std::errc() || stop != end) return std::nullopt;
    shoe.commitment = text.substr(space + 1);
    if (shoe.commitment.size() != 64 || !fairness::isLowerHex(shoe.commitment)) return std::nullopt;
    // With the seed lost, the record takes the one form in which parse() allows an unknown card
    // count.
    shoe.serverSeed = RevealedShoe::UNREVEALED;
    shoe.client = "-";
    shoe.cardsDealt = RevealedShoe::UNKNOWN_CARDS;
    return shoe;
}

// True when fairness.txt already holds a line for this shoe (written, and then the game
// stopped before the profile was saved again).
bool isWritten(const std::string& path, const RevealedShoe& shoe) {
    const auto lines = fairnessFile(path).lastLines(FAIRNESS_FILE_LINES);
    // A file that gives no lines counts as not holding the shoe, so the callers go on to append
    // it.
    if (!lines) return false;
    for (const std::string& line : *lines)
        if (const auto written = RevealedShoe::parse(line))
            if (written->shoe == shoe.shoe && written->commitment == shoe.commitment) return true;
    return false;
}

// A new random client seed other than this one. A test's random source may repeat itself, so
// after a few draws the last digit is simply moved on.
std::string clientSeedOtherThan(const std::string& other, std::string seed) {
    for (int tries = 0; seed == other && tries < 8; ++tries) seed = makeClientSeed();
    // This always gives a different text: a final '0' becomes '1', and any other last character
    // becomes '0'. The seed must not be empty, since back() needs a character.
    if (seed == other) seed.back() = seed.back() == '0' ? '1' : '0';
    return seed;
}

void stampTestSeed(RevealedShoe& record) {
    // Without a seed from the random source, testSeed stays unset and line() leaves the field out.
    if (const auto seed = baccarat::randomSourceSeed()) record.testSeed = *seed;
}

}  // namespace

bool FairnessBook::atLaunch(PlayerProfile& profile, const std::string& folder) {
    const AppendedFile fairnessText = fairnessFile(folder + FAIRNESS_FILE);
    const AppendedFile rounds = roundsFile(folder + ROUNDS_FILE);
    for (const AppendedFile* file : {&fairnessText, &rounds}) {
        file->removeStaleTemporaries();
        file->setAsideIfOversized();
    }
    fairnessText.trimTo(FAIRNESS_FILE_LINES);
    rounds.trimTo(ROUNDS_FILE_LINES);

    bool changed = false;
    for (const char* key : {ProfileKeys::SHOE_NOT_REVEALED, ProfileKeys::SHOE_IN_PLAY}) {
        const std::string note = profile.getStringValue(key, "");
        if (note.empty()) continue;
        // Cleared before it is parsed, so a damaged note is dropped too and not met again at every
        // launch.
        profile.setStringValue(key, "");
        changed = true;
        const std::optional<RevealedShoe> lost = oldNote(note);
        if (!lost || isWritten(fairnessText.path(), *lost)) continue;
        appendRevealedShoe(fairnessText.path(), *lost);
        engine::log("hackyhack: shoe %llu ended with an older game; its seed was never revealed",
                    static_cast<unsigned long long>(lost->shoe));
    }
    // Asked before the reveal, which may empty the entry and leave no sign that there was one.
    const bool kept = !profile.getShoeInPlay().empty();
    revealShoeInPlay(profile, folder, ShoeEnd::RESTART);
    return changed || kept;
}

bool FairnessBook::revealShoeInPlay(PlayerProfile& profile, const std::string& folder,
                                    const char* ended) {
    const std::string kept = profile.getShoeInPlay();
    if (kept.empty()) return false;
    std::optional<RevealedShoe> shoe = RevealedShoe::parse(kept);
    // A kept record is of use only with its seed, so one marked unrevealed is dropped like an
    // unreadable one.
    if (!shoe || !shoe->isRevealed()) {
        engine::log("hackyhack: the saved shoe in play is unreadable and was dropped");
        profile.setShoeInPlay("");
        return false;
    }
    const std::string path = folder + FAIRNESS_FILE;
    shoe->ended = ended;
    // A line already in the file counts as written: the entry is then cleared without a second
    // append, and the result is true.
    const bool written = isWritten(path, *shoe) || appendRevealedShoe(path, *shoe);
    // A shoe that could not be written stays kept for the next try.
    if (written) profile.setShoeInPlay("");
    return written;
}

FairnessBook::FairnessBook(PlayerProfile& playerProfile, std::string writableFolder)
    : profile(playerProfile), folder(std::move(writableFolder)) {}

std::string FairnessBook::fairnessPath() const {
    return folder + FAIRNESS_FILE;
}

std::string FairnessBook::roundsPath() const {
    return folder + ROUNDS_FILE;
}

std::string FairnessBook::getClientSeed() {
    std::string seed = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    if (!isValidClientSeed(seed)) {
        seed = makeClientSeed();
        // This changes the profile in memory only; writing it to disk is left to a later save.
        profile.setStringValue(ProfileKeys::CLIENT_SEED, seed);
    }
    return seed;
}

std::unique_ptr<FairShoe> FairnessBook::openShoe() {
    int64_t dealt = profile.getLongValue(ProfileKeys::SHOE_NUMBER, 0);
    // A damaged count starts again rather than wrap.
    if (dealt < 0 || dealt == std::numeric_limits<int64_t>::max()) dealt = 0;
    // Shoe numbers start at 1: a stored 0 opens shoe 1, a stored 16 opens shoe 17.
    const uint64_t number = static_cast<uint64_t>(dealt) + 1;
    profile.setLongValue(ProfileKeys::SHOE_NUMBER, static_cast<int64_t>(number));
    // The server seed first: the default client seed is drawn once the commitment exists.
    auto shoe = std::make_unique<FairShoe>(number);
    const std::string last = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    if (shoe->getClientSeed() == last)
        shoe->setClientSeed(clientSeedOtherThan(last, shoe->getClientSeed()));
    profile.setStringValue(ProfileKeys::CLIENT_SEED, shoe->getClientSeed());
    // The record holds the client text, so it is stored after the client seed is settled. The save
    // then puts number, client seed and record on disk before openShoe hands the shoe out to be
    // dealt.
    keep(*shoe);
    save();
    return shoe;
}

void FairnessBook::keep(const FairShoe& shoe) {
    RevealedShoe record = shoe.keptRecord();
    // revealShoeInPlay adds no test seed of its own, so the kept line must already carry it.
    stampTestSeed(record);
    profile.setShoeInPlay(record.line());
}

void FairnessBook::save() {
    // Through the session's check: a saved game that could not be read is never written over.
    profile.saveToPath(folder + PROFILE_FILE_NAME);
}

void FairnessBook::noteDealt(const FairShoe& shoe) {
    const auto kept = RevealedShoe::parse(profile.getShoeInPlay());
    // The entry must still be this shoe's. Otherwise a late call would bring back one already
    // written and cleared, or overwrite another shoe's.
    if (!shoe.isRevealed() && kept && kept->shoe == shoe.getShoeNumber() &&
        kept->commitment == shoe.getCommitment())
        keep(shoe);
}

RevealedShoe FairnessBook::closeShoe(FairShoe& shoe, const char* ended) {
    // Read before reveal(), which sets the flag it looks at.
    const bool first = !shoe.isRevealed();
    RevealedShoe record = shoe.reveal();
    // A null ending leaves the field empty, and line() then omits "ended=".
    if (ended) record.ended = ended;
    stampTestSeed(record);
    if (!first) return record;
    // Only the shoe the profile keeps: one the game's end already revealed is not written
    // again.
    const auto kept = RevealedShoe::parse(profile.getShoeInPlay());
    if (!kept || kept->shoe != record.shoe || kept->commitment != record.commitment) return record;
    // If the append fails, the entry stays in the profile with the seed in it.
    if (appendRevealedShoe(fairnessPath(), record)) profile.setShoeInPlay("");
    return record;
}

bool FairnessBook::newClientSeed(FairShoe& shoe) {
    return setClientSeed(shoe, clientSeedOtherThan(shoe.getClientSeed(), makeClientSeed()));
}

bool FairnessBook::setClientSeed(FairShoe& shoe, const std::string& seed) {
    // The shoe decides first, so a refusal leaves the profile as it was.
    if (!shoe.setClientSeed(seed)) return false;
    profile.setStringValue(ProfileKeys::CLIENT_SEED, seed);
    // The kept record still names the old client text. Left that way, a reveal from the profile
    // would give a line whose seed and client text do not lead to the order dealt.
    noteDealt(shoe);
    save();
    return true;
}

std::vector<RevealedShoe> FairnessBook::revealedShoes(std::size_t count) const {
    std::vector<RevealedShoe> newest;
    // All the lines are asked for, not just count, because unreadable ones are skipped: with five
    // lines, one of them damaged, a count of 4 still gives four shoes.
    const auto lines = fairnessFile(fairnessPath()).lastLines(FAIRNESS_FILE_LINES);
    if (!lines) return newest;
    for (auto it = lines->rbegin(); it != lines->rend() && newest.size() < count; ++it)
        if (auto shoe = RevealedShoe::parse(*it)) newest.push_back(std::move(*shoe));
    return newest;
}
