// The results column and its sliding tab.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

// The letter the results column shows for an outcome; whatever is neither Player nor Banker counts
// as a tie.
std::string markOf(Outcome outcome) {
    return outcome == Outcome::Player ? "P" : outcome == Outcome::Banker ? "B" : "T";
}

TEST(HistoryTest, NewestOnTopAndOnlyWholeRowsShow) {
    TableFixture t;
    t.profile().setShowRateWhenSpinning(3, 1);  // no rate prompt over the table
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    engine::Node* column = t.table().getHistoryNode();
    ASSERT_EQ(column->getChildrenCount(), 1u);
    const auto* first = dynamic_cast<engine::Label*>(column->getChildren().at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 490));
    const float rowHeight = first->getContentSize().height;
    ASSERT_GT(rowHeight, 0.f);
    // Rounded down, so a row that would be cut off is not counted: a height of 40 would give 12
    // rows, not 12.25.
    const std::size_t rows = static_cast<std::size_t>(490.f / rowHeight);

    // Three rounds more than fit, so the column has to drop its oldest rows while the history
    // keeps them.
    while (t.table().getHistory().size() < rows + 3) {
        t.press("rebet");
        ASSERT_TRUE(t.dealAndFinish()) << "round " << t.table().getHistory().size() + 1;
    }
    ASSERT_EQ(column->getChildrenCount(), rows);
    std::size_t i = 0;
    for (Outcome outcome : t.table().getHistory()) {
        // The history is longer than the column and starts with the newest result, so the
        // comparison stops at the last row shown.
        if (i == rows) break;
        const auto* row = dynamic_cast<engine::Label*>(column->getChildren().at(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getString(), markOf(outcome)) << "row " << i;
        // Each row hangs one row height below the one before, starting from 490.
        EXPECT_FLOAT_EQ(row->getPositionY(), 490 - rowHeight * float(i));
        EXPECT_EQ(row->getDimensions().width, 65.f);
        const engine::TextHAlignment expected =
            outcome == Outcome::Player   ? engine::TextHAlignment::Left
            : outcome == Outcome::Banker ? engine::TextHAlignment::Right
                                         : engine::TextHAlignment::Center;
        EXPECT_EQ(row->getHorizontalAlignment(), expected);
        ++i;
    }
    EXPECT_EQ(t.table().getHistory().size(), rows + 3) << "older results stay in the history";
    EXPECT_EQ(t.rounds().size(), rows + 3);
}

TEST(HistoryTest, TabSlidesOutAndBackAndIgnoresPressesWhileMoving) {
    TableFixture t;
    engine::Sprite* tab = t.table().getHistoryTab();
    const float tabWidth = tab->getContentSize().width;
    const float closedX = tab->getPositionX();

    t.press("history");
    EXPECT_TRUE(t.table().isHistoryOpened());
    t.press("history");  // still sliding: the handle is off
    EXPECT_TRUE(t.table().isHistoryOpened());
    t.game().advance(0.3f);
    // The tab moves left by 35 less than its own width, which brings its right edge exactly to the
    // frame's edge at 1366.
    EXPECT_FLOAT_EQ(tab->getPositionX(), closedX - tabWidth + 35);
    EXPECT_FLOAT_EQ(tab->getBoundingBox().getMaxX(), 1366.f);

    t.press("history");
    EXPECT_FALSE(t.table().isHistoryOpened());
    // The slide has to be over before the place is compared; the tab must return to exactly where
    // it began.
    t.game().advance(0.3f);
    EXPECT_FLOAT_EQ(tab->getPositionX(), closedX);
}

}  // namespace
