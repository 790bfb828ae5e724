// The table's scoreboard: where the strip and the board sit on the felt, and when the model
// hears of the round (its outcome when the banner shows, the next round's odds when the
// controls come back, a fresh start with every new shoe).
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/RoundDialog.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float BOARD_SETTINGS_POLL_SECONDS = 0.5f;

// The strip stands in the free felt left of the Player's cards, between the chip tray and
// the theme logo, from the visible left edge (a 4:3 screen shows only the middle 1024 units).
constexpr float STRIP_MARGIN = 8.f;
constexpr float STRIP_BOTTOM = 352.f;  // above the tray
constexpr float STRIP_HEIGHT = 244.f;  // below the logo
constexpr float STRIP_RIGHT = 366.f;   // left of the Player's cards and their points
// The board opens beside the strip over the hands, above the bet areas and below the top
// bar, and stops short of the results tab's handle.
constexpr float BOARD_GAP = 6.f;
constexpr float BOARD_BOTTOM = 312.f;
constexpr float BOARD_TOP = 676.f;
constexpr float HISTORY_HANDLE_WIDTH = 35.f;
// On a phone the board covers the whole screen, over the bars too, so its cells and text
// can be read.
constexpr int COVERING_BOARD_Z = 150;

}  // namespace

void BaccaratGameScene::buildScoreboard() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();
    const float stripLeft = origin.x + STRIP_MARGIN;
    const engine::Rect strip(stripLeft, STRIP_BOTTOM, STRIP_RIGHT - stripLeft, STRIP_HEIGHT);
    const float boardLeft = STRIP_RIGHT + BOARD_GAP;
    const float handle = std::max(HISTORY_HANDLE_WIDTH, ScreenFit::minimumUnits(nullptr, true));
    const float boardRight = origin.x + visibleSize.width - handle - STRIP_MARGIN;
    const bool covering = ScreenFit::isPhone();
    const engine::Rect board = covering
                                   ? engine::Rect(origin, visibleSize)
                                   : engine::Rect(boardLeft, BOARD_BOTTOM, boardRight - boardLeft,
                                                  BOARD_TOP - BOARD_BOTTOM);

    followShoe();
    scoreboardView =
        ScoreboardView::create(scoreboard, strip, board, ScreenFit::minimumText(), covering);
    if (!scoreboardView) return;
    scoreboardView->setName("scoreboardView");
    scoreboardView->setOddsShown(settingOn(context->profile(), ProfileKeys::SETTINGS_SHOW_ODDS));
    scoreboardView->setRules(rules);
    scoreboardView->getToggle()->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            onButtonPressed(sender, type);
        });
    // A tap on a round of the full board opens it.
    scoreboardView->setOnRoundTapped([this](int index) { showShoeRound(index); });
    if (!covering) {
        background->addChild(scoreboardView);
        return;
    }
    background->addChild(scoreboardView, COVERING_BOARD_Z);
    coverTableWithBoard();
}

void BaccaratGameScene::coverTableWithBoard() {
    // The close control closes it as the strip would, with the button's sound.
    scoreboardView->getCloseButton()->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            if (ButtonFeedback::handle(context->audio(), sender, type)) toggleScoreboard();
        });
    // Back and Tab close it too: the strip they would use lies under it.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Back && key != engine::KeyCode::Tab) return false;
        if (!scoreboardView->isBoardOpen()) return false;
        toggleScoreboard();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, scoreboardView);

    // Under the board, touches reach nothing of the table; once it is out, what it covers is
    // not drawn (and its controls take no touches) until it starts back.
    engine::Node* guard = engine::Node::create();
    guard->setName("scoreboardGuard");
    guard->setVisible(false);
    background->addChild(guard, COVERING_BOARD_Z - 1);
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        swallow, guard);
    auto covered = std::make_shared<std::vector<engine::RefPtr<engine::Node>>>();
    scoreboardView->setOnSlide([this, guard, covered](bool opening, bool done) {
        if (opening && !done) guard->setVisible(true);
        if (!opening && done) guard->setVisible(false);
        if (opening && done) {
            for (engine::Node* node : background->getChildren()) {
                if (node == scoreboardView || node == guard || !node->isVisible()) continue;
                node->setVisible(false);
                covered->emplace_back(node);
            }
        }
        if (!opening && !done) {
            // The round went on under the board: the chips and OPEN ALL show as it now wants.
            for (const engine::RefPtr<engine::Node>& node : *covered) {
                if (node.get() == tokensNode)
                    node->setVisible(!tokens.empty() && tokens.at(0)->isEnabled());
                else if (node.get() == openButton)
                    node->setVisible(faceDownCards() > 0);
                else
                    node->setVisible(true);
            }
            covered->clear();
        }
    });
}

