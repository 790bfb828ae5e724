#include "DialogTestSupport.h"

#include <algorithm>

#include "Logic/Profile/ProfileFile.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/TopBar.h"
#include "engine/files/DataFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Label.h"
#include "support/Harness.h"

namespace dialogtest {

GameHarness::Options storedPlayer(std::function<void(PlayerProfile&)> edit, bool draw) {
    GameHarness::Options options;
    options.draw = draw;
    options.seed = 11;
    // Defaults come first, so an edit changes only what it names. The edit may be empty.
    options.storedProfile = [edit](PlayerProfile& stored) {
        stored.setDefaults();
        if (edit) edit(stored);
    };
    return options;
}

void openLobby(GameHarness& game) {
    game.run(BaccaratSelectThemeScene::createScene(game.context()));
    // Clears what starting the lobby left behind, so later checks see only what the test caused.
    game.clearSounds();
    game.clearLog();
    game.clearStdout();
}

TopBar* topBar(GameHarness& game) {
    return game.findFirst<TopBar>();
}
BottomBar* bottomBar(GameHarness& game) {
    return game.findFirst<BottomBar>();
}

engine::Node* inside(engine::Node* root, const std::string& name) {
    return root ? engine::Harness::find(root, name) : nullptr;
}

std::string textOf(engine::Node* root, const std::string& name) {
    // The cast gives null both for a missing node and for one that is not a label.
    auto* label = dynamic_cast<engine::Label*>(inside(root, name));
    return label ? label->getString() : "<none>";
}

PlayerProfile savedProfile(GameHarness& game) {
    // Read as it is, without the game's load (which would move a damaged file aside).
    PlayerProfile saved;
    const engine::DataFileRead read =
        engine::readDataFile(game.profilePath(), MAX_PROFILE_FILE_BYTES);
    loadProfileFromBytes(saved, read.data.data(), read.data.size());
    return saved;
}

int tapSounds(const GameHarness& game) {
    const auto effects = game.playedEffects();
    return int(std::count_if(effects.begin(), effects.end(), [](const std::string& name) {
        return name.find("music/SlotsSound/TapBt") != std::string::npos;
    }));
}

}  // namespace dialogtest
