// Shared by the dialog tests: the real game booted headless on a lobby, the lobby's bars,
// a node's name looked up inside one dialog, and what a label or the saved file says.
#pragma once

#include <functional>
#include <string>

#include "Logic/Profile/PlayerProfile.h"
#include "gamesupport/GameHarness.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class TopBar;
class BottomBar;

namespace dialogtest {

// A launched game whose stored player starts from the new-player values, then `edit`.
GameHarness::Options storedPlayer(std::function<void(PlayerProfile&)> edit = {}, bool draw = false);

// Replaces whatever runs by a freshly built lobby and forgets the sounds and logs so far.
void openLobby(GameHarness& game);

TopBar* topBar(GameHarness& game);
BottomBar* bottomBar(GameHarness& game);

// The first node named `name` under `root` (depth-first), or null.
engine::Node* inside(engine::Node* root, const std::string& name);
// The text of the label named `name` under `root`; "<none>" when there is none.
std::string textOf(engine::Node* root, const std::string& name);

// The profile as it is in the game's "profile.dat" right now.
PlayerProfile savedProfile(GameHarness& game);

// How many times the tap sound was asked for.
int tapSounds(const GameHarness& game);

}  // namespace dialogtest
