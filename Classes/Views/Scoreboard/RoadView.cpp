/*
 * Shows one road of a RoadMap as a window onto a kept picture of paper, grid lines and sprites.
 * show() turns the road's cells into marks with a packed code, and keep() compares them with those
 * held, so that a changed cell is queued in `pending` or the whole picture is marked stale. draw()
 * then repaints the picture or just the pending cells and copies the visible columns to the
 * screen. Both ways of painting go through queueSprites(), which fills the batches, and
 * submitBatches(), which draws and empties them. Scrolling moves only the window and repaints no
 * cell.
 */
#include "Views/Scoreboard/RoadView.h"

#include <algorithm>
#include <cmath>

#include "Views/UI/ShapeNode.h"
#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// Used both to clear the picture and as the paper under a repainted cell; the two must be the same
// colour or repainted cells would stand out.
const Color4B PAPER{250, 248, 240, 255};
const Color4B GRID_LINE{196, 190, 178, 255};
// The widest picture a road keeps, in pixels: within every GPU's texture limit.
constexpr int WIDEST_PICTURE = 8192;
// The picture grows by this many columns at a time.
constexpr int GROWTH = 8;
// Cells waiting for the next draw; more than this and the picture is drawn whole.
constexpr std::size_t PENDING = 64;

// A cell's sprites in 16 bits: the winner (0 none, then Banker, Player, Tie), the pairs, the
// tie count and the derived mark's colour.
constexpr std::uint32_t WINNER_MASK = 3u;
// The winner takes bits 0 and 1, the pairs bits 2 and 3, the ties bits 4 to 11 and the derived
// colour bit 12. A new field must start above that, as equal codes are taken to mean equal cells.
constexpr std::uint32_t BANKER_PAIR = 1u << 2;
constexpr std::uint32_t PLAYER_PAIR = 1u << 3;
constexpr int TIES_SHIFT = 4;
constexpr std::uint32_t TIES_MASK = 0xffu;
constexpr std::uint32_t DERIVED_BLUE = 1u << 12;

// Zero is left free for a cell without a winner, which the big road uses for ties that come before
// the first win.
std::uint32_t winnerBits(Outcome outcome) {
    switch (outcome) {
        case Outcome::Banker:
            return 1u;
        case Outcome::Player:
            return 2u;
        case Outcome::Tie:
            break;
    }
    return 3u;
}

// Ties are held to 99 because there are sprites for two digits at most. A Player win with a banker
// pair and 12 ties packs as 2 + 4 + 192 = 198.
std::uint32_t codeOf(const RoundOutcome& outcome, int ties) {
    return winnerBits(outcome.winner) | (outcome.bankerPair ? BANKER_PAIR : 0u) |
           (outcome.playerPair ? PLAYER_PAIR : 0u) |
           (std::uint32_t(std::clamp(ties, 0, 99)) << TIES_SHIFT);
}

int tiesOf(std::uint32_t code) {
    return int((code >> TIES_SHIFT) & TIES_MASK);
}

}  // namespace

// Fewer than one column becomes one, and a cell size that is not above zero becomes 16. The view
// is autoreleased, so a caller that keeps it must add it to a parent or retain it.
RoadView* RoadView::create(Kind kind, int columns, float cell) {
    auto* view = new RoadView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->kind = kind;
    view->columns = std::max(1, columns);
    view->cell = cell > 0.f ? cell : 16.f;
    view->setContentSize({float(view->columns) * view->cell, RoadGrid::ROWS * view->cell});
    view->marks.reserve(RoadMap::ROUNDS_PER_SHOE + GROWTH);
    view->pending.reserve(PENDING);
    // A round's cells fit the batches as made: at most three sprites of a group per cell.
    for (Batch& batch : view->batches) {
        // Three is reached by the tie group's slash, tens and ones, and by the white group's two
        // dots and letter. Each sprite takes 4 vertices and 6 indices. A whole redraw may need
        // more, and the vectors then grow.
        batch.vertices.reserve(PENDING * 3 * 4);
        batch.indices.reserve(PENDING * 3 * 6);
    }
    view->blanks.vertices.reserve(PENDING * 4);
    view->blanks.indices.reserve(PENDING * 6);
    view->autorelease();
    return view;
}

