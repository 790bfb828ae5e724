// What this run of the game may do with the profile file it loaded, and what the player must
// hear about it: a file that exists but could not be read is never saved over, and the player
// is told once, in the game.
#pragma once

#include <optional>
#include <string>

struct ProfileLoadResult;

namespace ProfileSession {

// The words the player sees when the saved game could not be read.
inline constexpr const char* UNREADABLE_NOTICE =
    "Your saved game could not be read. It is kept as it is, and this session will not be "
    "saved.";

// Before the game's load of `fullPath`: takes its folder's lock for the rest of the process
// and then removes the temporary files that killed saves left there. False, with a log
// line, when another copy of the game holds the folder.
bool claimFolderOf(const std::string& fullPath);

// Called by the game's load of `fullPath`.
void afterLoad(const std::string& fullPath, const ProfileLoadResult& result);

// False (with one log line per session) when `fullPath` must not be saved over.
bool maySave(const std::string& fullPath);

// The notice for the player, once; nothing when there is none.
std::optional<std::string> takeNotice();

// What the player hears once saves fail, and once they work again.
inline constexpr const char* SAVE_FAILED_NOTICE = "Your game could not be saved: ";
inline constexpr const char* SAVED_AGAIN_NOTICE = "Your game is saved again.";

// Each save's outcome (`reason` in the player's words when it failed). The first failure
// of a run of failures makes a notice; the first success after a failure the player was
// told of makes another. Every save moment keeps trying.
void afterSave(bool saved, const std::string& reason);

// The save's notice for the player, once; nothing when there is none. A failure mended
// before the player was told is never told.
std::optional<std::string> takeSaveNotice();

}  // namespace ProfileSession
