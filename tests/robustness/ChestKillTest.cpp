// The daily chest killed at a random frame between the tap and the credit, many times: the
// file must hold either the old bonus time and the old coins (the chest still to open) or the
// new time and the new coins, never the hour spent without its coins. Each attempt runs in a
// child forked from one booted game, so every child starts from the same lobby.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/UI/ChestsView.h"
#include "gamesupport/GameHarness.h"

namespace {

constexpr int64_t COINS_BEFORE = 50000;
constexpr uint32_t STAMP_BEFORE = 5000;  // after the host-less clock's 0: the chest is due

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ChestKill, AKillBeforeTheCreditLeavesTheChestUnopenedAndAfterItHasBoth) {
    GameHarness::Options options;
    options.seed = 5;
    options.draw = false;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setLongValue(ProfileKeys::USER_COINS, COINS_BEFORE);
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, STAMP_BEFORE);
    };
    GameHarness game(options);
    game.advance(3.5f);
    const std::string path = game.profilePath();
    const std::vector<uint8_t> original = readAll(path);
    ASSERT_FALSE(original.empty());

    // The credit comes 1.56 s (about 94 frames) after the tap; kills spread a little past it.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killFrame(0, 110);
    const std::set<int64_t> rewards = {10000, 20000, 40000};
    int unopened = 0;
    int credited = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE(attempt);
        writeAll(path, original);
        const int target = killFrame(random);
        int frames[2];
        ASSERT_EQ(pipe(frames), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(frames[0]);
            ChestsView* chests =
                ChestsView::create(ChestsView::BONUS_TYPE_DAILY, {}, game.context());
            if (!chests) _exit(3);
            chests->show(game.scene());
            game.step();
            game.tap(GameHarness::centreOf(chests->getChestButtons()[1]));
            for (int frame = 0; frame < 400; ++frame) {
                game.step();
                const char tick = 1;
                if (write(frames[1], &tick, 1) != 1) _exit(4);
            }
            _exit(0);
        }
        close(frames[1]);
        char tick = 0;
        for (int seen = 0; seen < target && read(frames[0], &tick, 1) == 1;) ++seen;
        kill(child, SIGKILL);
        close(frames[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << status;

        const std::vector<uint8_t> bytes = readAll(path);
        PlayerProfile saved;
        ASSERT_TRUE(loadProfileFromBytes(saved, bytes.data(), bytes.size()).fromFile);
        const uint32_t stamp = saved.getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 99);
        const int64_t coins = saved.getCoins();
        if (stamp == STAMP_BEFORE) {
            EXPECT_EQ(coins, COINS_BEFORE) << "coins without the hour spent";
            ++unopened;
        } else {
            EXPECT_EQ(stamp, 0u) << "the host-less clock's time";
            EXPECT_EQ(rewards.count(coins - COINS_BEFORE), 1u)
                << "the hour spent with " << coins << " coins (killed at frame " << target << ")";
            ++credited;
        }
    }
    // Both ends must have happened, or the kills never raced the credit.
    EXPECT_GT(unopened, 0);
    EXPECT_GT(credited, 0);
}

}  // namespace
