// The two alerts: where a touch begins and ends decides whether it closes them, a press on
// close that slides off is cancelled, and the rate button closes before asking the host.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "DialogTestSupport.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Support/Text.h"
#include "Views/App/GameApplication.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/TopBar.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::inside;
using engine::Vec2;

// A coming-soon alert over the lobby; the point on its box away from the buttons.
struct OpenAlert {
    MessageAlert* alert;
    Vec2 onBox;
};

OpenAlert openAlert(GameHarness& game) {
    dialogtest::openLobby(game);
    MessageAlert* alert = MessageAlert::create(MCONSTANTS_TEXT_COMING_SOON, game.context());
    alert->show(dialogtest::bottomBar(game));
    game.step();
    game.clearSounds();
    const engine::Rect box = alert->getBoundingBox();
    return {alert, Vec2(box.getMinX() + 20, box.getMinY() + 20)};
}

constexpr Vec2 OUTSIDE(40, 700);

TEST(MessageAlert, TouchBeginningInsideAndEndingOutsideCloses) {
    GameHarness game(dialogtest::storedPlayer());
    OpenAlert open = openAlert(game);
    game.touchDown(open.onBox);
    game.touchMove(OUTSIDE);
    game.touchUp(OUTSIDE);
    game.advance(0.1f);
    EXPECT_NE(game.findFirst<MessageAlert>(), nullptr) << "it fades for 0.2 s first";
    game.advance(0.15f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr);
}

TEST(MessageAlert, TouchBeginningOutsideAndEndingInsideDoesNothing) {
    GameHarness game(dialogtest::storedPlayer());
    OpenAlert open = openAlert(game);
    game.touchDown(OUTSIDE);
    game.touchMove(open.onBox);
    game.touchUp(open.onBox);
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), open.alert);
}

TEST(MessageAlert, TouchOnItsBoxNeitherClosesNorReachesTheGame) {
    GameHarness game(dialogtest::storedPlayer());
    OpenAlert open = openAlert(game);
    engine::Scene* lobby = game.scene();
    game.tap(open.onBox);
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), open.alert);
    // Outside the box, over the top bar's back button: the alert closes, the lobby stays.
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "back")));
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr);
    EXPECT_EQ(game.scene(), lobby);
    EXPECT_TRUE(game.playedEffects().empty());
}

TEST(MessageAlert, DraggingOffCloseCancelsEvenWhenReleasedOutsideTheBox) {
    GameHarness game(dialogtest::storedPlayer());
    OpenAlert open = openAlert(game);
    auto* close = dynamic_cast<engine::Button*>(inside(open.alert, "close"));
    ASSERT_NE(close, nullptr);
    game.touchDown(GameHarness::centreOf(close));
    EXPECT_EQ(close->getColor(), engine::Color3B(178, 178, 178));
    game.touchMove(OUTSIDE);
    game.touchUp(OUTSIDE);
    game.advance(0.5f);
    EXPECT_EQ(close->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(game.findFirst<MessageAlert>(), open.alert);
    EXPECT_EQ(dialogtest::tapSounds(game), 1);

    game.tap(GameHarness::centreOf(close));
    game.advance(0.25f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr);
}

TEST(MessageAlert, NoSceneNoAlert) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    MessageAlert* alert = MessageAlert::create("x", game.context());
    engine::Node* loose = engine::Node::create();
    alert->show(loose);
    EXPECT_EQ(alert->getParent(), nullptr);
    game.step();
}

TEST(RatemeAlert, RateClosesThenAsksTheHostAndSitsInItsNode) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    engine::Node* holder = game.scene();
    RatemeAlert* alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME, game.context());
    alert->show(holder);
    EXPECT_EQ(alert->getParent(), holder);
    EXPECT_EQ(alert->getLocalZOrder(), 100);
    EXPECT_EQ(alert->getPosition(),
              Vec2(holder->getContentSize().width / 2, holder->getContentSize().height / 2));
    EXPECT_EQ(dialogtest::textOf(alert, "message"),
              "Love playing this game?\nRate 5 Stars And Get a chance to get 250K Coins! =)");

    game.tap(GameHarness::centreOf(inside(alert, "rateme")));
    EXPECT_EQ(game.host().count(HostCall::RateApp), 1);
    // The one line the design asks for, before the call.
    EXPECT_TRUE(game.hasLog("hackyhack: rateMe()"));
    game.advance(0.25f);
    EXPECT_EQ(game.findFirst<RatemeAlert>(), nullptr);
}

}  // namespace