// show() asks only for the derived roads, so the default stands for the Big Eye Boy there.
RoadMap::DerivedRoadKind RoadView::derivedKind(Kind kind) {
    switch (kind) {
        case Kind::SmallRoad:
            return RoadMap::SMALL_ROAD;
        case Kind::CockroachPig:
            return RoadMap::COCKROACH_PIG;
        default:
            return RoadMap::BIG_EYE_BOY;
    }
}

RoadMarks::Shape RoadView::shapeOf(Kind kind) {
    switch (kind) {
        case Kind::BeadPlate:
            return RoadMarks::Shape::Beads;
        case Kind::BigRoad:
            return RoadMarks::Shape::BigRoad;
        case Kind::BigEyeBoy:
            return RoadMarks::Shape::BigEyeBoy;
        case Kind::SmallRoad:
            return RoadMarks::Shape::SmallRoad;
        case Kind::CockroachPig:
            break;
    }
    return RoadMarks::Shape::CockroachPig;
}

// A bead plate or big road kind draws nothing here, since drawDerived() has no mark for their
// shapes.
void RoadView::drawDerivedMark(ShapeNode& node, Kind kind, Vec2 centre, float size,
                               Color4B colour) {
    RoadMarks::drawDerived(node, shapeOf(kind), centre, size, colour);
}

// Calls must come with indices counting up from 0, because an index past the end is simply
// appended. An unchanged mark returns at once, which lets show() pass the entire road each time
// and still repaint only what differs.
void RoadView::keep(std::size_t index, Mark mark) {
    if (index < marks.size()) {
        Mark& had = marks[index];
        if (had == mark) return;
        // A cell only changes in place (a tie on the latest win); anything else is a new road.
        if (had.column != mark.column || had.row != mark.row) wholeStale = true;
        had = mark;
    } else {
        marks.push_back(mark);
    }
    // A whole redraw paints from `marks`, so nothing needs queueing once it is due.
    if (wholeStale) return;
    if (pending.size() < PENDING) {
        pending.push_back(mark);
    } else {
        // The 65th change since the last draw gives up on single cells.
        wholeStale = true;
    }
}

// May be called after every round: the road is read from its start each time and `count` ends as
// the number of marks it now has. Nothing is painted here; the work waits for draw().
void RoadView::show(const RoadMap& roads, const RoadPalette& shownPalette) {
    if (shownPalette.colourBlind != palette.colourBlind) wholeStale = true;
    palette = shownPalette;
    std::size_t count = 0;
    switch (kind) {
        case Kind::BeadPlate:
            for (const RoadMap::BeadCell& bead : roads.getBeadPlate())
                keep(count++, {bead.position.column, bead.position.row, codeOf(bead.outcome, 0)});
            // Rounded up to whole columns: if a column holds 6 rows, 13 rounds use (13 + 5) / 6 =
            // 3 columns.
            usedColumns = (roads.getRounds() + RoadGrid::ROWS - 1) / RoadGrid::ROWS;
            break;
        case Kind::BigRoad:
            for (const RoadMap::BigRoadCell& road : roads.getBigRoad())
                keep(count++, {road.position.column, road.position.row,
                               codeOf(road.outcome, road.ties)});
            // Ties before any win wait in the first cell.
            if (roads.getBigRoad().empty() && roads.getTiesBeforeFirstWin() > 0)
                keep(count++,
                     {0, 0, std::uint32_t(std::min(roads.getTiesBeforeFirstWin(), 99)) << TIES_SHIFT});
            usedColumns = roads.getBigRoadColumns();
            break;
        default: {
            const RoadMap::DerivedRoadKind derived = derivedKind(kind);
            for (const RoadMap::DerivedCell& mark : roads.getDerivedCells(derived))
                keep(count++, {mark.position.column, mark.position.row,
                               mark.colour == RoadMap::Colour::Red ? 0u : DERIVED_BLUE});
            usedColumns = roads.getDerivedColumns(derived);
            break;
        }
    }
    // Fewer marks than before cannot come from adding rounds, so the extra ones are dropped. The
    // whole picture has to go too, since painting single cells would leave the dropped marks
    // visible.
    if (count < marks.size()) {
        // A new shoe: the road starts over, and so does the window.
        marks.resize(count);
        wholeStale = true;
        followsNewest = true;
    }
    // Marks queued before the road turned out to be stale are covered by the whole redraw.
    if (wholeStale) pending.clear();
    engine::Director::markFrameDirty();
}

