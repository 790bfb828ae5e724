#include "Views/Scoreboard/ScoreboardView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Logic/Support/Text.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Vec2;
using Kind = RoadView::Kind;

namespace {

constexpr const char* TEXT_FONT = "fonts/gadugi.ttf";
constexpr const char* HEADING_FONT = "fonts/Berlin.ttf";
// Text is rasterised this many times larger than it shows, so it stays sharp on screens that
// scale the table up.
constexpr float TEXT_DETAIL = 2.f;

const Color4B PANEL{16, 26, 52, 255};
const Color4B TRIM{212, 175, 55, 255};
const Color4B PAPER{250, 248, 240, 255};
const Color3B HEADING{236, 206, 120};
const Color3B TEXT{232, 232, 240};
const Color3B MUTED{170, 176, 196};

// Strip: two roads of six rows under a title line.
constexpr float STRIP_TITLE_GAP = 8.f;  // at least, between the title and the count
constexpr float STRIP_PAD = 6.f;
constexpr float STRIP_TITLE = 22.f;
constexpr float STRIP_CELL = 17.f;
constexpr float STRIP_GAP = 6.f;
constexpr float STRIP_TITLE_SIZE = 13.f;
constexpr float STRIP_COUNT_SIZE = 12.f;

// Board: bead plate and big road, then the derived roads and the predictions, then the
// statistics and the odds.
constexpr float BOARD_PAD = 10.f;
constexpr float BOARD_CELL = 22.f;
constexpr float DERIVED_CELL = 11.f;
constexpr int BOARD_BEAD_COLUMNS = 8;
constexpr float CAPTION = 16.f;
constexpr float GAP = 10.f;
constexpr float PREDICTIONS_WIDTH = 4 * 26.f + 12.f;
constexpr float TEXT_SIZE = 13.f;
constexpr float CAPTION_SIZE = 13.f;
// The column of the board's tabs and close control, at least this wide.
constexpr float SIDE_WIDTH = 112.f;
constexpr float TAB_HEIGHT = 26.f;
constexpr float TAB_PAD = 8.f;
// A bet area's ledger key is its name after this; its name on the board is "board.area.<name>".
constexpr std::string_view STAKE_PREFIX = "stake_";

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

std::string percentFine(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", share * 100.0);
    return text;
}

}  // namespace

