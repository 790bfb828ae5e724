// The table's scoreboard: a compact strip (bead plate and big road) that is always on the
// felt, and a full board (all five roads, the derived roads' next marks for a Banker or a
// Player round, the shoe's statistics and the exact odds of the next round) that slides out
// of the strip when the strip is tapped and back when it is tapped again. The board shows
// this shoe or, by its tabs, the last shoe's roads and counts. On a phone the board covers
// the whole screen and closes by its own close control.
//
// It draws a Scoreboard it does not own, only when told the model moved: the roads and
// counts once per round (showRound), the odds when they are known (showOdds: only the odds'
// own small picture is drawn again). A frame in which nothing changed costs it nothing.
//
//   auto* view = ScoreboardView::create(model, stripArea, boardArea);
//   view->getToggle()->addTouchEventListener(...);   // the table's button protocol
//   model.addOutcome(outcome, shoe); view->showRound();
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "Logic/Scoreboard/Scoreboard.h"
#include "Views/Scoreboard/MarkSprites.h"
#include "Views/Scoreboard/RoadPalette.h"
#include "Views/Scoreboard/RoadView.h"
#include "Views/UI/BakedNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Layout;
}  // namespace engine

class ScoreboardView : public engine::Node {
  public:
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr int STRIP_ROADS = 2;
    static constexpr int BOARD_ROADS = 5;

    // Both areas in the parent's coordinates. `model` must outlive the view. `minimumText`
    // is the smallest em, in design units, text may have on this screen: the strip's texts
    // grow to it, and the board is laid out smaller than its area and scaled up to fill it
    // until its captions reach it. A board that `covers` the strip (the phone's, over the
    // whole screen) is drawn above it and carries a close control.
    static ScoreboardView* create(const Scoreboard& model, const engine::Rect& stripArea,
                                  const engine::Rect& boardArea, float minimumText = 0.f,
                                  bool covers = false);

    // Redraws the roads, predictions and counts (after an outcome or a new shoe) and the odds.
    void showRound();
    // Redraws the odds and the cards left (once they are computed for the next round).
    void showOdds();
    // The odds follow the table's rules (the Banker's edge changes with them).
    void setRules(TableRules tableRules);

    void setColourBlind(bool on);
    bool isColourBlind() const { return palette.colourBlind; }
    // The board's odds block, shown unless the player turns it off; the odds keep being
    // counted either way.
    void setOddsShown(bool on);
    bool isOddsShown() const;

    // Slides the board out or back; false (nothing happens) while it is still sliding.
    bool toggleBoard();
    bool isBoardOpen() const { return boardOpen; }
    bool isSliding() const;
    // Told when a slide starts and when it ends (`done`), with whether the board goes out.
    void setOnSlide(std::function<void(bool opening, bool done)> slide) {
        onSlide = std::move(slide);
    }
    bool coversStrip() const { return boardCovers; }

    // The board shows this shoe or the last one (its tabs call this); the last shoe only
    // while the model has one, else it falls back to this shoe. The strip always shows this
    // shoe, and the last shoe's view has no odds and no next marks: its shoe is over.
    void showLastShoe(bool last);
    bool isShowingLastShoe() const { return showingLastShoe; }
    // Where the board lies while it is out or sliding, in world coordinates; empty while it
    // is shut. It hides the felt below it.
    engine::Rect boardCover() const;

    // The round of the shoe (0 for its first) whose bead or big-road cell lies under a point
    // of the open board, in world coordinates; nothing elsewhere or while the board is shut.
    std::optional<int> roundAt(const engine::Vec2& world) const;
    // Called with that round for a tap (a touch that moves under TAP_SLOP design units) on the
    // open board's bead plate or big road. A touch that moves further drags the road under it
    // (on the strip or the open board) a column per cell moved, back towards the shoe's first
    // column when dragged right; a turn of the mouse wheel over a road scrolls it a column per
    // notch (turned away: older columns; sideways: right is newer).
    static constexpr float TAP_SLOP = 10.f;
    void setOnRoundTapped(std::function<void(int)> tapped);