void RoadView::redrawWhole() {
    wholeStale = true;
    pending.clear();
    engine::Director::markFrameDirty();
}

// The first column when the window shows the road's end: 25 used columns in a window of 20 give 5,
// and a road that fits gives 0.
int RoadView::lastFirstColumn() const {
    return std::max(0, usedColumns - columns);
}

// The pinned column is clamped on reading, not on storing, because the road's length can change
// after it was set.
int RoadView::getFirstColumn() const {
    const int last = lastFirstColumn();
    return followsNewest ? last : std::clamp(pinnedFirst, 0, last);
}

// Negative values go back towards the start. With 25 used columns in a window of 20, moving -2
// from the end pins column 3, and moving +9 from there stops at 5 and follows the newest again.
// False means the window was already at that end and nothing changed.
bool RoadView::scrollBy(int columnsForward) {
    const int first = getFirstColumn(), last = lastFirstColumn();
    const int target = std::clamp(first + columnsForward, 0, last);
    if (target == first) return false;
    pinnedFirst = target;
    followsNewest = target == last;
    engine::Director::markFrameDirty();
    return true;
}

void RoadView::scrollToNewest() {
    if (followsNewest) return;
    followsNewest = true;
    engine::Director::markFrameDirty();
}

// Must agree with what queueSprites() draws. A big road win with 12 ties and colour-blind marks
// counts 3: its letter and two digits. A single tie shows just the slash and counts none.
int RoadView::letterCountOf(std::uint32_t code) const {
    const std::uint32_t winner = code & WINNER_MASK;
    if (kind == Kind::BeadPlate) return 1;
    if (kind != Kind::BigRoad) return 0;
    const int ties = tiesOf(code);
    return (palette.colourBlind && winner != 0 ? 1 : 0) + (ties >= 10 ? 2 : ties >= 2 ? 1 : 0);
}

// Counts only the marks in the visible window, so the result changes with scrolling.
int RoadView::getMarkCount() const {
    const int first = getFirstColumn();
    int shown = 0;
    for (const Mark& mark : marks) {
        // The ties waiting before the first win are no cell of the road.
        if (kind == Kind::BigRoad && (mark.code & WINNER_MASK) == 0) continue;
        shown += mark.column >= first && mark.column < first + columns ? 1 : 0;
    }
    return shown;
}

// Unlike getMarkCount(), this includes the ties waiting before the first win, as their digits are
// on screen.
int RoadView::getLetterCount() const {
    const int first = getFirstColumn();
    int letters = 0;
    for (const Mark& mark : marks)
        if (mark.column >= first && mark.column < first + columns) letters += letterCountOf(mark.code);
    return letters;
}

// The column counts from the road's start, not the window's: with the window at column 5 and cells
// of 16, an x of 40 is column 7. Rows count down from the top while y runs up, hence the
// subtraction.
std::optional<RoadGrid::Position> RoadView::placeAt(Vec2 local) const {
    const float height = RoadGrid::ROWS * cell;
    if (local.x < 0 || local.y < 0 || local.x >= float(columns) * cell || local.y >= height)
        return std::nullopt;
    return RoadGrid::Position{getFirstColumn() + static_cast<int>(local.x / cell),
                              static_cast<int>((height - local.y) / cell)};
}