ScoreboardView* ScoreboardView::create(const Scoreboard& model, const Rect& stripArea,
                                       const Rect& boardArea, float minimumText, bool covers) {
    auto* view = new ScoreboardView();
    if (!view->initWith(model, stripArea, boardArea, minimumText, covers)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

namespace {

// The strip's text sizes, title line and cells for its area.
struct StripGrid {
    float titleSize;
    float countSize;
    float titleLine;
    float cell;
    int columns;
};

StripGrid stripGridFor(const Rect& area, float minimumText) {
    // Texts at least the screen's smallest, the title line tall enough for them and the cells
    // as large as the rest of the strip allows.
    StripGrid grid{};
    grid.titleSize = std::max(STRIP_TITLE_SIZE, minimumText);
    grid.countSize = std::max(STRIP_COUNT_SIZE, minimumText);
    grid.titleLine = std::max(STRIP_TITLE, grid.titleSize + 6.f);
    grid.cell =
        std::min(STRIP_CELL, (area.size.height - 2 * STRIP_PAD - grid.titleLine - STRIP_GAP) /
                                 float(ScoreboardView::STRIP_ROADS * RoadGrid::ROWS));
    grid.columns = std::max(1, int((area.size.width - 2 * STRIP_PAD) / grid.cell));
    return grid;
}

}  // namespace

bool ScoreboardView::initWith(const Scoreboard& source, const Rect& stripArea,
                              const Rect& boardArea, float minimumText, bool covers) {
    if (!Node::init()) return false;
    model = &source;
    boardCovers = covers;
    // The board's bead plate shows at least the strip's rounds.
    const int beadColumns =
        std::max(BOARD_BEAD_COLUMNS, stripGridFor(stripArea, minimumText).columns);
    buildBoard(boardArea, minimumText, BOARD_CELL, beadColumns);
    buildStrip(stripArea, minimumText);
    showRound();
    listenForRoundTaps();
    return true;
}

engine::Label* ScoreboardView::addText(engine::Node* host, const std::string& text, float size,
                                       Vec2 at, Vec2 anchor, Color3B colour, bool heading) {
    engine::Label* label =
        engine::Label::createWithTTF(text, heading ? HEADING_FONT : TEXT_FONT, size * TEXT_DETAIL);
    label->setScale(1.f / TEXT_DETAIL);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor({colour, 255});
    host->addChild(label);
    return label;
}

void ScoreboardView::buildStrip(const Rect& area, float minimumText) {
    const StripGrid grid = stripGridFor(area, minimumText);
    const float cellSize = grid.cell;
    const float titleLine = grid.titleLine;
    stripPicture = BakedNode::create(area.size);
    stripPicture->setName("scoreboardStrip");
    stripPicture->setPosition(area.origin);
    addChild(stripPicture, 1);
    engine::Node* strip = stripPicture->getContent();

    // Flat rectangles on whole pixels: the picture's bake draws no shape's soft edges.
    MarkSprites* panel = MarkSprites::create();
    panel->rect({0, 0, area.size.width, area.size.height}, PANEL);
    panel->frame({0, 0, area.size.width, area.size.height}, 2.f, TRIM);
    strip->addChild(panel);

    const int columns = grid.columns;
    const float roadHeight = RoadGrid::ROWS * cellSize;
    const float x = (area.size.width - float(columns) * cellSize) / 2;
    const Kind kinds[STRIP_ROADS] = {Kind::BeadPlate, Kind::BigRoad};
    float top = area.size.height - STRIP_PAD - titleLine;
    for (int i = 0; i < STRIP_ROADS; ++i) {
        RoadView* road = RoadView::create(kinds[i], columns, cellSize);
        road->setPosition(x, top - roadHeight);
        road->setName(i == 0 ? "stripBeadPlate" : "stripBigRoad");
        strip->addChild(road);
        stripRoads[i] = road;
        top -= roadHeight + STRIP_GAP;
    }

    const float titleY = area.size.height - STRIP_PAD - titleLine / 2;
    stripTitle = addText(strip, Text::get("board.title"), grid.titleSize, {x, titleY}, {0.f, 0.5f},
                         HEADING, true);
    stripTitle->setName("stripTitle");
    stripCount = addText(strip, "", grid.countSize, {area.size.width - x - 20.f, titleY},
                         {1.f, 0.5f}, MUTED);
    stripCount->setName("stripCount");
    chevron = ShapeNode::create();
    chevron->setPosition(area.size.width - x - 8.f, titleY);
    strip->addChild(chevron);
    drawChevron();

    // The whole strip is the control: a big target even on a phone.
    toggle = engine::Button::create();
    toggle->setScale9Enabled(true);
    toggle->setContentSize(area.size);
    toggle->setAnchorPoint({0.f, 0.f});
    toggle->setPosition(0, 0);
    toggle->setName("scoreboard");
    stripPicture->addChild(toggle, 1);
}

void ScoreboardView::drawChevron() {
    chevron->clear();
    const float s = 6.f;
    // Points at where the board goes: right to open, left to close.
    const float dir = boardOpen ? -1.f : 1.f;
    chevron->triangle({-s * 0.6f * dir, s}, {-s * 0.6f * dir, -s}, {s * 0.8f * dir, 0}, TRIM);
    if (stripPicture) stripPicture->invalidate();
}

engine::Button* ScoreboardView::addTab(const std::string& caption, bool last, Vec2 at,
                                       engine::Size size) {
    engine::Button* tab = engine::Button::create();
    tab->setScale9Enabled(true);
    tab->setContentSize(size);
    tab->setAnchorPoint({0.f, 0.f});
    tab->setPosition(at);
    tab->setName(last ? "scoreboardLastShoe" : "scoreboardThisShoe");
    tab->addClickEventListener([this, last](engine::Ref*) { showLastShoe(last); });
    ShapeNode* back = ShapeNode::create();
    tab->addChild(back);
    tabBacks[last ? 1 : 0] = back;
    tabCaptions[last ? 1 : 0] = addText(
        tab, caption, CAPTION_SIZE, {size.width / 2, size.height / 2}, {0.5f, 0.5f}, HEADING, true);
    boardPicture->addChild(tab, 1);
    shoeTabs[last ? 1 : 0] = tab;
    return tab;
}

void ScoreboardView::drawTabs() {
    const bool hasLast = model && model->hasLastShoe();
    for (int i = 0; i < 2; ++i) {
        if (!shoeTabs[i]) continue;
        const bool selected = (i == 1) == showingLastShoe;
        const bool usable = i == 0 || hasLast;
        const engine::Size size = shoeTabs[i]->getContentSize();
        ShapeNode* back = tabBacks[i];
        back->clear();
        if (selected) back->rect({0, 0, size.width, size.height}, TRIM);
        back->frame({0, 0, size.width, size.height}, 2.f, usable ? TRIM : Color4B{MUTED, 255});
        tabCaptions[i]->setTextColor(
            {selected ? Color3B{PANEL.r, PANEL.g, PANEL.b} : (usable ? HEADING : MUTED), 255});
        shoeTabs[i]->setEnabled(usable && !selected);
    }
}

void ScoreboardView::buildBoard(const Rect& fullArea, float minimumText, float cell,
                                int beadColumns) {
    // Laid out smaller than its area and scaled up to fill it, so its captions are at least
    // the smallest text this screen may show.
    const float boardScale = std::max(1.f, minimumText / CAPTION_SIZE);
    const Rect area(fullArea.origin, fullArea.size / boardScale);
    boardClip = engine::Layout::create();
    boardClip->setClippingEnabled(true);
    boardClip->setContentSize(area.size);
    boardClip->setAnchorPoint({0.f, 0.f});
    boardClip->setPosition(area.origin);
    boardClip->setScale(boardScale);
    boardClip->setVisible(false);
    boardClip->setName("scoreboardBoardClip");
    // A board that covers the strip is drawn over it.
    addChild(boardClip, boardCovers ? 2 : 0);

    const float w = area.size.width, h = area.size.height;
    boardPicture = BakedNode::create(area.size);
    boardPicture->setPosition(-w, 0);
    boardPicture->setName("scoreboardBoard");
    boardClip->addChild(boardPicture);
    board = boardPicture->getContent();

    MarkSprites* panel = MarkSprites::create();
    panel->rect({0, 0, w, h}, PANEL);
    panel->frame({0, 0, w, h}, 2.f, TRIM);
    board->addChild(panel);

    // A caption's line is as tall as the language's heading needs (the Chinese and Thai
    // fonts stand taller than the Latin one).
    engine::Label* probe = addText(board, Text::get("board.bead_plate"), CAPTION_SIZE, {0, 0},
                                   {0.f, 0.f}, HEADING, true);
    const float captionLine = std::max(CAPTION, probe->getBoundingBox().size.height + 1.f);
    board->removeChild(probe);

    // The first row starts with a column of the board's own controls: the close control of a
    // covering board, then the tabs of this shoe and the last one, each a thumb's size. On
    // the left, clear of the results tab that slides over the board's right end.
    const float control = ScreenFit::minimumUnits(nullptr) / boardScale + 1.f;
    const float tabHeight = std::max(TAB_HEIGHT, control);
    const float closeSide = boardCovers ? control : 0.f;
    float top = h - BOARD_PAD;
    const float tabsTop = top - (boardCovers ? closeSide + GAP / 2 : 0.f);
    engine::Button* tabs[2] = {
        addTab(Text::get("board.this_shoe"), false, {0, 0}, {SIDE_WIDTH, tabHeight}),
        addTab(Text::get("board.last_shoe"), true, {0, 0}, {SIDE_WIDTH, tabHeight})};
    float sideWidth = std::max(SIDE_WIDTH, closeSide);
    for (engine::Label* caption : tabCaptions)
        sideWidth = std::max(sideWidth, caption->getBoundingBox().size.width + 2 * TAB_PAD);
    const float sideX = BOARD_PAD;
    for (int i = 0; i < 2; ++i) {
        tabs[i]->setContentSize({sideWidth, tabHeight});
        tabs[i]->setPosition(sideX, tabsTop - float(i + 1) * tabHeight - float(i) * GAP / 2);
        tabCaptions[i]->setPosition(sideWidth / 2, tabHeight / 2);
    }
    const float sideHeight = h - BOARD_PAD - tabs[1]->getPositionY();
    if (boardCovers) {
        closeButton = engine::Button::create();
        closeButton->setScale9Enabled(true);
        closeButton->setContentSize({closeSide, closeSide});
        closeButton->setAnchorPoint({0.f, 0.f});
        closeButton->setPosition(sideX, h - BOARD_PAD - closeSide);
        closeButton->setName("scoreboardClose");
        ShapeNode* cross = ShapeNode::create();
        const float c = closeSide / 2, arm = closeSide * 0.22f;
        cross->disc({c, c}, closeSide * 0.42f, TRIM);
        cross->stroke({c - arm, c - arm}, {c + arm, c + arm}, 3.f, PANEL);
        cross->stroke({c - arm, c + arm}, {c + arm, c - arm}, 3.f, PANEL);
        closeButton->addChild(cross);
        boardPicture->addChild(closeButton, 1);
    }
    drawTabs();

    // First row: bead plate and big road.
    const float rowHeight = RoadGrid::ROWS * cell;
    float x = sideX + sideWidth + GAP;
    const int bigColumns =
        std::max(1, int((w - BOARD_PAD - x - float(beadColumns) * cell - GAP) / cell));
    const struct {
        Kind kind;
        int columns;
        float cell;
        const char* caption;
    } firstRow[] = {{Kind::BeadPlate, beadColumns, cell, "board.bead_plate"},
                    {Kind::BigRoad, bigColumns, cell, "board.big_road"}};
    for (const auto& road : firstRow) {
        addText(board, Text::get(road.caption), CAPTION_SIZE, {x, top - captionLine / 2},
                {0.f, 0.5f}, HEADING, true);
        RoadView* view = RoadView::create(road.kind, road.columns, road.cell);
        view->setPosition(x, top - captionLine - rowHeight);
        board->addChild(view);
        boardRoads[int(road.kind)] = view;
        x += view->getContentSize().width + GAP;
    }
    top -= std::max(captionLine + rowHeight, sideHeight) + GAP / 2;

    // Second row: the derived roads, then what each would show next.
    const float derivedHeight = RoadGrid::ROWS * DERIVED_CELL;
    const float derivedWidth = (w - 2 * BOARD_PAD - PREDICTIONS_WIDTH - 3 * GAP) / 3;
    const int derivedColumns = std::max(1, int(derivedWidth / DERIVED_CELL));
    const struct {
        Kind kind;
        const char* caption;
    } derived[] = {{Kind::BigEyeBoy, "board.big_eye_boy"},
                   {Kind::SmallRoad, "board.small_road"},
                   {Kind::CockroachPig, "board.cockroach_pig"}};
    x = BOARD_PAD;
    for (const auto& road : derived) {
        addText(board, Text::get(road.caption), CAPTION_SIZE, {x, top - captionLine / 2},
                {0.f, 0.5f}, HEADING, true);
        RoadView* view = RoadView::create(road.kind, derivedColumns, DERIVED_CELL);
        view->setPosition(x, top - captionLine - derivedHeight);
        board->addChild(view);
        boardRoads[int(road.kind)] = view;
        x += derivedWidth + GAP;
    }
    const float predictionsX = w - BOARD_PAD - PREDICTIONS_WIDTH;
    predictionsCaption = addText(board, Text::get("board.next_marks"), CAPTION_SIZE,
                                 {predictionsX, top - captionLine / 2}, {0.f, 0.5f}, HEADING, true);
    predictions = MarkSprites::create();
    predictions->setName("scoreboardPredictions");
    predictions->setContentSize({PREDICTIONS_WIDTH, derivedHeight});
    predictions->setPosition(predictionsX, top - captionLine - derivedHeight);
    predictionsCell = derivedHeight / 2;
    board->addChild(predictions);
    top -= captionLine + derivedHeight + GAP;

    // Third row: the shoe's counts in two blocks, the reshuffle line, then the odds.
    x = BOARD_PAD;
    shoeCaption = addText(board, Text::get("board.this_shoe"), CAPTION_SIZE,
                          {x, top - captionLine / 2}, {0.f, 0.5f}, HEADING, true);
    const float textTop = top - captionLine;
    const float block = std::min(170.f, (w - 2 * BOARD_PAD) * 0.22f);
    const auto lines = [](std::initializer_list<const char*> ids) {
        std::string text;
        for (const char* id : ids) text += (text.empty() ? "" : "\n") + Text::get(id);
        return text;
    };
    engine::Label* names =
        addText(board, lines({"board.rounds", "board.banker", "board.player", "board.tie"}),
                TEXT_SIZE, {x, textTop}, {0.f, 1.f}, MUTED);
    const float blockHeight = names->getContentSize().height / TEXT_DETAIL;
    statisticsValues = addText(board, "", TEXT_SIZE, {x + block, textTop}, {1.f, 1.f}, TEXT);
    statisticsValues->setHorizontalAlignment(engine::TextHAlignment::Right);
    statisticsValues->setName("scoreboardStatistics");
    const float second = x + block + GAP * 2;
    addText(
        board,
        lines({"board.banker_pairs", "board.player_pairs", "board.naturals", "board.cards_left"}),
        TEXT_SIZE, {second, textTop}, {0.f, 1.f}, MUTED);
    statisticsMoreValues =
        addText(board, "", TEXT_SIZE, {second + block * 0.8f, textTop}, {1.f, 1.f}, TEXT);
    statisticsMoreValues->setHorizontalAlignment(engine::TextHAlignment::Right);
    reshuffleLine =
        addText(board, "", TEXT_SIZE, {x, textTop - blockHeight - 2.f}, {0.f, 1.f}, MUTED);
    reshuffleLine->setName("scoreboardReshuffle");

    // The odds block, which the "Scoreboard odds" setting hides: a picture of its own over
    // the board's, so the odds of each round are drawn again without the roads.
    const float oddsX = second + block * 0.8f + GAP * 3;
    const Rect oddsArea(oddsX - GAP, 2.f, w - BOARD_PAD / 2 - (oddsX - GAP), top - 2.f);
    oddsPicture = BakedNode::create(oddsArea.size);
    oddsPicture->setPosition(oddsArea.origin);
    oddsPicture->setName("scoreboardOddsPicture");
    boardPicture->addChild(oddsPicture, 1);
    oddsBlock = engine::Node::create();
    oddsBlock->setName("scoreboardOddsBlock");
    oddsBlock->setPosition(-oddsArea.origin);
    oddsPicture->getContent()->addChild(oddsBlock);
    // The columns' headings share the caption's line, so all five rows fit above the bet
    // areas: the caption is short enough to stay clear of them.
    addText(oddsBlock, Text::get("board.next_round"), CAPTION_SIZE, {oddsX, top - captionLine / 2},
            {0.f, 0.5f}, HEADING, true);
    // One row per bet area.
    std::string areaNames;
    for (const BaccaratRules::BetAreaRow& row : BaccaratRules::BET_AREAS)
        areaNames +=
            std::string(areaNames.empty() ? "" : "\n") +
            Text::get("board.area." + std::string(row.ledgerKey).substr(STAKE_PREFIX.size()));
    addText(oddsBlock, areaNames, TEXT_SIZE, {oddsX, textTop}, {0.f, 1.f}, MUTED);
    const float oddsColumn = std::min(110.f, (w - oddsX - BOARD_PAD) / 3);
    const float chanceX = oddsX + oddsColumn * 1.75f;
    const float edgeX = oddsX + oddsColumn * 2.9f;
    addText(oddsBlock, Text::get("board.win"), CAPTION_SIZE, {chanceX, top - captionLine / 2},
            {1.f, 0.5f}, HEADING, true);
    addText(oddsBlock, Text::get("board.house_edge"), CAPTION_SIZE, {edgeX, top - captionLine / 2},
            {1.f, 0.5f}, HEADING, true);
    oddsValues = addText(oddsBlock, "", TEXT_SIZE, {chanceX, textTop}, {1.f, 1.f}, TEXT);
    oddsValues->setHorizontalAlignment(engine::TextHAlignment::Right);
    oddsValues->setName("scoreboardOdds");
    edgeValues = addText(oddsBlock, "", TEXT_SIZE, {edgeX, textTop}, {1.f, 1.f}, TEXT);
    edgeValues->setHorizontalAlignment(engine::TextHAlignment::Right);
    edgeValues->setName("scoreboardEdges");

    // A board scaled up on a small screen may be too short for all of it: the first row's
    // cells give up the height the reshuffle line lacks, once.
    const float lowest = reshuffleLine->getPositionY() - blockHeight / 4.f * 1.5f;
    if (lowest < BOARD_PAD / 2 && cell == BOARD_CELL) {
        removeChild(boardClip);
        shoeTabs = {};
        closeButton = nullptr;
        buildBoard(fullArea, minimumText, cell - (BOARD_PAD / 2 - lowest) / float(RoadGrid::ROWS),
                   beadColumns);
    }
}

void ScoreboardView::drawPredictions() {
    // Sprites of the roads' marks: the badge's disc and letter from the bead plate's.
    predictions->clear(palette);
    const engine::Size size = predictions->getContentSize();
    predictions->rect({0, 0, size.width, size.height}, PAPER);
    const float rowHeight = predictionsCell;
    const float cell = 26.f;
    const Outcome sides[2] = {Outcome::Banker, Outcome::Player};
    const RoadMarks::Shape marks[3] = {RoadMarks::Shape::BigEyeBoy, RoadMarks::Shape::SmallRoad,
                                       RoadMarks::Shape::CockroachPig};
    for (int row = 0; row < 2; ++row) {
        const float y = size.height - (float(row) + 0.5f) * rowHeight;
        const Vec2 badge(6.f + cell / 2, y);
        const bool banker = sides[row] == Outcome::Banker;
        const float beadCell = rowHeight * 0.4f / 0.44f;  // a bead's disc is 0.44 of its cell
        predictions->mark(RoadMarks::Shape::Beads,
                          banker ? RoadMarks::DISC_BANKER : RoadMarks::DISC_PLAYER, badge, beadCell);
        predictions->mark(RoadMarks::Shape::Beads,
                          banker ? RoadMarks::LETTER_BANKER : RoadMarks::LETTER_PLAYER, badge,
                          beadCell);
        const RoadMap::Prediction next = shownRoads().predict(sides[row]);
        for (int i = 0; i < RoadMap::DERIVED_ROADS_COUNT; ++i) {
            const Vec2 at(6.f + cell * (float(i) + 1.5f), y);
            if (!next[i]) {
                predictions->rect({at.x - 4.f, at.y - 1.f, 8.f, 2.f}, {150, 150, 150, 255});
                continue;
            }
            predictions->mark(marks[i],
                              *next[i] == RoadMap::Colour::Red ? RoadMarks::DERIVED_RED
                                                               : RoadMarks::DERIVED_BLUE,
                              at, rowHeight * 0.8f);
        }
    }
    predictions->rect({0, size.height / 2 - 0.5f, size.width, 1.f}, {196, 190, 178, 255});
}

const RoadMap& ScoreboardView::shownRoads() const {
    return showingLastShoe ? model->getLastRoads() : model->getRoads();
}

const ShoeStatistics& ScoreboardView::shownStatistics() const {
    return showingLastShoe ? model->getLastStatistics() : model->getStatistics();
}

void ScoreboardView::writeStatistics() {
    const ShoeStatistics& s = shownStatistics();
    const auto counted = [&s](Outcome side) {
        return Text::number(s.wins(side)) + "  " + percent(s.share(side));
    };
    statisticsValues->setString(Text::number(s.rounds) + "\n" + counted(Outcome::Banker) + "\n" +
                                counted(Outcome::Player) + "\n" + counted(Outcome::Tie));
    statisticsMoreValues->setString(Text::number(s.bankerPairs) + "\n" +
                                    Text::number(s.playerPairs) + "\n" + Text::number(s.naturals) +
                                    "\n" + Text::number(s.cardsLeft));
    std::string reshuffle = Text::get("board.reshuffle_not_yet");
    if (s.reshuffleRound) {
        reshuffle = *s.reshuffleRound == 0
                        ? Text::get("board.reshuffle_before_first")
                        : Text::plural("board.reshuffle_round", s.cardsDealtBeforeReshuffle,
                                       {{"round", Text::number(*s.reshuffleRound)}});
    }
    reshuffleLine->setString(reshuffle);
    shoeCaption->setString(Text::get(showingLastShoe ? "board.last_shoe" : "board.this_shoe"));

    // The strip counts this shoe's rounds; a narrow strip has room beside its title for the
    // number alone.
    const int rounds = model->getStatistics().rounds;
    stripCount->setString(Text::plural("board.round_count", rounds));
    const float room =
        stripCount->getPositionX() - stripTitle->getBoundingBox().getMaxX() - STRIP_TITLE_GAP;
    if (stripCount->getBoundingBox().size.width > room) stripCount->setString(Text::number(rounds));
}

void ScoreboardView::showRound() {
    // The last shoe may have gone (never while the model has one: it is replaced, not dropped).
    if (showingLastShoe && !model->hasLastShoe()) showingLastShoe = false;
    const RoadMap& roads = model->getRoads();
    for (RoadView* road : stripRoads) road->show(roads, palette);
    for (RoadView* road : boardRoads) road->show(shownRoads(), palette);
    // A finished shoe has no next marks and no next round.
    predictions->setVisible(!showingLastShoe);
    predictionsCaption->setVisible(!showingLastShoe);
    oddsPicture->setVisible(oddsBlock->isVisible() && !showingLastShoe);
    drawPredictions();
    writeStatistics();
    drawTabs();
    stripPicture->invalidate();
    boardPicture->invalidate();
    showOdds();
    ++rebuilds;
}

void ScoreboardView::showLastShoe(bool last) {
    last = last && model->hasLastShoe();
    if (last == showingLastShoe) return;
    showingLastShoe = last;
    showRound();
}

void ScoreboardView::setRules(TableRules tableRules) {
    rules = tableRules;
    showOdds();
}

void ScoreboardView::showOdds() {
    const ShoeOdds::NextRoundOdds& odds = model->getOdds();
    std::string chances;
    std::string edges;
    for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS) {
        const bool counted = odds.total != 0;
        const char* line = chances.empty() ? "" : "\n";
        chances += line + (counted ? percentFine(odds.winChance(area.id, rules)) : "-");
        edges += line + (counted ? percentFine(odds.houseEdge(area.id, rules)) : "-");
    }
    oddsValues->setString(chances);
    edgeValues->setString(edges);
    oddsPicture->invalidate();
}

void ScoreboardView::setOddsShown(bool on) {
    if (oddsBlock->isVisible() == on) return;
    oddsBlock->setVisible(on);
    // The odds lie over the board's picture: hiding them leaves the roads as they are.
    oddsPicture->setVisible(on && !showingLastShoe);
    oddsPicture->invalidate();
}

bool ScoreboardView::isOddsShown() const {
    return oddsBlock->isVisible();
}

void ScoreboardView::setColourBlind(bool on) {
    if (palette.colourBlind == on) return;
    palette = RoadPalette::forSetting(on);
    showRound();
}

bool ScoreboardView::isSliding() const {
    return boardPicture->getNumberOfRunningActions() > 0;
}

engine::Rect ScoreboardView::boardCover() const {
    if (!boardClip->isVisible()) return {};
    const engine::Rect box = boardClip->getBoundingBox();
    const Vec2 low = convertToWorldSpace(box.origin);
    const Vec2 high = convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool ScoreboardView::toggleBoard() {
    if (isSliding()) return false;
    boardOpen = !boardOpen;
    drawChevron();
    const float w = boardClip->getContentSize().width;
    boardClip->setVisible(true);
    toggle->setEnabled(false);
    // A board over the strip hides it while out: the strip comes back as the board leaves.
    if (!boardOpen) stripPicture->setVisible(true);
    if (onSlide) onSlide(boardOpen, false);
    engine::Button* control = toggle;
    engine::Node* clip = boardClip;
    const bool open = boardOpen;
    boardPicture->runAction(
        engine::Sequence::create({engine::EaseSineInOut::create(engine::MoveTo::create(
                                      SLIDE_SECONDS, {open ? 0.f : -w, 0.f})),
                                  engine::CallFunc::create([this, control, clip, open] {
                                      control->setEnabled(true);
                                      // Closed, it is hidden, so it costs nothing to draw.
                                      if (!open) clip->setVisible(false);
                                      if (open && boardCovers) stripPicture->setVisible(false);
                                      if (onSlide) onSlide(open, true);
                                  })}));
    return true;
}

std::optional<int> ScoreboardView::roundAt(const engine::Vec2& world) const {
    if (!boardOpen || isSliding() || !model) return std::nullopt;
    // The rounds of a shoe that ended are no longer at the table.
    if (showingLastShoe) return std::nullopt;
    const RoadMap& roads = model->getRoads();
    for (RoadView::Kind kind : {RoadView::Kind::BeadPlate, RoadView::Kind::BigRoad}) {
        const RoadView* view = boardRoads[int(kind)];
        if (!view) continue;
        // The roads are drawn into the board's picture: its own coordinates are the content's.
        const engine::Vec2 local = boardPicture->convertToNodeSpace(world) - view->getPosition();
        const std::optional<RoadGrid::Position> place = view->placeAt(local);
        if (!place) continue;
        if (kind == RoadView::Kind::BeadPlate) {
            const auto& beads = roads.getBeadPlate();
            for (std::size_t i = 0; i < beads.size(); ++i)
                if (beads[i].position == *place) return static_cast<int>(i);
            return std::nullopt;
        }
        // The n-th cell of the big road is the n-th round that was not a tie.
        const auto& cells = roads.getBigRoad();
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (!(cells[cell].position == *place)) continue;
            std::size_t wins = 0;
            const auto& beads = roads.getBeadPlate();
            for (std::size_t i = 0; i < beads.size(); ++i) {
                if (beads[i].outcome.winner == Outcome::Tie) continue;
                if (wins++ == cell) return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void ScoreboardView::setOnRoundTapped(std::function<void(int)> tapped) {
    onRoundTapped = std::move(tapped);
}

RoadView* ScoreboardView::roadAtPoint(const engine::Vec2& world, BakedNode** picture) const {
    const auto under = [&world](BakedNode* holder, RoadView* road) {
        if (!holder || !road) return false;
        // The roads are drawn into their picture: its own coordinates are the content's.
        const Vec2 local = holder->convertToNodeSpace(world) - road->getPosition();
        return road->placeAt(local).has_value();
    };
    if (boardOpen && !isSliding()) {
        for (RoadView* road : boardRoads) {
            if (!under(boardPicture, road)) continue;
            *picture = boardPicture;
            return road;
        }
    }
    for (RoadView* road : stripRoads) {
        if (!under(stripPicture, road)) continue;
        *picture = stripPicture;
        return road;
    }
    return nullptr;
}

void ScoreboardView::scrollRoad(RoadView* road, BakedNode* picture, int columnsForward) {
    if (!road || !road->scrollBy(columnsForward)) return;
    if (picture) picture->invalidate();
}

void ScoreboardView::listenForRoundTaps() {
    // The strip's button lets the touches it hears through, so that a drag on a strip road
    // scrolls it; this listener then claims every touch on the strip, as the button did.
    toggle->setSwallowTouches(false);
    auto* taps = engine::EventListenerTouchOneByOne::create();
    taps->setSwallowTouches(true);
    taps->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const Vec2 at = touch->getLocation();
        draggedRoad = roadAtPoint(at, &draggedPicture);
        tapStart = at;
        tapMoved = false;
        if (draggedRoad) {
            dragStartColumn = draggedRoad->getFirstColumn();
            dragCell = std::max(1e-3f, draggedPicture->convertToWorldSpace({draggedRoad->getCell(), 0.f}).x -
                                           draggedPicture->convertToWorldSpace({0.f, 0.f}).x);
            return true;
        }
        const Rect strip = stripPicture->getBoundingBox();
        const Vec2 local = convertToNodeSpace(at);
        return strip.containsPoint(local) && stripPicture->isVisible();
    };
    taps->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const Vec2 at = touch->getLocation();
        if (!tapMoved && at.distance(tapStart) >= TAP_SLOP) {
            tapMoved = true;
            // A drag, not a tap: the strip's button lets go of it.
            if (draggedPicture == stripPicture) toggle->cancelTouch();
        }
        if (!tapMoved || !draggedRoad) return;
        // Dragged right, the road moves right with the finger: older columns come in.
        const int moved = static_cast<int>((at.x - tapStart.x) / dragCell);
        scrollRoad(draggedRoad, draggedPicture,
                   dragStartColumn - moved - draggedRoad->getFirstColumn());
    };
    taps->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        RoadView* road = draggedRoad;
        draggedRoad = nullptr;
        if (!road || draggedPicture != boardPicture || !onRoundTapped) return;
        if (tapMoved || touch->getLocation().distance(tapStart) >= TAP_SLOP) return;
        if (const std::optional<int> round = roundAt(tapStart)) onRoundTapped(*round);
    };
    taps->onTouchCancelled = [this](engine::Touch*, engine::Event*) { draggedRoad = nullptr; };
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(taps, this);

    auto* wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [this](engine::EventMouse* event) {
        BakedNode* picture = nullptr;
        RoadView* road = roadAtPoint(event->getLocation(), &picture);
        if (!road) return false;
        const Vec2 turn = event->getWheel();
        wheelCarry += turn.x != 0.f ? turn.x : -turn.y;
        const int steps = static_cast<int>(wheelCarry);
        wheelCarry -= float(steps);
        if (steps != 0) scrollRoad(road, picture, steps);
        return true;
    };
    events->addEventListenerWithSceneGraphPriority(wheel, this);
}
