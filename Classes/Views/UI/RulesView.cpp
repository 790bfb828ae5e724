/*
 * Builds the scrolling how-to-play page of a baccarat table. RulesView::init feeds a Writer from
 * top to bottom with headings, paragraphs and grids. The Writer starts at y = 0 and works down
 * into negative y, because the page's full height is known only after the last item. init then
 * sizes the scroll list's inner container and lifts each node by that height as it adds it. The
 * draw and stand cells are asked of BaccaratRules, so the grids change with those functions.
 */
#include "Views/UI/RulesView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratRules.h"
#include "Logic/Table/TableTexts.h"
#include "Views/UI/Caption.h"
#include "Views/UI/ScreenFit.h"
#include "Views/UI/ShapeNode.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* TITLE_FONT = "fonts/Berlin.ttf";
constexpr const char* TEXT_FONT = "fonts/arial.ttf";
constexpr float LEFT = 50.f;
constexpr float PAGE_WIDTH = 900.f;
constexpr float PAGE_BOTTOM = 36.f;
constexpr float PAGE_TOP_GAP = 90.f;  // under the title ribbon
constexpr float CELL_HEIGHT = 30.f;
// Width of the first column, which holds the row titles; the header's columns share the remaining
// 700 units.
constexpr float HEAD_WIDTH = 200.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);
const engine::Color4B GRID_LINE(255, 214, 120, 140);
const engine::Color4B DRAW_CELL(60, 140, 90, 255);
const engine::Color4B STAND_CELL(120, 50, 60, 255);

// A size of the page's text, never under the smallest this screen may show.
float textSize(float size) {
    // At 0.1 mm a unit, for example, minimumText() is 19: an 18 paragraph is then set at 19, while
    // a 26 heading keeps its size.
    return std::max(size, ScreenFit::minimumText());
}

// Lays the page out top down; `y` is the top of what comes next.
struct Writer {
    // Plain pointers in page order, which Writer never releases; init hands them to the page.
    std::vector<engine::Node*> nodes;
    // Falls with each item, so -y is the height used so far.
    float y = 0.f;

    void heading(const std::string& text) {
        y -= 14.f;
        add(engine::Label::createWithTTF(text, TITLE_FONT, textSize(26)), GOLD_TEXT);
        y -= 6.f;
    }
    void paragraph(const std::string& text) {
        engine::Label* label =
            engine::Label::createWithTTF(text, TEXT_FONT, textSize(18), engine::Size(PAGE_WIDTH, 0));
        // Wrapping has to be on before add(), which measures the label to find where the next item
        // starts.
        label->enableWrap(true);
        add(label, PALE_TEXT);
        y -= 6.f;
    }
    void add(engine::Label* label, const engine::Color3B& colour) {
        // Anchored at its top left corner, so y is the label's upper edge and its height can be
        // taken straight off y.
        label->setAnchorPoint(engine::Vec2(0.f, 1.f));
        label->setPosition(0.f, y);
        label->setColor(colour);
        nodes.push_back(label);
        y -= label->getContentSize().height;
    }
    // A grid: a header row and rows of cells, each cell a word on a draw or stand colour.
    void table(const std::string& name, const std::vector<std::string>& header,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
        // The header sets the column count and must not be empty, as the width is divided by it.
        // Each row should bring one cell per column, since extra cells would be drawn past the
        // right edge. Eight columns are 87.5 units wide, ten are 70.
        const std::size_t columns = header.size();
        const float cell = (PAGE_WIDTH - HEAD_WIDTH) / static_cast<float>(columns);
        ShapeNode* grid = ShapeNode::create();
        grid->setName(name);
        // Rows grow with the text: size 16 gives 30.4 units, and a minimum of 20 gives 38.
        const float cellHeight = std::max(CELL_HEIGHT, textSize(16) * 1.9f);
        const float height = cellHeight * static_cast<float>(rows.size() + 1);
        // Inside the grid y runs upwards from its lower edge, so the node sits a full height below
        // the current top.
        grid->setPosition(0.f, y - height);
        auto word = [&](const std::string& text, float x, float top, float width) {
            engine::Label* label = engine::Label::createWithTTF(text, TEXT_FONT, textSize(16));
            // A word wider than its cell shrinks to it rather than run into the next one.
            const float wide = label->getContentSize().width;
            // In a 70 unit cell 66 are usable, so a word 88 wide is scaled to 0.75.
            if (wide > width - 4.f && wide > 0.f) label->setScale((width - 4.f) / wide);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(x + width / 2, top - cellHeight / 2);
            label->setColor(PALE_TEXT);
            grid->addChild(label);
        };
        // Upper edge of the current row; the header takes the first cellHeight below it.
        float top = height;
        word("", 0.f, top, HEAD_WIDTH);
        for (std::size_t c = 0; c < columns; ++c)
            word(header[c], HEAD_WIDTH + cell * static_cast<float>(c), top, cell);
        for (const auto& [title, cells] : rows) {
            top -= cellHeight;
            word(title, 0.f, top, HEAD_WIDTH);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const float x = HEAD_WIDTH + cell * static_cast<float>(c);
                // Inset by 1 on each side, which leaves a gap of 2 between neighbouring colours.
                // The colour is chosen by comparing the cell's text with the draw word, so callers
                // must pass that exact text; anything else gets the stand colour.
                grid->rect({x + 1.f, top - cellHeight + 1.f, cell - 2.f, cellHeight - 2.f},
                           cells[c] == Text::get("rules.draw") ? DRAW_CELL : STAND_CELL);
                word(cells[c], x, top, cell);
            }
        }
        grid->frame({0.f, 0.f, PAGE_WIDTH, height}, 1.f, GRID_LINE);
        nodes.push_back(grid);
        // Moves past the grid plus a gap of 8, as its node position is the lower edge and not the
        // next top.
        y -= height + 8.f;
    }
};

}  // namespace