// `x` and `y` are the sprite's bottom-left corner in picture pixels. The sprites must be prepared
// first, since both their side and their coordinates come from there.
void RoadView::queueSprite(int sprite, float x, float y) {
    const RoadMarks::Group group = RoadMarks::groupOf(sprite);
    Batch& batch = batches[group];
    // Taken before the resize, as the quad's indices count from the batch's first vertex. The
    // pointers are taken after it, because growing a vector can move its storage.
    const int base = int(batch.vertices.size());
    batch.vertices.resize(batch.vertices.size() + 4);
    batch.indices.resize(batch.indices.size() + 6);
    const float side = float(sprites.getSpritePixels());
    engine::appendQuad(batch.vertices.data() + base, batch.indices.data() + batch.indices.size() - 6,
                       base, engine::AffineTransform::identity(), {x, y, side, side},
                       sprites.uvOf(sprite), {255, 255, 255, 255});
}

// Centres the line on the boundary between two cells, then moves it to a whole pixel. With cells
// of 18.5 pixels and a line of 1, boundary 3 gives 55.5 - 0.5 = 55.
float RoadView::lineStart(int boundary) const {
    return std::round(float(boundary) * cellPixels() - lineWidth() / 2);
}

float RoadView::lineWidth() const {
    // Whole pixels, so the lines stay sharp and a cell's paper meets them exactly.
    return std::max(1.f, std::round(std::max(0.75f, cell / 18.f) * drawnScale));
}

// Rectangles without area are dropped. The rest share one batch without a texture, drawn under the
// sprites in the order they were queued.
void RoadView::queueFlat(const engine::Rect& pixels, Color4B colour) {
    if (pixels.size.width <= 0.f || pixels.size.height <= 0.f) return;
    const int base = int(blanks.vertices.size());
    blanks.vertices.resize(blanks.vertices.size() + 4);
    blanks.indices.resize(blanks.indices.size() + 6);
    engine::appendQuad(blanks.vertices.data() + base,
                       blanks.indices.data() + blanks.indices.size() - 6, base,
                       engine::AffineTransform::identity(), pixels, {}, colour);
}

void RoadView::queueSprites(const Mark& mark) {
    const float px = cellPixels();
    // The cell's own paper first, between the grid's lines, then its sprites over it.
    const int bottomEdge = RoadGrid::ROWS - 1 - mark.row;
    const float line = lineWidth();
    // The paper hides what the cell showed before and stops short of the lines, so they need no
    // repainting. With 20-pixel cells and lines of 2, column 3 runs from 61 to 79. The outer edges
    // have no line, so the first column starts at 0.
    const float x0 = mark.column == 0 ? 0.f : lineStart(mark.column) + line;
    const float x1 = lineStart(mark.column + 1);
    const float y0 = bottomEdge == 0 ? 0.f : lineStart(bottomEdge) + line;
    const float y1 = bottomEdge + 1 == RoadGrid::ROWS ? std::round(RoadGrid::ROWS * px)
                                                      : lineStart(bottomEdge + 1);
    queueFlat({x0, y0, x1 - x0, y1 - y0}, PAPER);
    const float left = float(mark.column) * px, bottom = float(bottomEdge) * px;
    const float half = float(sprites.getSpritePixels()) / 2;
    // The sprite is wider than the cell and is centred on it, at a whole pixel so that it is
    // copied without blurring. For a cell of 20 and a sprite of 24, column 3 starts at 60 + 10 -
    // 12 = 58.
    const float x = std::round(left + px / 2 - half), y = std::round(bottom + px / 2 - half);
    const std::uint32_t winner = mark.code & WINNER_MASK;
    // Added to the first sprite of a run to pick the winner's. It is -1 without a winner, so each
    // use below first checks the winner.
    const int side = int(winner) - 1;  // 0 Banker, 1 Player, 2 Tie
    const auto dots = [&] {
        if (mark.code & BANKER_PAIR) queueSprite(RoadMarks::DOT_BANKER, x, y);
        if (mark.code & PLAYER_PAIR) queueSprite(RoadMarks::DOT_PLAYER, x, y);
    };
    switch (kind) {
        case Kind::BeadPlate:
            if (winner == 0) return;
            queueSprite(RoadMarks::DISC_BANKER + side, x, y);
            dots();
            queueSprite(RoadMarks::LETTER_BANKER + side, x, y);
            return;
        case Kind::BigRoad: {
            if (winner == 1 || winner == 2) queueSprite(RoadMarks::RING_BANKER + side, x, y);
            const int ties = tiesOf(mark.code);
            if (ties > 0) queueSprite(RoadMarks::TIE_SLASH, x, y);
            // Twelve ties use the tens sprite for 1 and the ones sprite for 2. One tie is the
            // slash alone, with no digit.
            if (ties >= 10) {
                queueSprite(RoadMarks::DIGIT_TENS + ties / 10, x, y);
                queueSprite(RoadMarks::DIGIT_ONES + ties % 10, x, y);
            } else if (ties >= 2) {
                queueSprite(RoadMarks::DIGIT_ALONE + ties, x, y);
            }
            dots();
            if (palette.colourBlind && (winner == 1 || winner == 2))
                queueSprite(RoadMarks::RING_LETTER_BANKER + side, x, y);
            return;
        }
        default:
            queueSprite(mark.code & DERIVED_BLUE ? RoadMarks::DERIVED_BLUE : RoadMarks::DERIVED_RED,
                        x, y);
            return;
    }
}

