// A node that draws flat-colour shapes (discs, rings, strokes, rectangles) and letters from a
// bitmap font, kept as geometry in node space and turned into target pixels at every draw,
// so it is sharp at any screen scale. Every edge gets a feather one target pixel wide that
// fades to transparent: smooth edges without a texture. All shapes go out in one submission
// and all letters in a second one.
//
// Storage grows to the largest drawing made and is kept by clear(), so redrawing the same
// amount allocates nothing, and a frame that draws it unchanged allocates nothing either.
//
//   ShapeNode* marks = ShapeNode::create("fonts/RoadLetters.fnt");
//   marks->clear();
//   marks->ring({10, 10}, 8, 6, red);
//   marks->letter('B', {10, 10}, 9, white);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
struct BitmapFont;
}

class ShapeNode : public engine::Node {
  public:
    // `letterFont`: the bitmap font letters are drawn from; empty for shapes only.
    static ShapeNode* create(const std::string& letterFont = "");

    // Forgets every shape and letter, keeping the storage; the frame is marked for drawing.
    void clear();

    void disc(engine::Vec2 centre, float radius, engine::Color4B colour);
    // The band between the two radii.
    void ring(engine::Vec2 centre, float outer, float inner, engine::Color4B colour);
    // A stroke of this width from one point to the other, with square ends.
    void stroke(engine::Vec2 from, engine::Vec2 to, float width, engine::Color4B colour);
    void rect(const engine::Rect& area, engine::Color4B colour);
    // An outline of this width drawn inside the rectangle's edge.
    void frame(const engine::Rect& area, float width, engine::Color4B colour);
    // A filled triangle (a small arrow, a chevron).
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color4B colour);
    // One character of the letter font, its glyph box centred on `centre` and `height` tall
    // (capitals and digits share a height). Nothing for a character the font lacks.
    void letter(char c, engine::Vec2 centre, float height, engine::Color4B colour);

    int getShapeVertexCount() const { return static_cast<int>(points.size()); }
    int getLetterCount() const { return static_cast<int>(glyphPoints.size() / 4); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

  protected:
    ShapeNode() = default;
    bool initWithFont(const std::string& letterFont);

  private:
    // A vertex in node space; `push` is where the feather takes it, in target pixels.
    struct Point {
        engine::Vec2 position;
        engine::Vec2 push;
        engine::Color4B colour;
    };

    int addPoint(engine::Vec2 position, engine::Vec2 push, engine::Color4B colour);
    void addTriangle(int a, int b, int c);
    // A quad of these corners, solid inside, fading out over the pushes at its edges.
    void featheredQuad(const engine::Vec2 (&corners)[4], const engine::Vec2 (&pushes)[4],
                       engine::Color4B colour);
    // A closed outline (counter-clockwise), its inside filled or left open, with a feather
    // fading outwards on the outer edge and inwards on the inner one.
    void band(engine::Vec2 centre, float outer, float inner, engine::Color4B colour);
    static int segmentsFor(float radius);

    std::shared_ptr<const engine::BitmapFont> font;
    float capitalHeight = 0.f;

    std::vector<Point> points;
    std::vector<int> indices;
    std::vector<engine::Vertex> glyphPoints;  // node space; texture coordinates final
    std::vector<int> glyphIndices;
    std::vector<engine::Vertex> scratch;
};