RulesView* RulesView::create(GameContext& game, TableRules rules) {
    return Overlay::make<RulesView>(game, rules);
}

bool RulesView::init(TableRules rules) {
    if (!initWithBackground("ui/MainMenu/rules_back.png")) return false;
    const engine::Size size = background->getContentSize();
    engine::Button* close =
        makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close");
    close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    close->setPosition(size.width - 24, size.height - 50);
    background->addChild(close);
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    Caption::add(background, Text::get("menu.how_to_play"), {size.width / 2, size.height - 32},
                 {290, 46}, 34, ribbon, "title");

    const bool english = Text::current().tag == Text::ENGLISH;
    // Fetched once and used for all the cells; draw must stay the same text that table() looks up
    // for its colour test.
    const std::string draw = Text::get("rules.draw"), stand = Text::get("rules.stand");
    Writer w;
    w.heading(Text::get("rules.card_values.title"));
    w.paragraph(Text::get("rules.card_values"));
    w.heading(Text::get("rules.naturals.title"));
    w.paragraph(Text::get("rules.naturals"));
    w.heading(Text::get("rules.player_table.title"));
    std::vector<std::string> totals;
    std::vector<std::string> playerCells;
    // Stops at 7 because a total of 8 or 9 is a natural, which the section above explains. The
    // resulting totals are the header of both the player's grid and the grid for a player who
    // stood.
    for (int total = 0; total <= 7; ++total) {
        totals.push_back(std::to_string(total));
        playerCells.push_back(BaccaratRules::playerDrawsThirdCard(total) ? draw : stand);
    }
    w.table("playerTable", totals, {{Text::get("rules.player_total"), playerCells}});
    w.heading(Text::get("rules.banker_table.title"));
    std::vector<std::string> standingCells;
    for (int total = 0; total <= 7; ++total)
        standingCells.push_back(BaccaratRules::bankerDrawsAfterPlayerStood(total) ? draw : stand);
    w.paragraph(Text::get("rules.player_stood"));
    w.table("bankerStoodTable", totals, {{Text::get("rules.banker_total"), standingCells}});
    w.paragraph(Text::get("rules.player_drew"));
    std::vector<std::string> thirdCards;
    // Values of the Player's third card, 0 to 9, become the columns of the largest grid.
    for (int value = 0; value <= 9; ++value) thirdCards.push_back(std::to_string(value));
    std::vector<std::pair<std::string, std::vector<std::string>>> bankerRows;
    for (int total = 0; total <= 7; ++total) {
        std::vector<std::string> cells;
        // Must run over the same values in the same order as thirdCards, or the cells would stand
        // under the wrong header.
        for (int value = 0; value <= 9; ++value)
            cells.push_back(BaccaratRules::bankerDrawsAfterPlayerDrew(total, value) ? draw : stand);
        bankerRows.push_back(
            {Text::format("rules.banker_row", {{"total", std::to_string(total)}}), cells});
    }
    w.table("bankerDrewTable", thirdCards, bankerRows);
    w.heading(Text::get("rules.payouts.title"));
    std::string pays;
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS) {
        // The felt's words ("PAYS 0.95:1"), in running text in lower case in English.
        std::string text = Text::get(TableTexts::paysId(area, rules));
        // tolower handles one byte at a time, so only the English text goes through it; the
        // unsigned char parameter keeps its argument in the range it accepts.
        if (english)
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string areaName = Text::get("rules.area." + TableTexts::areaKey(area));
        // Joins the bet areas into a single paragraph; the first sentence gets no leading space.
        pays += std::string(pays.empty() ? "" : " ") +
                Text::format("rules.pays_line", {{"area", areaName}, {"pays", text}});
    }
    w.paragraph(pays);
    // The rules' name is the end of the text id, so a new set of rules needs its own commission
    // text.
    w.paragraph(Text::get(std::string("rules.commission.") + BaccaratRules::rulesName(rules)));
    w.paragraph(Text::get("rules.push"));
    w.heading(Text::get("rules.roads.title"));
    for (const char* road : {"rules.roads.bead", "rules.roads.big", "rules.roads.derived"})
        w.paragraph(Text::get(road));

    const float pageHeight = size.height - PAGE_TOP_GAP - PAGE_BOTTOM;
    page = addScrollList("rulesPage", engine::Vec2(LEFT, PAGE_BOTTOM),
                         engine::Size(PAGE_WIDTH, pageHeight));
    // w.y is negative here. If it ended at -1500, inner would be 1510, leaving 10 units under the
    // last item. A page shorter than the view takes the view's height, so its text still starts at
    // the top.
    const float inner = std::max(pageHeight, -w.y + 10.f);
    page->setInnerContainerSize(engine::Size(PAGE_WIDTH, inner));
    for (engine::Node* node : w.nodes) {
        // Turns the Writer's y into the container's: with inner at 1510, the first heading moves
        // from -14 to 1496. Labels are placed by their top and grids by their bottom, but the same
        // shift suits both.
        node->setPositionY(node->getPositionY() + inner);
        page->addChild(node);
    }
    addTouchGuard(false);
    return true;
}

void RulesView::show(engine::Node* node) {
    showInScene(node, 100);
}

void RulesView::ProcessButtonAction(engine::Button* button) {
    // Matches the name init gave the close button; presses of other buttons do nothing here.
    if (button->getName() == "close") hide();
}
