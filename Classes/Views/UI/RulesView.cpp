#include "Views/UI/RulesView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Logic/Table/BaccaratRules.h"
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
constexpr float HEAD_WIDTH = 200.f;
const engine::Color3B GOLD_TEXT(255, 214, 120);
const engine::Color3B PALE_TEXT(220, 226, 240);
const engine::Color4B GRID_LINE(255, 214, 120, 140);
const engine::Color4B DRAW_CELL(60, 140, 90, 255);
const engine::Color4B STAND_CELL(120, 50, 60, 255);

// Lays the page out top down; `y` is the top of what comes next.
struct Writer {
    std::vector<engine::Node*> nodes;
    float y = 0.f;

    void heading(const std::string& text) {
        y -= 14.f;
        add(engine::Label::createWithTTF(text, TITLE_FONT, 26), GOLD_TEXT);
        y -= 6.f;
    }
    void paragraph(const std::string& text) {
        engine::Label* label =
            engine::Label::createWithTTF(text, TEXT_FONT, 18, engine::Size(PAGE_WIDTH, 0));
        label->enableWrap(true);
        add(label, PALE_TEXT);
        y -= 6.f;
    }
    void add(engine::Label* label, const engine::Color3B& colour) {
        label->setAnchorPoint(engine::Vec2(0.f, 1.f));
        label->setPosition(0.f, y);
        label->setColor(colour);
        nodes.push_back(label);
        y -= label->getContentSize().height;
    }
    // A grid: a header row and rows of cells, each cell a word on a draw or stand colour.
    void table(const std::string& name, const std::vector<std::string>& header,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
        const std::size_t columns = header.size();
        const float cell = (PAGE_WIDTH - HEAD_WIDTH) / static_cast<float>(columns);
        ShapeNode* grid = ShapeNode::create();
        grid->setName(name);
        const float height = CELL_HEIGHT * static_cast<float>(rows.size() + 1);
        grid->setPosition(0.f, y - height);
        auto word = [&](const std::string& text, float x, float top, float width) {
            engine::Label* label = engine::Label::createWithTTF(text, TEXT_FONT, 16);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(x + width / 2, top - CELL_HEIGHT / 2);
            label->setColor(PALE_TEXT);
            grid->addChild(label);
        };
        float top = height;
        word("", 0.f, top, HEAD_WIDTH);
        for (std::size_t c = 0; c < columns; ++c)
            word(header[c], HEAD_WIDTH + cell * static_cast<float>(c), top, cell);
        for (const auto& [title, cells] : rows) {
            top -= CELL_HEIGHT;
            word(title, 0.f, top, HEAD_WIDTH);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const float x = HEAD_WIDTH + cell * static_cast<float>(c);
                grid->rect({x + 1.f, top - CELL_HEIGHT + 1.f, cell - 2.f, CELL_HEIGHT - 2.f},
                           cells[c] == "draw" ? DRAW_CELL : STAND_CELL);
                word(cells[c], x, top, cell);
            }
        }
        grid->frame({0.f, 0.f, PAGE_WIDTH, height}, 1.f, GRID_LINE);
        nodes.push_back(grid);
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

    Writer w;
    w.heading("CARD VALUES");
    w.paragraph(
        "An ace counts 1, two to nine their number, and tens, jacks, queens and kings 0. A hand "
        "counts only the last digit of its total: 7 and 8 make 15, which is 5.");
    w.heading("NATURALS");
    w.paragraph(
        "When either hand holds 8 or 9 on its first two cards, that is a natural: neither hand "
        "draws and the higher hand wins. Equal hands are a tie.");
    w.heading("THE PLAYER'S DRAWING TABLE");
    std::vector<std::string> totals;
    std::vector<std::string> playerCells;
    for (int total = 0; total <= 7; ++total) {
        totals.push_back(std::to_string(total));
        playerCells.push_back(BaccaratRules::playerDrawsThirdCard(total) ? "draw" : "stand");
    }
    w.table("playerTable", totals, {{"Player's total", playerCells}});
    w.heading("THE BANKER'S DRAWING TABLE");
    std::vector<std::string> standingCells;
    for (int total = 0; total <= 7; ++total)
        standingCells.push_back(BaccaratRules::bankerDrawsAfterPlayerStood(total) ? "draw"
                                                                                  : "stand");
    w.paragraph("When the Player stood, by the Banker's total:");
    w.table("bankerStoodTable", totals, {{"Banker's total", standingCells}});
    w.paragraph(
        "When the Player drew, by the Banker's total (rows) and the Player's third card "
        "(columns; a ten or a picture counts 0):");
    std::vector<std::string> thirdCards;
    for (int value = 0; value <= 9; ++value) thirdCards.push_back(std::to_string(value));
    std::vector<std::pair<std::string, std::vector<std::string>>> bankerRows;
    for (int total = 0; total <= 7; ++total) {
        std::vector<std::string> cells;
        for (int value = 0; value <= 9; ++value)
            cells.push_back(BaccaratRules::bankerDrawsAfterPlayerDrew(total, value) ? "draw"
                                                                                    : "stand");
        bankerRows.push_back({"Banker " + std::to_string(total), cells});
    }
    w.table("bankerDrewTable", thirdCards, bankerRows);
    w.heading("PAYOUTS");
    std::string pays;
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS) {
        std::string text = area.paysText(rules);  // "PAYS 0.95:1"
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        pays += std::string(pays.empty() ? "" : " ") + area.name + " " + text + ".";
    }
    w.paragraph(pays);
    w.paragraph(rules == TableRules::Standard
                    ? "The Banker's wins pay 0.95 to 1: a 5% commission."
                    : "No commission: a Banker win pays 1 to 1, but a Banker win on 6 pays half.");
    w.paragraph(
        "On a tie the stakes on Player and Banker come back: a push. A pair wins when that "
        "hand's first two cards are of the same rank.");
    w.heading("THE ROADS");
    w.paragraph(
        "Bead plate: every round of the shoe in order, one cell each, down the columns; B is a "
        "Banker win, P a Player win, T a tie.");
    w.paragraph(
        "Big road: the streaks. A column grows while the same side keeps winning and a new "
        "column starts when the other side wins; a tie is a mark on the last cell.");
    w.paragraph(
        "Big eye boy, small road and cockroach pig: read from the big road, each compares the "
        "newest column with the one one, two or three columns back. Red means the road is "
        "repeating itself (steady), blue means it is breaking its pattern (choppy).");

    const float pageHeight = size.height - PAGE_TOP_GAP - PAGE_BOTTOM;
    page = addScrollList("rulesPage", engine::Vec2(LEFT, PAGE_BOTTOM),
                         engine::Size(PAGE_WIDTH, pageHeight));
    const float inner = std::max(pageHeight, -w.y + 10.f);
    page->setInnerContainerSize(engine::Size(PAGE_WIDTH, inner));
    for (engine::Node* node : w.nodes) {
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
    if (button->getName() == "close") hide();
}
