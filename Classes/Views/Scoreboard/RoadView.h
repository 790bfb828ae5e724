// One road of the scoreboard drawn on its grid of six rows: the bead plate, the big road or
// one of the three derived roads. The view shows a window of `columns` columns of a picture
// that holds the whole shoe's road; by default the window ends at the newest column.
//
// The picture is drawn from the road's sprites (RoadMarks) at the screen's pixel scale.
// show() only notes which cells are new or changed; the next draw places the sprites of
// those cells onto the picture and leaves the rest of it as it is. The whole picture is drawn
// again only for a new shoe, another palette or another pixel scale, or when the road
// outgrows it. Storage is kept between rounds, so a round's marks allocate nothing.
//
// Scrolling: scrollBy moves the window a whole column at a time towards the shoe's first
// column (negative) or its newest (positive). A window at the newest end follows the new
// rounds; one scrolled back stays on the columns the player chose until scrolled forward
// again or the shoe ends.
//
//   RoadView* big = RoadView::create(RoadView::Kind::BigRoad, 20, 17);
//   big->show(scoreboard.getRoads(), RoadPalette::forSetting(false));
//   big->scrollBy(-3);
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Logic/Scoreboard/RoadMap.h"
#include "Views/Scoreboard/RoadMarks.h"
#include "Views/Scoreboard/RoadPalette.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include "Views/UI/ShapeNode.h"

class RoadView : public engine::Node {
  public:
    enum class Kind { BeadPlate, BigRoad, BigEyeBoy, SmallRoad, CockroachPig };

    // `columns` shown, each `cell` units square; the content size is the window's.
    static RoadView* create(Kind kind, int columns, float cell);

    // Takes the road from the model (once per change of the model, never per frame).
    void show(const RoadMap& roads, const RoadPalette& palette);

    Kind getKind() const { return kind; }
    int getColumns() const { return columns; }
    float getCell() const { return cell; }
    // The road's columns so far, and the first one the window shows.
    int getUsedColumns() const { return usedColumns; }
    int getFirstColumn() const;
    bool isAtNewest() const { return followsNewest || getFirstColumn() == lastFirstColumn(); }
    // Moves the window by whole columns, within the road; false when it did not move.
    bool scrollBy(int columnsForward);
    // Back to the newest column, following new rounds again.
    void scrollToNewest();

    // Marks and letters (bead letters, colour-blind letters, tie counts' digits) in the window.
    int getMarkCount() const;
    int getLetterCount() const;
    // The grid cell under a point in the view's own coordinates (the shown columns only).
    std::optional<RoadGrid::Position> placeAt(engine::Vec2 local) const;

    // Whole redraws of the picture and cells placed onto it since creation.
    int getFullDrawCount() const { return fullDraws; }
    int getCellsDrawn() const { return cellsDrawn; }
    // Draws everything again at the next draw, as if the road were new (tests compare).
    void redrawWhole();
    engine::Texture* getPicture() const { return picture.get(); }

    // The derived roads' mark for a colour, centred at `centre` in a cell of `size`: shared
    // with the predictions beside the roads.
    static void drawDerivedMark(ShapeNode& node, Kind kind, engine::Vec2 centre, float size,
                                engine::Color4B colour);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

  protected:
    RoadView() = default;

  private:
    // One cell as drawn: where, and what its sprites are (see codeOf).
    struct Mark {
        int column = 0;
        int row = 0;
        std::uint32_t code = 0;
        bool operator==(const Mark&) const = default;
    };

    static RoadMap::DerivedRoadKind derivedKind(Kind kind);
    static RoadMarks::Shape shapeOf(Kind kind);
    // Keeps a cell: new or changed ones wait for the next draw.
    void keep(std::size_t index, Mark mark);
    int lastFirstColumn() const;
    int letterCountOf(std::uint32_t code) const;
    // Places one cell's sprites into the batches, at its place in the picture.
    void queueSprites(const Mark& mark);
    void queueSprite(int sprite, float x, float y);
    void queueFlat(const engine::Rect& pixels, engine::Color4B colour);
    // Where the grid line on a cell boundary starts, in the picture's pixels, and its width.
    float lineStart(int boundary) const;
    float lineWidth() const;
    void submitBatches(engine::Renderer& renderer);
    void drawPicture(engine::Renderer& renderer, float scale);
    float cellPixels() const { return cell * drawnScale; }

    Kind kind = Kind::BigRoad;
    int columns = 1;
    float cell = 16.f;
    RoadPalette palette = RoadPalette::forSetting(false);
    int usedColumns = 0;
    int pinnedFirst = 0;  // the window's first column once scrolled back
    bool followsNewest = true;

    std::vector<Mark> marks;      // every cell of the road, in the model's order
    std::vector<Mark> pending;    // new or changed since the picture was drawn
    bool wholeStale = true;       // the picture must be drawn whole
    RoadMarks sprites;
    engine::RefPtr<engine::Texture> picture;
    int pictureColumns = 0;
    float drawnScale = 0.f;
    bool drawnColourBlind = false;
    int fullDraws = 0;
    int cellsDrawn = 0;

    // Sprite quads of each group of RoadMarks, and the blank cells under them.
    struct Batch {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    Batch batches[RoadMarks::GROUP_COUNT];
    Batch blanks;
};
