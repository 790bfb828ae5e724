#include "Views/Scoreboard/RoadView.h"

#include <algorithm>
#include <string>

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr const char* LETTER_FONT = "fonts/RoadLetters.fnt";
const Color4B PAPER{250, 248, 240, 255};
const Color4B GRID_LINE{196, 190, 178, 255};
const Color4B WHITE{255, 255, 255, 255};

Color4B opaque(engine::Color3B colour) {
    return {colour, 255};
}

char letterOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Banker:
            return 'B';
        case Outcome::Player:
            return 'P';
        case Outcome::Tie:
            break;
    }
    return 'T';
}

}  // namespace

RoadView* RoadView::create(Kind kind, int columns, float cell) {
    auto* view = new RoadView();
    if (!view->initWithFont(LETTER_FONT)) {
        delete view;
        return nullptr;
    }
    view->kind = kind;
    view->columns = std::max(1, columns);
    view->cell = cell > 0.f ? cell : 16.f;
    view->setContentSize({float(view->columns) * view->cell, RoadGrid::ROWS * view->cell});
    view->drawGrid();
    view->autorelease();
    return view;
}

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

void RoadView::drawGrid() {
    const engine::Size size = getContentSize();
    rect({0, 0, size.width, size.height}, PAPER);
    const float line = std::max(0.75f, cell / 18.f);
    for (int c = 1; c < columns; ++c)
        rect({float(c) * cell - line / 2, 0, line, size.height}, GRID_LINE);
    for (int r = 1; r < RoadGrid::ROWS; ++r)
        rect({0, float(r) * cell - line / 2, size.width, line}, GRID_LINE);
}

Vec2 RoadView::centreOf(RoadGrid::Position place) const {
    const float height = RoadGrid::ROWS * cell;
    return {(float(place.column - firstColumn) + 0.5f) * cell,
            height - (float(place.row) + 0.5f) * cell};
}

std::optional<RoadGrid::Position> RoadView::placeAt(Vec2 local) const {
    const float height = RoadGrid::ROWS * cell;
    if (local.x < 0 || local.y < 0 || local.x >= float(columns) * cell || local.y >= height)
        return std::nullopt;
    return RoadGrid::Position{firstColumn + static_cast<int>(local.x / cell),
                              static_cast<int>((height - local.y) / cell)};
}

void RoadView::drawPairDots(Vec2 centre, const RoundOutcome& outcome, const RoadPalette& palette) {
    const float r = cell * 0.13f, edge = cell * 0.045f, offset = cell * 0.3f;
    if (outcome.bankerPair) {
        const Vec2 at(centre.x - offset, centre.y + offset);
        disc(at, r + edge, WHITE);
        disc(at, r, opaque(palette.banker));
    }
    if (outcome.playerPair) {
        const Vec2 at(centre.x + offset, centre.y - offset);
        disc(at, r + edge, WHITE);
        disc(at, r, opaque(palette.player));
    }
}

void RoadView::drawBead(const RoadMap::BeadCell& bead, const RoadPalette& palette) {
    const Vec2 centre = centreOf(bead.position);
    disc(centre, cell * 0.44f, opaque(palette.of(bead.outcome.winner)));
    letter(letterOf(bead.outcome.winner), centre, cell * 0.46f, WHITE);
    drawPairDots(centre, bead.outcome, palette);
}

void RoadView::drawBigRoadCell(const RoadMap::BigRoadCell& road, const RoadPalette& palette) {
    const Vec2 centre = centreOf(road.position);
    const Color4B colour = opaque(palette.of(road.outcome.winner));
    ring(centre, cell * 0.42f, cell * 0.28f, colour);
    if (palette.colourBlind) letter(letterOf(road.outcome.winner), centre, cell * 0.4f, colour);
    drawTies(centre, road.ties, palette);
    drawPairDots(centre, road.outcome, palette);
}

void RoadView::drawTies(Vec2 centre, int ties, const RoadPalette& palette) {
    if (ties <= 0) return;
    const float reach = cell * 0.36f;
    stroke({centre.x - reach, centre.y - reach}, {centre.x + reach, centre.y + reach}, cell * 0.11f,
           opaque(palette.tie));
    if (ties == 1) return;
    // The count sits in the top-right corner, clear of the letter and the pair dots.
    const std::string count = std::to_string(std::min(ties, 99));
    const float h = cell * 0.3f;
    float x = centre.x + cell * 0.5f - h * 0.4f * float(count.size()) - cell * 0.04f;
    for (char digit : count) {
        letter(digit, {x, centre.y + cell * 0.3f}, h, opaque(palette.tie));
        x += h * 0.72f;
    }
}

void RoadView::drawDerivedMark(ShapeNode& node, Kind kind, Vec2 centre, float size,
                               Color4B colour) {
    switch (kind) {
        case Kind::BigEyeBoy:
            node.ring(centre, size * 0.4f, size * 0.24f, colour);
            break;
        case Kind::SmallRoad:
            node.disc(centre, size * 0.38f, colour);
            break;
        case Kind::CockroachPig: {
            const float reach = size * 0.34f;
            node.stroke({centre.x - reach, centre.y - reach}, {centre.x + reach, centre.y + reach},
                        size * 0.16f, colour);
            break;
        }
        default:
            break;
    }
}

void RoadView::show(const RoadMap& roads, const RoadPalette& palette) {
    clear();
    drawGrid();
    marks = 0;
    switch (kind) {
        case Kind::BeadPlate: {
            const int used = (roads.getRounds() + RoadGrid::ROWS - 1) / RoadGrid::ROWS;
            firstColumn = std::max(0, used - columns);
            for (const RoadMap::BeadCell& bead : roads.getBeadPlate()) {
                if (bead.position.column < firstColumn) continue;
                drawBead(bead, palette);
                ++marks;
            }
            break;
        }
        case Kind::BigRoad: {
            firstColumn = std::max(0, roads.getBigRoadColumns() - columns);
            for (const RoadMap::BigRoadCell& road : roads.getBigRoad()) {
                if (road.position.column < firstColumn) continue;
                drawBigRoadCell(road, palette);
                ++marks;
            }
            // Ties before any win wait in the first cell.
            if (roads.getBigRoad().empty())
                drawTies(centreOf({0, 0}), roads.getTiesBeforeFirstWin(), palette);
            break;
        }
        default: {
            const RoadMap::DerivedRoadKind derived = derivedKind(kind);
            firstColumn = std::max(0, roads.getDerivedColumns(derived) - columns);
            for (const RoadMap::DerivedCell& mark : roads.getDerivedCells(derived)) {
                if (mark.position.column < firstColumn) continue;
                const engine::Color3B colour =
                    mark.colour == RoadMap::Colour::Red ? palette.banker : palette.player;
                drawDerivedMark(*this, kind, centreOf(mark.position), cell, opaque(colour));
                ++marks;
            }
            break;
        }
    }
}