// Paper and lines go first, then the groups in the order of the enum, so white letters and dots
// land over the coloured discs whatever order they were queued in. The caller must have pushed the
// target already.
void RoadView::submitBatches(engine::Renderer& renderer) {
    if (!blanks.indices.empty())
        renderer.drawTriangles(nullptr, blanks.vertices.data(), int(blanks.vertices.size()),
                               blanks.indices.data(), int(blanks.indices.size()),
                               engine::BlendMode::Normal);
    blanks.vertices.clear();
    blanks.indices.clear();
    for (int group = 0; group < RoadMarks::GROUP_COUNT; ++group) {
        Batch& batch = batches[group];
        const engine::Texture* texture = sprites.getTexture(RoadMarks::Group(group));
        if (texture && !batch.indices.empty())
            renderer.drawTriangles(texture, batch.vertices.data(), int(batch.vertices.size()),
                                   batch.indices.data(), int(batch.indices.size()),
                                   engine::BlendMode::Normal);
        // Emptied even when the group has no texture, so that nothing is carried into the next
        // draw. Clearing keeps the storage for reuse.
        batch.vertices.clear();
        batch.indices.clear();
    }
    // Sent while the caller's target is still the current one.
    renderer.flush();
}

void RoadView::drawPicture(engine::Renderer& renderer, float scale) {
    // Set before anything is measured, because the line width follows from it. draw() compares
    // both values with the current ones to tell when the picture is out of date.
    drawnScale = scale;
    drawnColourBlind = palette.colourBlind;
    const float px = cellPixels();
    // Cells of 40 pixels allow 204 columns. The window's own width wins over the limit, since the
    // window is cut from this picture.
    const int widest = std::max(columns, int(float(WIDEST_PICTURE) / px));
    const int wanted = std::max(columns, usedColumns);
    // Rounded up to steps of eight, so 25 columns make a picture of 32 and the road can grow by
    // seven more before a new one is needed.
    pictureColumns = std::min(widest, (wanted + GROWTH - 1) / GROWTH * GROWTH);
    pictureColumns = std::max(pictureColumns, columns);
    const int wide = std::max(1, int(std::ceil(float(pictureColumns) * px)));
    const int high = std::max(1, int(std::ceil(RoadGrid::ROWS * px)));
    if (!picture || picture->getPixelsWide() != wide || picture->getPixelsHigh() != high)
        picture = engine::Texture::createRenderTarget(wide, high);
    pending.clear();
    wholeStale = false;
    if (!picture) return;
    const float line = lineWidth();
    sprites.prepare(renderer, shapeOf(kind), px, line, palette);
    // The grid's lines as flat rectangles on whole pixels, under the cells.
    for (int c = 1; c < pictureColumns; ++c)
        queueFlat({lineStart(c), 0, line, float(high)}, GRID_LINE);
    // Both loops start at 1 because the picture's outer edges carry no line, which matches the
    // edges queueSprites() gives the first column and the bottom row.
    for (int r = 1; r < RoadGrid::ROWS; ++r) queueFlat({0, lineStart(r), float(wide), line}, GRID_LINE);
    for (const Mark& mark : marks)
        if (mark.column < pictureColumns) queueSprites(mark);
    // Pushed only now, after the sprites were prepared, as preparing them pushes targets of its
    // own.
    renderer.pushTarget(picture.get(), true, PAPER);
    submitBatches(renderer);
    renderer.popTarget();
    cellsDrawn += int(marks.size());
    ++fullDraws;
}

