/*
 * Keeps a profile file that could not be read at load from being saved over, and holds a notice
 * about it until it is taken.
 */
#include "Profile/ProfileSession.h"

#include "Profile/ProfileFile.h"
#include "engine/core/Log.h"

namespace ProfileSession {
namespace {

struct State {
    std::string blockedPath;
    bool refusalLogged = false;
    std::optional<std::string> notice;
};

State& state() {
    static State value;
    return value;
}

}  // namespace

void afterLoad(const std::string& fullPath, const ProfileLoadResult& result) {
    State& s = state();
    // Every load starts afresh: a block, a logged refusal or an untaken notice from an earlier one
    // is dropped.
    s = State{};
    if (!result.unreadable) return;
    s.blockedPath = fullPath;
    s.notice = UNREADABLE_NOTICE;
}

bool maySave(const std::string& fullPath) {
    State& s = state();
    if (s.blockedPath.empty() || s.blockedPath != fullPath) return true;
    if (!s.refusalLogged) {
        s.refusalLogged = true;
        engine::log("hackyhack: the profile file could not be read at start; not saving over it");
    }
    return false;
}

std::optional<std::string> takeNotice() {
    std::optional<std::string> notice;
    // Swapping with an empty optional clears the stored notice, so the next call gives nothing.
    notice.swap(state().notice);
    return notice;
}

}  // namespace ProfileSession