    // The strip as one big button; the table routes it like its other buttons.
    engine::Button* getToggle() const { return toggle; }
    // By RoadView::Kind order: bead plate and big road on the strip; every road on the board.
    RoadView* getStripRoad(int index) const { return stripRoads[index]; }
    RoadView* getBoardRoad(RoadView::Kind kind) const { return boardRoads[int(kind)]; }
    // What slides: the board's picture (its content is drawn into it once per change).
    BakedNode* getBoard() const { return boardPicture; }
    BakedNode* getStrip() const { return stripPicture; }
    // The odds block's own picture, over the board's: the odds are drawn again without the roads.
    BakedNode* getOddsPicture() const { return oddsPicture; }
    // The board's tabs ("this shoe", "last shoe") and, on a covering board, its close control.
    engine::Button* getShoeTab(bool last) const { return shoeTabs[last ? 1 : 0]; }
    engine::Button* getCloseButton() const { return closeButton; }
    MarkSprites* getPredictions() const { return predictions; }
    engine::Label* getStatisticsValues() const { return statisticsValues; }
    engine::Label* getOddsValues() const { return oddsValues; }
    engine::Label* getEdgeValues() const { return edgeValues; }
    // The board rebuilds counted since creation: a test and the benchmark read it.
    int getRebuildCount() const { return rebuilds; }

  protected:
    ScoreboardView() = default;

  private:
    TableRules rules = TableRules::Standard;
    bool initWith(const Scoreboard& model, const engine::Rect& stripArea,
                  const engine::Rect& boardArea, float minimumText, bool covers);
    void buildStrip(const engine::Rect& area, float minimumText);
    void buildBoard(const engine::Rect& area, float minimumText, float cell, int beadColumns);
    void buildSideColumn(float right, float top, float width, float boardScale);
    engine::Button* addTab(const std::string& caption, bool last, engine::Vec2 at,
                           engine::Size size);
    void drawTabs();
    const RoadMap& shownRoads() const;
    const ShoeStatistics& shownStatistics() const;
    engine::Label* addText(engine::Node* parent, const std::string& text, float size,
                           engine::Vec2 at, engine::Vec2 anchor, engine::Color3B colour,
                           bool heading = false);
    void drawChevron();
    void drawPredictions();
    void writeStatistics();

    void listenForRoundTaps();
    // The road under a point in world coordinates (the open board's first, then the strip's),
    // with the picture it is drawn into; null elsewhere.
    RoadView* roadAtPoint(const engine::Vec2& world, BakedNode** picture) const;
    // Scrolls a road by whole columns and redraws the picture holding it.
    void scrollRoad(RoadView* road, BakedNode* picture, int columnsForward);

    const Scoreboard* model = nullptr;
    std::function<void(int)> onRoundTapped;
    engine::Vec2 tapStart;
    bool tapMoved = false;
    RoadView* draggedRoad = nullptr;  // the road the touch began on, if any
    BakedNode* draggedPicture = nullptr;
    int dragStartColumn = 0;
    float dragCell = 1.f;  // a cell's width in world units
    float wheelCarry = 0.f;
    RoadPalette palette = RoadPalette::forSetting(false);
    bool boardOpen = false;
    bool boardCovers = false;
    bool showingLastShoe = false;
    std::function<void(bool, bool)> onSlide;
    int rebuilds = 0;

    BakedNode* stripPicture = nullptr;
    BakedNode* boardPicture = nullptr;
    engine::Button* toggle = nullptr;
    ShapeNode* chevron = nullptr;
    std::array<RoadView*, STRIP_ROADS> stripRoads{};
    engine::Layout* boardClip = nullptr;  // the board shows only inside its own area
    engine::Node* board = nullptr;        // the board's content
    std::array<RoadView*, BOARD_ROADS> boardRoads{};
    MarkSprites* predictions = nullptr;
    engine::Vec2 predictionsOrigin;
    float predictionsCell = 20.f;
    engine::Label* statisticsValues = nullptr;
    engine::Label* statisticsMoreValues = nullptr;
    engine::Label* reshuffleLine = nullptr;
    BakedNode* oddsPicture = nullptr;
    engine::Node* oddsBlock = nullptr;  // holds the odds' caption, names and values
    engine::Label* shoeCaption = nullptr;
    engine::Label* predictionsCaption = nullptr;
    std::array<engine::Button*, 2> shoeTabs{};
    std::array<ShapeNode*, 2> tabBacks{};
    std::array<engine::Label*, 2> tabCaptions{};
    engine::Button* closeButton = nullptr;
    engine::Label* oddsValues = nullptr;
    engine::Label* edgeValues = nullptr;
    engine::Label* stripCount = nullptr;
    engine::Label* stripTitle = nullptr;
};
