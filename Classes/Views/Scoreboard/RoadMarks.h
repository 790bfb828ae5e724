// The marks of one road drawn once into a small picture at the screen's pixel scale: a disc
// and a letter per bead colour, the big road's rings (and their colour-blind letters), the
// tie slash, the pair dots, the derived roads' marks, the tie counts' digits, and a blank
// cell to draw a changed cell over. Each mark is a square sprite one cell (and a margin)
// wide, centred where the cell's centre goes; a road is then drawn by placing sprites.
//
// The letters are the language's marks (the catalogue's "scoreboard.mark.*": B, P and T in
// English, 庄 闲 和 in Simplified Chinese): the bitmap font's capitals where they are its own,
// otherwise the language's face through a label, drawn into the sprite like the rest.
//
// It is drawn again only when the cell's size in pixels, the palette, the road's kind or the
// language's marks change.
//
//   marks.prepare(renderer, RoadMarks::Kind::BigRoad, cellPixels, palette);
//   const engine::QuadUV uv = marks.uvOf(RoadMarks::RING_BANKER);
#pragma once

#include <string>
#include <vector>

#include "Views/Scoreboard/RoadPalette.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

class ShapeNode;

class RoadMarks {
  public:
    // Which derived mark the sprites hold; the bead plate and the big road share the rest.
    enum class Shape { Beads, BigRoad, BigEyeBoy, SmallRoad, CockroachPig };

    enum Sprite : int {
        BLANK,
        DISC_BANKER,
        DISC_PLAYER,
        DISC_TIE,
        LETTER_BANKER,  // white, on the bead's disc
        LETTER_PLAYER,
        LETTER_TIE,
        RING_BANKER,
        RING_PLAYER,
        RING_LETTER_BANKER,  // the colour-blind letter inside the ring
        RING_LETTER_PLAYER,
        TIE_SLASH,
        DOT_BANKER,  // the pair dots, in their corners
        DOT_PLAYER,
        DERIVED_RED,
        DERIVED_BLUE,
        // A tie count's digits: alone, or the tens and the ones of two.
        DIGIT_ALONE,
        DIGIT_TENS = DIGIT_ALONE + 10,
        DIGIT_ONES = DIGIT_TENS + 10,
        SPRITE_COUNT = DIGIT_ONES + 10,
    };

    // Sprites of one outer colour share a picture cleared to that colour at no opacity, so
    // their soft edges blend as they did drawn directly. A road draws the groups in order.
    enum Group : int { BANKER_GROUP, PLAYER_GROUP, TIE_GROUP, WHITE_GROUP, GROUP_COUNT };
    static Group groupOf(int sprite);

    RoadMarks();
    ~RoadMarks();
    RoadMarks(const RoadMarks&) = delete;
    RoadMarks& operator=(const RoadMarks&) = delete;

    // Draws the sprites unless they are already drawn for these; true when it drew them.
    // `linePixels` is the grid line's width, which the blank cell stays inside of.
    bool prepare(engine::Renderer& renderer, Shape shape, float cellPixels, float linePixels,
                 const RoadPalette& palette);

    engine::Texture* getTexture(Group group) const { return pictures[group].get(); }
    // The side of every sprite in pixels; the cell's centre is at its middle.
    int getSpritePixels() const { return side; }
    engine::QuadUV uvOf(int sprite) const;

    // The derived roads' mark for a colour, centred at `centre` in a cell of `size`: the
    // sprites' and the predictions' beside the roads.
    static void drawDerived(ShapeNode& node, Shape shape, engine::Vec2 centre, float size,
                            engine::Color4B colour);

    // The marks' letters in the language in use: Banker, Player, Tie.
    static void currentLetters(std::string (&letters)[3]);

  private:
    // A letter the bitmap font lacks, drawn with the language's face after the shapes.
    struct FaceLetter {
        int letter = 0;
        engine::Vec2 centre;
        float height = 0.f;
        engine::Color4B colour;
    };
    void drawSprite(ShapeNode& node, int sprite, engine::Vec2 centre);
    void letter(ShapeNode& node, int which, engine::Vec2 centre, float height,
                engine::Color4B colour);
    int slotOf(int sprite) const;

    engine::RefPtr<engine::Texture> pictures[GROUP_COUNT];
    engine::RefPtr<ShapeNode> shapes;
    Shape drawnShape = Shape::Beads;
    float cell = 0.f;
    RoadPalette palette = RoadPalette::forSetting(false);
    bool drawn = false;
    int side = 1;
    std::string letters[3];
    std::vector<FaceLetter> faceLetters;
};
