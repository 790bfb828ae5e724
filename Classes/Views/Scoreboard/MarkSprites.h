// A few road marks placed from their sprites (RoadMarks) at any size, with flat rectangles
// under them: the predictions beside the derived roads. Like a road, it draws no shape of
// its own: each mark is a sprite drawn once per pixel scale and palette, so a change of what
// it shows costs a handful of textured quads. Storage is kept by clear().
//
//   MarkSprites* next = MarkSprites::create();
//   next->clear(palette);
//   next->rect({0, 0, 100, 40}, paper);
//   next->mark(RoadMarks::Shape::SmallRoad, RoadMarks::DERIVED_RED, {20, 20}, 16);
#pragma once

#include <array>
#include <vector>

#include "Views/Scoreboard/RoadMarks.h"
#include "engine/scene/Node.h"

class MarkSprites : public engine::Node {
  public:
    static MarkSprites* create();

    // Forgets every mark and rectangle; the marks that follow take this palette's colours.
    void clear(const RoadPalette& palette);
    // A flat rectangle, its edges on whole pixels; drawn under the marks, in order.
    void rect(const engine::Rect& area, engine::Color4B colour);
    // An outline of this width drawn inside the rectangle's edge.
    void frame(const engine::Rect& area, float width, engine::Color4B colour);
    // One sprite of `shape`'s marks for a cell `cell` units wide, centred at `centre`.
    void mark(RoadMarks::Shape shape, int sprite, engine::Vec2 centre, float cell);

    int getMarkCount() const { return static_cast<int>(marks.size()); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

  protected:
    MarkSprites() = default;

  private:
    static constexpr int SIZES = 4;  // kinds of marks at their sizes, at most
    struct Placed {
        int size = 0;  // which of `sizes`
        int sprite = 0;
        engine::Vec2 centre;
    };
    struct Flat {
        engine::Rect area;
        engine::Color4B colour;
    };
    struct Size {
        RoadMarks::Shape shape = RoadMarks::Shape::Beads;
        float cell = 0.f;
    };

    RoadPalette palette = RoadPalette::forSetting(false);
    std::vector<Placed> marks;
    std::vector<Flat> flats;
    std::array<Size, SIZES> sizes{};
    int sizeCount = 0;
    std::array<RoadMarks, SIZES> sprites;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
};
