// The game inside the real desktop shell, headless: it launches into the lobby, and ending
// the program (as closing the window does) sends it to the background, which saves.
// Its own binary: the shell shuts SDL and the engine's caches down when it returns.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "Views/App/GameApplication.h"
#include "DesktopShell.h"
#include "Logic/Profile/PlayerProfile.h"
#include "engine/files/FileUtils.h"

namespace {

TEST(DesktopLaunchTest, HeadlessRunReachesTheLobbyAndSavesTheProfileOnClose) {
    std::string dir = (std::filesystem::temp_directory_path() / "shell-launch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    engine::FileUtils::getInstance()->setResourceRoot(GAME_TEST_RESOURCE_ROOT);

    desktop::DesktopOptions options;
    options.headless = true;
    options.seconds = 3.5;
    options.writableDir = dir + "/";
    options.screenshotPath = dir + "/last.png";
    auto app = std::make_unique<GameApplication>();
    ASSERT_EQ(desktop::runShell(options, app.get()), 0);

    EXPECT_TRUE(std::filesystem::exists(dir + "/profile.dat"));
    EXPECT_GT(std::filesystem::file_size(dir + "/last.png"), 10000u);
    PlayerProfile saved;
    saved.Load("profile.dat");
    EXPECT_EQ(saved.getLevel(), 1);
    EXPECT_EQ(saved.getCoins(), 1000000);

    engine::FileUtils::getInstance()->setWritablePath("");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
