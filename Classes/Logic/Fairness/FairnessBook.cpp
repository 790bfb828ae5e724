#include "Logic/Fairness/FairnessBook.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Fairness/Sodium.h"
#include "Logic/Support/GameConstants.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProfileSession.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

std::string FairnessBook::NotedShoe::text() const {
    return std::to_string(shoe) + " " + commitment;
}

std::optional<FairnessBook::NotedShoe> FairnessBook::NotedShoe::parse(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return std::nullopt;
    NotedShoe noted;
    const char* end = text.data() + space;
    auto [stop, error] = std::from_chars(text.data(), end, noted.shoe);
    if (error != std::errc() || stop != end) return std::nullopt;
    noted.commitment = text.substr(space + 1);
    if (noted.commitment.size() != 64 || !fairness::isLowerHex(noted.commitment))
        return std::nullopt;
    return noted;
}

FairnessBook::FairnessBook(PlayerProfile& playerProfile, std::string writableFolder)
    : profile(playerProfile), folder(std::move(writableFolder)) {
    const std::string note = profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, "");
    if (note.empty()) return;
    profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, "");
    const std::optional<NotedShoe> noted = NotedShoe::parse(note);
    if (!noted) return;
    // Revealed, but the profile was not saved again before the game stopped.
    for (const RevealedShoe& shoe : readFile())
        if (shoe.shoe == noted->shoe && shoe.commitment == noted->commitment) return;
    profile.setStringValue(ProfileKeys::SHOE_NOT_REVEALED, noted->text());
    engine::log("hackyhack: shoe %llu ended with the game; its seed was never revealed",
                static_cast<unsigned long long>(noted->shoe));
}

std::string FairnessBook::fairnessPath() const {
    return folder + FAIRNESS_FILE;
}

std::string FairnessBook::getClientSeed() {
    std::string seed = profile.getStringValue(ProfileKeys::CLIENT_SEED, "");
    if (!isValidClientSeed(seed)) {
        seed = makeClientSeed();
        profile.setStringValue(ProfileKeys::CLIENT_SEED, seed);
    }
    return seed;
}

std::unique_ptr<FairShoe> FairnessBook::openShoe() {
    int64_t dealt = profile.getLongValue(ProfileKeys::SHOE_NUMBER, 0);
    // A damaged count starts again rather than wrap.
    if (dealt < 0 || dealt == std::numeric_limits<int64_t>::max()) dealt = 0;
    const uint64_t number = static_cast<uint64_t>(dealt) + 1;
    profile.setLongValue(ProfileKeys::SHOE_NUMBER, static_cast<int64_t>(number));
    auto shoe = std::make_unique<FairShoe>(number, getClientSeed());
    profile.setStringValue(ProfileKeys::SHOE_IN_PLAY,
                           NotedShoe{number, shoe->getCommitment()}.text());
    // Through the session's check: a saved game that could not be read is never written over.
    const std::string path = folder + PROFILE_FILE_NAME;
    if (ProfileSession::maySave(path)) saveProfileTo(profile, path);
    return shoe;
}

RevealedShoe FairnessBook::closeShoe(FairShoe& shoe) {
    const bool first = !shoe.isRevealed();
    const RevealedShoe record = shoe.reveal();
    if (!first) return record;
    appendRevealedShoe(fairnessPath(), record);
    const std::optional<NotedShoe> noted =
        NotedShoe::parse(profile.getStringValue(ProfileKeys::SHOE_IN_PLAY, ""));
    if (noted && noted->shoe == record.shoe && noted->commitment == record.commitment)
        profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, "");
    return record;
}

bool FairnessBook::newClientSeed(FairShoe& shoe) {
    if (shoe.hasStarted() || shoe.isRevealed()) return false;
    const std::string seed = makeClientSeed();
    if (!shoe.setClientSeed(seed)) return false;
    profile.setStringValue(ProfileKeys::CLIENT_SEED, seed);
    return true;
}

std::vector<RevealedShoe> FairnessBook::readFile() const {
    std::vector<RevealedShoe> shoes;
    auto* files = engine::FileUtils::getInstance();
    const std::string path = fairnessPath();
    if (!files->isFileExist(path)) return shoes;
    const std::optional<std::string> text = files->getStringFromFile(path);
    if (!text) return shoes;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (auto shoe = RevealedShoe::parse(rest.substr(0, end))) shoes.push_back(*shoe);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return shoes;
}

std::vector<RevealedShoe> FairnessBook::revealedShoes(std::size_t count) const {
    std::vector<RevealedShoe> shoes = readFile();
    std::vector<RevealedShoe> newest;
    for (auto it = shoes.rbegin(); it != shoes.rend() && newest.size() < count; ++it)
        newest.push_back(std::move(*it));
    return newest;
}

std::optional<FairnessBook::NotedShoe> FairnessBook::getShoeNotRevealed() const {
    return NotedShoe::parse(profile.getStringValue(ProfileKeys::SHOE_NOT_REVEALED, ""));
}
