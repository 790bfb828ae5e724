// One road of the scoreboard drawn on its grid of six rows: the bead plate, the big road or
// one of the three derived roads. The grid shows a fixed number of columns; when the road is
// longer it scrolls so that its newest column is the rightmost one shown.
//
//   RoadView* big = RoadView::create(RoadView::Kind::BigRoad, 20, 17);
//   big->show(scoreboard.getRoads(), RoadPalette::forSetting(false));
#pragma once

#include <optional>

#include "Logic/Scoreboard/RoadMap.h"
#include "Views/Scoreboard/RoadPalette.h"
#include "Views/UI/ShapeNode.h"

class RoadView : public ShapeNode {
  public:
    enum class Kind { BeadPlate, BigRoad, BigEyeBoy, SmallRoad, CockroachPig };

    // `columns` shown, each `cell` units square; the content size is the grid's.
    static RoadView* create(Kind kind, int columns, float cell);

    // Redraws the road from the model (once per change of the model, never per frame).
    void show(const RoadMap& roads, const RoadPalette& palette);

    Kind getKind() const { return kind; }
    int getColumns() const { return columns; }
    float getCell() const { return cell; }
    // Marks drawn by the last show(), and the road's first column on the left of the grid.
    int getMarkCount() const { return marks; }
    int getFirstColumn() const { return firstColumn; }
    // The grid cell under a point in the view's own coordinates (the shown columns only).
    std::optional<RoadGrid::Position> placeAt(engine::Vec2 local) const;

    // The derived roads' mark for a colour, centred at `centre` in a cell of `size`: shared
    // with the predictions beside the roads.
    static void drawDerivedMark(ShapeNode& node, Kind kind, engine::Vec2 centre, float size,
                                engine::Color4B colour);

  protected:
    RoadView() = default;

  private:
    void drawGrid();
    engine::Vec2 centreOf(RoadGrid::Position position) const;
    void drawBead(const RoadMap::BeadCell& bead, const RoadPalette& palette);
    void drawBigRoadCell(const RoadMap::BigRoadCell& cell, const RoadPalette& palette);
    // The green slash of a cell's ties, with their count when more than one.
    void drawTies(engine::Vec2 centre, int ties, const RoadPalette& palette);
    void drawPairDots(engine::Vec2 centre, const RoundOutcome& outcome, const RoadPalette& palette);
    static RoadMap::DerivedRoadKind derivedKind(Kind kind);

    Kind kind = Kind::BigRoad;
    int columns = 1;
    float cell = 16.f;
    int marks = 0;
    int firstColumn = 0;
};
