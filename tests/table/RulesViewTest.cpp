// How to play: opened from the table's "?" and from the popup menu, its drawing tables agree
// with the rules' well-known cases, it scrolls, and Back shuts it without touching the table.
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RulesView.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

// The word in a drawing table's cell: row 0 is the header, column 0 the row titles.
std::string cell(engine::Node* table, int row, int column, int columns) {
    // The table's children lie row by row, each row being its title followed by its columns. With
    // 10 columns a row takes 11 children, so row 4, column 9 is child 53.
    const auto& words = table->getChildren();
    const std::size_t at = static_cast<std::size_t>(row * (columns + 1) + column);
    auto* label = at < words.size() ? dynamic_cast<engine::Label*>(words.at(at)) : nullptr;
    return label ? label->getString() : "<none>";
}

TEST(RulesView, OpensFromTheTableAndThePopupMenuAndBackClosesIt) {
    struct Way {
        const char* what;
        // A plain function pointer is enough, since neither lambda below captures anything.
        void (*open)(TableFixture&);
    };
    const Way ways[] = {
        {"the table's ? button", [](TableFixture& t) { t.press("rules"); }},
        {"the popup menu",
         [](TableFixture& t) {
             t.press("settings");
             PopupMenu* menu = t.game().findFirst<PopupMenu>();
             // A failed ASSERT leaves only this lambda; the test then goes on and fails where it
             // looks for the rules.
             ASSERT_NE(menu, nullptr);
             // Searched within the menu, because the table has a button called rules as well.
             t.game().tap(GameHarness::centreOf(engine::Harness::find(menu, "rules")));
             t.game().step();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        TableFixture t;
        way.open(t);
        t.game().advance(0.3f);
        RulesView* rules = t.game().findFirst<RulesView>();
        ASSERT_NE(rules, nullptr);
        // The view hangs on the scene itself and not on the menu that opened it, so it doesn't
        // depend on that menu staying open.
        EXPECT_EQ(rules->getParent(), t.game().scene());
        EXPECT_TRUE(t.game().pressKey(engine::KeyCode::Back));
        t.game().advance(0.3f);
        EXPECT_EQ(t.game().findFirst<RulesView>(), nullptr);
        EXPECT_NE(t.game().findFirst<BaccaratGameScene>(), nullptr) << "one Back, one dialog";
        EXPECT_EQ(t.game().findFirst<PopupMenu>(), nullptr);
    }
}

TEST(RulesView, TheDrawingTablesReadAsTheRulesAndThePageScrolls) {
    TableFixture t;
    t.press("rules");
    t.game().advance(0.3f);
    RulesView* rules = t.game().findFirst<RulesView>();
    ASSERT_NE(rules, nullptr);
    engine::Node* player = t.game().find("playerTable");
    engine::Node* stood = t.game().find("bankerStoodTable");
    engine::Node* drew = t.game().find("bankerDrewTable");
    ASSERT_TRUE(player && stood && drew);
    struct Case {
        engine::Node* table;
        int row, column, columns;  // column = the total or third card + 1
        const char* word;
    };
    // The Player's table and the one for a Player who stood have a single row, by total. The third
    // has a row for each Banker total and a column for each value of the Player's third card, 0 to
    // 9. Row 1 + 3 with column 1 + 8 is the Banker on 3 against an 8, the one card that makes it
    // stand.
    const Case cases[] = {
        {player, 1, 1 + 5, 8, "draw"},     {player, 1, 1 + 6, 8, "stand"},
        {stood, 1, 1 + 5, 8, "draw"},      {stood, 1, 1 + 6, 8, "stand"},
        {drew, 1 + 2, 1 + 8, 10, "draw"},  // Banker 2 draws on anything
        {drew, 1 + 3, 1 + 8, 10, "stand"}, {drew, 1 + 3, 1 + 9, 10, "draw"},
        {drew, 1 + 4, 1 + 1, 10, "stand"}, {drew, 1 + 4, 1 + 2, 10, "draw"},
        {drew, 1 + 5, 1 + 4, 10, "draw"},  {drew, 1 + 5, 1 + 3, 10, "stand"},
        {drew, 1 + 6, 1 + 6, 10, "draw"},  {drew, 1 + 6, 1 + 8, 10, "stand"},
        {drew, 1 + 7, 1 + 7, 10, "stand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.table->getName() << " row " << c.row << " column " << c.column);
        EXPECT_EQ(cell(c.table, c.row, c.column, c.columns), c.word);
    }
    EXPECT_EQ(cell(drew, 1 + 3, 0, 10), "Banker 3");

    engine::ScrollView* page = rules->getPage();
    // Fatal, because with a page that fits the screen the drag below would have nothing to scroll.
    ASSERT_GT(page->getInnerContainerSize().height, page->getContentSize().height)
        << "more than one screen";
    const float before = page->getInnerContainerPosition().y;
    const engine::Vec2 from = GameHarness::centreOf(page);
    t.game().drag(from, from + engine::Vec2(0, 200), 8);
    t.game().advance(0.5f);
    EXPECT_GT(page->getInnerContainerPosition().y, before) << "a drag scrolls it";

    // Scrolled anywhere, the close button still answers.
    for (int i = 0; i < 6; ++i) t.game().drag(from, from + engine::Vec2(0, 300), 4);
    t.game().advance(0.2f);
    // Searched within the rules view, so the tap lands on its own close button.
    t.game().tap(GameHarness::centreOf(engine::Harness::find(rules, "close")));
    t.game().advance(0.3f);
    EXPECT_EQ(t.game().findFirst<RulesView>(), nullptr);
}

}  // namespace