// Brings the picture up to date before copying it, so a frame in which nothing changed costs one
// quad.
void RoadView::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    // The square root of the transform's area factor, which rotation does not change: a scale of 2
    // both ways gives a determinant of 4 and so 2. Zero means there is nothing to see.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    if (scale <= 0.f) return;
    // Any one of these makes the kept pixels wrong or too few: another scale, another palette, or
    // a road that has outgrown its picture.
    if (std::fabs(scale - drawnScale) > 1e-4f || palette.colourBlind != drawnColourBlind ||
        std::max(columns, usedColumns) > pictureColumns)
        wholeStale = true;
    // Sprites made anew (another language's marks) draw the road whole.
    const float line = std::max(0.75f, cell / 18.f) * scale;
    if (sprites.prepare(renderer, shapeOf(kind), cell * scale, line, palette)) wholeStale = true;
    if (wholeStale) {
        drawPicture(renderer, scale);
    } else if (!pending.empty() && picture) {
        for (const Mark& mark : pending)
            if (mark.column < pictureColumns) queueSprites(mark);
        cellsDrawn += int(pending.size());
        pending.clear();
        // Not cleared, unlike in drawPicture(): the other cells must stay, and each pending one
        // brings its own paper.
        renderer.pushTarget(picture.get(), false, {});
        submitBatches(renderer);
        renderer.popTarget();
    }
    if (!picture) return;
    // The window: whole pixels of the picture from the first shown column's left edge.
    const float px = cellPixels();
    const float wide = float(picture->getPixelsWide()), high = float(picture->getPixelsHigh());
    // Keeps the window inside the picture when the road has more columns than the picture can
    // hold.
    const int first = std::min(getFirstColumn(), pictureColumns - columns);
    const float x0 = std::round(float(first) * px);
    // Both edges are rounded from the column positions, so the window's width can differ by a
    // pixel as it scrolls when cells are not whole pixels.
    const float x1 = std::min(wide, std::round(float(first + columns) * px));
    const engine::QuadUV uv{x0 / wide, 0.f, x1 / wide, 1.f};
    // Applied while copying, so the picture itself never holds the node's colour and need not be
    // repainted when it changes.
    const Color4B tint = engine::displayedColor4(*this);
    if (transform.b == 0.f && transform.c == 0.f && transform.a > 0.f && transform.d > 0.f) {
        // Unrotated: one picture pixel on one target pixel, so nothing is resampled.
        engine::drawQuad(renderer, picture.get(), engine::AffineTransform::identity(),
                         {std::round(transform.tx), std::round(transform.ty), x1 - x0, high}, uv,
                         tint, engine::BlendMode::Normal);
        return;
    }
    // The transform already contains the scale, so the size in pixels is divided by it: 400 pixels
    // at scale 2 are 200 units.
    engine::drawQuad(renderer, picture.get(), transform,
                     {0.f, 0.f, (x1 - x0) / scale, high / scale}, uv, tint,
                     engine::BlendMode::Normal);
}