namespace {

bool showsText(GameHarness& game, const std::string& text) {
    for (engine::Label* label : game.findAll<engine::Label>())
        if (label->getString() == text) return true;
    return false;
}

// A saved game that cannot be read is left alone and not saved over; the first lobby says so
// once, with the message alert, and the next visit does not repeat it.
TEST(MessageAlert, AnUnreadableSavedGameIsToldOnceInTheLobby) {
    GameHarness::Options options = dialogtest::storedPlayer();
    options.storedProfile = {};
    options.launch = false;
    GameHarness game(options);
    std::filesystem::create_directory(game.profilePath());
    ASSERT_TRUE(game.launch());
    game.advance(3.5f);
    ASSERT_NE(game.findFirst<BaccaratSelectThemeScene>(), nullptr);
    EXPECT_NE(game.findFirst<MessageAlert>(), nullptr);
    EXPECT_TRUE(showsText(game, ProfileSession::UNREADABLE_NOTICE));
    EXPECT_EQ(game.profile().getCoins(), 1000000);

    game.toBackground();
    game.toForeground();
    EXPECT_TRUE(std::filesystem::is_directory(game.profilePath())) << "saved over";
    game.run(BaccaratSelectThemeScene::createScene(game.context()));
    EXPECT_FALSE(showsText(game, ProfileSession::UNREADABLE_NOTICE)) << "told twice";
}

// A limit on the size of the files this process writes, as `ulimit -f` sets it, for as long as
// the object lives; a write past it fails (EFBIG) as one on a full device does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tight = saved;
        tight.rlim_cur = bytes;
        applied = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    bool ok() const { return applied; }

  private:
    rlimit saved{};
    bool applied = false;
};

// How many alerts up show `text`.
int shownCount(GameHarness& game, const std::string& text) {
    int count = 0;
    for (engine::Label* label : game.findAll<engine::Label>())
        if (label->getString() == text) ++count;
    return count;
}

int64_t savedCoins(GameHarness& game) {
    PlayerProfile saved;
    return loadProfileFrom(saved, game.profilePath()).fromFile ? saved.getCoins() : -1;
}

// Saves that fail (the file may not grow) are told once, with the message alert, however
// many save moments keep trying; once one works again the player hears that, once.
TEST(MessageAlert, AFailedSaveIsToldOnceAndItsMendingOnceMore) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    const std::string failed = std::string(ProfileSession::SAVE_FAILED_NOTICE) +
                               "the file would be larger than this system allows";
    const int64_t before = savedCoins(game);
    ASSERT_GT(before, 0);
    {
        game.clearLog();
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        for (int moment = 0; moment < 3; ++moment) {
            game.profile().addCoins(100);
            game.toBackground();
            game.toForeground();
            game.advance(0.1f);
            EXPECT_EQ(shownCount(game, failed), 1) << "save moment " << moment;
        }
        const std::vector<std::string> lines = game.logLines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("could not save the profile") !=
                                           std::string::npos;
                                }),
                  3)
            << "stopped trying";
        EXPECT_EQ(savedCoins(game), before);
    }
    EXPECT_EQ(shownCount(game, ProfileSession::SAVED_AGAIN_NOTICE), 0);
    for (int moment = 0; moment < 2; ++moment) {
        game.toBackground();
        game.toForeground();
        game.advance(0.1f);
        EXPECT_EQ(shownCount(game, ProfileSession::SAVED_AGAIN_NOTICE), 1);
    }
    EXPECT_EQ(savedCoins(game), before + 300);
    EXPECT_EQ(shownCount(game, failed), 1);
}

// The save notices come in the player's language, the reason too where the game has words
// for it; the system's own words for other errors stay as they are.
TEST(MessageAlert, SaveNoticesSpeakThePlayersLanguage) {
    const std::string failed = ProfileSession::SAVE_FAILED_NOTICE;
    const struct {
        const char* language;
        std::string notice;
        const char* shown;
    } cases[] = {
        {"en", failed + "the device's storage is full",
         "Your game could not be saved: the device's storage is full"},
        {"ko", failed + "the device's storage is full",
         "게임을 저장할 수 없습니다: 기기 저장 공간이 가득 찼습니다"},
        {"zh-Hans", failed + saveFailureReason(EROFS), "无法保存游戏：设备存储为只读"},
        {"ja", failed + saveFailureReason(EPERM),
         "ゲームを保存できませんでした：ゲームにフォルダーへの書き込みが許可されていません"},
        {"vi", failed + "input/output error", "Không thể lưu trò chơi: input/output error"},
        {"zh-Hant", ProfileSession::SAVED_AGAIN_NOTICE, "遊戲已重新儲存。"},
        {"en", ProfileSession::SAVED_AGAIN_NOTICE, "Your game is saved again."},
    };
    for (const auto& c : cases) {
        Text::setLanguage(c.language);
        EXPECT_EQ(GameApplication::saveNoticeText(c.notice), c.shown) << c.language;
    }
    Text::setLanguage(Text::ENGLISH);
}

}  // namespace
