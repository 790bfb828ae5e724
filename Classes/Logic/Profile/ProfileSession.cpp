/*
 * Guards one run's use of the profile file, from claiming its folders to reporting how saves went.
 * The claim comes before the load, the load's result then resets the shared state, and later saves
 * ask that state for permission and report back to it. Notices wait in the state until they are
 * taken, which empties them.
 */
#include "Logic/Profile/ProfileSession.h"

#include "Logic/Profile/ProfileBackup.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileLock.h"
#include "engine/core/Log.h"
#include "engine/files/DataFiles.h"

namespace ProfileSession {
namespace {

// An empty blockedPath means that no file is barred from saving.
struct State {
    std::string blockedPath;
    bool refusalLogged = false;
    std::optional<std::string> notice;
    // This run's saves: failing since the last success, and whether the player knows.
    bool saveFailing = false;
    bool toldSaveFailure = false;
    std::optional<std::string> saveNotice;
};

State& state() {
    static State value;
    return value;
}

}  // namespace

bool claimFolderOf(const std::string& fullPath) {
    const std::string path = engine::absoluteDataPath(fullPath);
    // Keeps everything up to and including the last slash: "/a/b/save" gives "/a/b/".
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    std::string error;
    if (!lockDataFolder(folder, error)) {
        engine::log("hackyhack: %s; closing", error.c_str());
        return false;
    }
    // Another folder whose profile links to the same file is another copy on this profile.
    const std::string target = engine::resolveDataFilePath(path);
    switch (lockTargetFolder(target.substr(0, target.rfind('/') + 1), error)) {
        case TargetLock::Held:
            break;
        case TargetLock::Busy:
            engine::log("hackyhack: %s, where %s leads; closing", error.c_str(), path.c_str());
            return false;
        case TargetLock::CannotMake:
            engine::log(
                "hackyhack: %s; another folder linked to the same profile could play it too, "
                "kept the folder's lock only",
                error.c_str());
            break;
    }
    // Only now: another copy of the game may have been writing them a moment ago.
    for (const std::string& file : {path, target, backupPathFor(target)})
        engine::removeStaleTempFiles(file);
    return true;
}

// Starts from a fresh state, so a block, a pending notice or a run of failures from an earlier
// load does not carry over.
void afterLoad(const std::string& fullPath, const ProfileLoadResult& result) {
    State& s = state();
    s = State{};
    if (!result.unreadable) return;
    s.blockedPath = fullPath;
    s.notice = UNREADABLE_NOTICE;
}

bool maySave(const std::string& fullPath) {
    State& s = state();
    // The block covers just the path that failed to load; a save to another path goes ahead.
    if (s.blockedPath.empty() || s.blockedPath != fullPath) return true;
    if (!s.refusalLogged) {
        s.refusalLogged = true;
        engine::log("hackyhack: the profile file could not be read at start; not saving over it");
    }
    return false;
}

std::optional<std::string> takeNotice() {
    std::optional<std::string> notice;
    notice.swap(state().notice);
    return notice;
}

// Only a change between working and failing makes a notice. Fail, fail, success with nothing taken
// in between leaves none; fail, taken, success leaves SAVED_AGAIN_NOTICE.
void afterSave(bool saved, const std::string& reason) {
    State& s = state();
    if (!saved && !s.saveFailing) {
        s.saveFailing = true;
        s.saveNotice = SAVE_FAILED_NOTICE + reason;
    } else if (saved && s.saveFailing) {
        s.saveFailing = false;
        // Drops a failure notice that is still waiting, since it is no longer true.
        s.saveNotice.reset();
        if (s.toldSaveFailure) s.saveNotice = SAVED_AGAIN_NOTICE;
        s.toldSaveFailure = false;
    }
}

std::optional<std::string> takeSaveNotice() {
    State& s = state();
    std::optional<std::string> notice;
    notice.swap(s.saveNotice);
    // Only a failure notice counts as told; taking the "saved again" one happens when saveFailing
    // is already false.
    if (notice && s.saveFailing) s.toldSaveFailure = true;
    return notice;
}

}  // namespace ProfileSession
