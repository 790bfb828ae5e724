// The results tab: a column of P / B / T marks, newest at the top, on a tab that slides in
// from the right edge of the screen and back.
#include "Logic/Support/Text.h"
#include "Views/Scoreboard/RoadPalette.h"
#include "Views/Table/BaccaratGameScene.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

// Opening stops the tab this far short of its full width; slideHistoryTab() adds it to the open
// position.
constexpr float HISTORY_HANDLE_WIDTH = 35.f;
constexpr float SLIDE_SECONDS = 0.25f;

struct Mark {
    std::string text;
    engine::Color3B colour;
    engine::TextHAlignment alignment;
};

// Tie leaves the switch for the final return, which also catches a value outside the three
// outcomes.
Mark markFor(Outcome outcome, const RoadPalette& palette) {
    const engine::Color3B colour = palette.textOf(outcome);
    switch (outcome) {
        case Outcome::Player:
            return {Text::get("table.history.player"), colour, engine::TextHAlignment::Left};
        case Outcome::Banker:
            return {Text::get("table.history.banker"), colour, engine::TextHAlignment::Right};
        case Outcome::Tie:
            break;
    }
    return {Text::get("table.history.tie"), colour, engine::TextHAlignment::Center};
}

}  // namespace

void BaccaratGameScene::rebuildHistory() {
    historyNode->removeAllChildren();
    // A shut tab shows only its handle: its rows lie beyond the screen's edge.
    if (!historyOpened && historyTab->getNumberOfRunningActions() == 0)
        historyNode->setVisible(false);
    const engine::Size column = historyNode->getContentSize();
    const RoadPalette palette = RoadPalette::forSetting(colourBlindMarks);
    // Distance from the column's top down to the next row's top edge.
    float y = 0;
    // checkWinOrLose() pushes each result at the front, so the oldest ones are left out when the
    // column is full.
    for (Outcome outcome : history) {
        // The "0" only measures a line: every row gets the same height, whatever its mark's text.
        engine::Label* row = engine::Label::createWithTTF("0", "fonts/arial.ttf", 30);
        const float height = row->getContentSize().height;
        // A full-width row one line high, so that the alignment places the mark.
        row->setDimensions(column.width, height);
        row->setAnchorPoint({0.f, 1.f});
        row->setPosition(0, column.height - y);
        const Mark mark = markFor(outcome, palette);
        row->setColor(mark.colour);
        row->setHorizontalAlignment(mark.alignment);
        row->setString(mark.text);
        historyNode->addChild(row);
        y += height;
        // Checked after adding, so even a column that is too short gets one row. With rows of 30
        // in a column of 100, y reaches 90 after three and a fourth would not fit.
        if (height <= 0 || y + height > column.height) break;
    }
}

void BaccaratGameScene::slideHistoryTab() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();
    // Also drops the old slide's callback, which could otherwise hide the rows of a tab being
    // reopened.
    historyTab->stopAllActions();
    const float rightEdge = origin.x + visibleSize.width;
    // historyOpened still holds the state being left. With the right edge at 1000 and a tab 200
    // wide, shutting goes to 1000 and opening to 835.
    const float x = historyOpened
                        ? rightEdge
                        : rightEdge - historyTab->getContentSize().width + HISTORY_HANDLE_WIDTH;
    engine::Node* handle = historyTab->getChildByName("history");
    auto* button = dynamic_cast<engine::Button*>(handle);
    engine::Node* rows = historyNode;
    // Copied now, because historyOpened has flipped by the time the callback runs.
    const bool shutting = historyOpened;
    rows->setVisible(true);
    historyTab->runAction(
        engine::Sequence::create({engine::EaseSineInOut::create(engine::MoveTo::create(
                                      SLIDE_SECONDS, {x, historyTab->getPositionY()})),
                                  engine::CallFunc::create([button, rows, shutting] {
                                      if (button) button->setEnabled(true);
                                      if (shutting) rows->setVisible(false);
                                  })}));
    // Flipped at the start of the slide, so rebuildHistory() also checks for running actions
    // before hiding the rows.
    historyOpened = !historyOpened;
    if (button) button->setEnabled(false);
}