void BaccaratGameScene::showShoeRound(int index) {
    // The board holds the finished rounds of the shoe in play, in order.
    if (index < 0 || index >= table.getShoeRoundCount()) return;
    const BaccaratRound& round = table.shoeRoundsBegin()[index];
    if (table.isRoundInProgress() && &round == &table.currentRound()) return;
    if (RoundDialog* dialog = RoundDialog::create(round, *context)) dialog->show(this);
}

void BaccaratGameScene::followShoe() {
    if (scoreboardShoe == table.getShoeCount()) return;
    scoreboardShoe = table.getShoeCount();
    scoreboard.startShoe(table.getShoe());
    if (scoreboardView) scoreboardView->showRound();
}

void BaccaratGameScene::setShoe(std::unique_ptr<Shoe> newShoe) {
    table.setShoe(std::move(newShoe));
    followShoe();
}

void BaccaratGameScene::recordOnScoreboard() {
    // A shoe laid by deal() itself (the last one could not finish a round) starts over here.
    followShoe();
    const BaccaratRound& round = table.currentRound();
    RoundOutcome outcome;
    outcome.winner = round.winner;
    outcome.playerPair = round.playerPair;
    outcome.bankerPair = round.bankerPair;
    outcome.natural = round.natural;
    scoreboard.addOutcome(outcome, table.getShoe());
    if (scoreboardView) scoreboardView->showRound();
}

void BaccaratGameScene::showNextRoundOdds() {
    if (scoreboardShoe != table.getShoeCount()) {
        followShoe();
        return;
    }
    scoreboard.updateOdds(table.getShoe());
    if (scoreboardView) scoreboardView->showOdds();
}

bool BaccaratGameScene::toggleScoreboard() {
    if (!scoreboardView || !scoreboardView->toggleBoard()) return false;
    // The felt's words under the open board step aside: the theme logo on a narrow screen,
    // the rule line and its "?", and on a phone, where the board reaches down over the bet areas,
    // their names and pays.
    engine::Node* board = scoreboardView->getBoard()->getParent();
    if (!board) return true;
    for (engine::Node* word : background->getChildren()) {
        const std::string& wordName = word->getName();
        if (wordName != "logo" && wordName != "rulesLine" && wordName != "rules" &&
            wordName.rfind("areaName", 0) != 0 && wordName.rfind("areaPays", 0) != 0 &&
            wordName.rfind("handName", 0) != 0)
            continue;
        if (!word->getBoundingBox().intersectsRect(board->getBoundingBox())) continue;
        word->stopAllActions();
        // The "?" under the board takes no taps meant for the board.
        if (auto* button = dynamic_cast<engine::Widget*>(word))
            button->setEnabled(!scoreboardView->isBoardOpen());
        if (scoreboardView->isBoardOpen())
            word->runAction(engine::FadeOut::create(ScoreboardView::SLIDE_SECONDS));
        else
            word->runAction(engine::FadeIn::create(ScoreboardView::SLIDE_SECONDS));
    }
    return true;
}

void BaccaratGameScene::refreshColourBlindMarks() {
    colourBlindMarks = settingOn(context->profile(), ProfileKeys::SETTINGS_COLOUR_BLIND);
    if (scoreboardView) scoreboardView->setColourBlind(colourBlindMarks);
    rebuildHistory();
}

void BaccaratGameScene::followBoardSettings() {
    // Polled like the panels poll the balance: the switches live in a dialog that knows
    // nothing of the table, and a change shows within half a second.
    schedule(
        [this](float) {
            const PlayerProfile& profile = context->profile();
            if (settingOn(profile, ProfileKeys::SETTINGS_COLOUR_BLIND) != colourBlindMarks)
                refreshColourBlindMarks();
            if (scoreboardView)
                scoreboardView->setOddsShown(settingOn(profile, ProfileKeys::SETTINGS_SHOW_ODDS));
        },
        BOARD_SETTINGS_POLL_SECONDS, "BOARD_SETTINGS_TIMER");
}
