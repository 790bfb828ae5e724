/*
 * Draws the sprites of one road's marks into four small pictures, one per outer colour, and tells
 * where each sprite lies in them. prepare() is the entry point: when the size, shape, palette or
 * letters differ from the last time, it walks the sprite list once per group, drawSprite() adds
 * each mark's shapes to a shared node, and the result is rendered into that group's picture.
 * groupOf() and slotOf() fix the layout for both the drawing and uvOf(), so the two agree only
 * while they use the same order and the same row length. uvOf() gives usable coordinates only
 * after prepare() has made the pictures.
 */
#include "Views/Scoreboard/RoadMarks.h"

#include <cmath>

#include "Logic/Support/Text.h"
#include "Views/UI/ShapeNode.h"
#include "engine/text/Label.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr const char* LETTER_FONT = "fonts/RoadLetters.fnt";
// The face the language's own marks come from: the language's face stands in for it.
constexpr const char* TEXT_FACE = "fonts/gadugi.ttf";
// The bitmap font's characters.
constexpr std::string_view BITMAP_LETTERS = "BPT0123456789";
const Color4B WHITE{255, 255, 255, 255};
// Sprites in a row of a group's picture.
constexpr int ACROSS = 8;

// Palette colours carry no opacity of their own, so full opacity is added here.
Color4B opaque(engine::Color3B colour) {
    return {colour, 255};
}

}  // namespace

RoadMarks::RoadMarks() = default;
RoadMarks::~RoadMarks() = default;

// The group decides both which picture a sprite is drawn into and which texture it is later drawn
// from, so a new sprite needs its place here. One left out falls to the tie group and takes a slot
// there.
RoadMarks::Group RoadMarks::groupOf(int sprite) {
    switch (sprite) {
        case DISC_BANKER:
        case RING_BANKER:
        case RING_LETTER_BANKER:
        case DERIVED_RED:
            return BANKER_GROUP;
        case DISC_PLAYER:
        case RING_PLAYER:
        case RING_LETTER_PLAYER:
        case DERIVED_BLUE:
            return PLAYER_GROUP;
        case LETTER_BANKER:
        case LETTER_PLAYER:
        case LETTER_TIE:
        case DOT_BANKER:
        case DOT_PLAYER:
            return WHITE_GROUP;
        default:
            return TIE_GROUP;  // the tie's disc and slash, and the digits
    }
}

// Counts the earlier sprites of the same group, starting after BLANK. DIGIT_TENS, for example,
// comes after the tie's disc, the slash and ten lone digits, so its slot is 12.
int RoadMarks::slotOf(int sprite) const {
    // Each sprite's place among its group's, in the order of the list.
    const Group group = groupOf(sprite);
    int slot = 0;
    for (int s = DISC_BANKER; s < sprite; ++s) slot += groupOf(s) == group ? 1 : 0;
    return slot;
}

// Empty coordinates come back while the group has no picture. With a side of 20, slot 12 is column
// 4 of row 1, so x is 80 and y is 20; in the tie group's picture of 160 by 80 that gives u from
// 0.5 to 0.625 and v from 0.5 to 0.75.
engine::QuadUV RoadMarks::uvOf(int sprite) const {
    const engine::Texture* picture = pictures[groupOf(sprite)].get();
    if (!picture) return {};
    const int slot = slotOf(sprite);
    const float wide = float(picture->getPixelsWide()), high = float(picture->getPixelsHigh());
    const float x = float((slot % ACROSS) * side), y = float((slot / ACROSS) * side);
    // Slots are laid out from the picture's bottom-left corner; v runs from its top.
    return {x / wide, 1.f - (y + float(side)) / high, (x + float(side)) / wide, 1.f - y / high};
}

// The measures are fractions of `size`, so the same mark fits a sprite in pixels or a cell in
// units. The bead plate and the big road have no derived mark, and nothing is drawn for them.
void RoadMarks::drawDerived(ShapeNode& node, Shape shape, Vec2 centre, float size,
                            Color4B colour) {
    switch (shape) {
        case Shape::BigEyeBoy:
            node.ring(centre, size * 0.4f, size * 0.24f, colour);
            break;
        case Shape::SmallRoad:
            node.disc(centre, size * 0.38f, colour);
            break;
        case Shape::CockroachPig: {
            const float reach = size * 0.34f;
            node.stroke({centre.x - reach, centre.y - reach}, {centre.x + reach, centre.y + reach},
                        size * 0.16f, colour);
            break;
        }
        default:
            break;
    }
}

// The order Banker, Player, Tie is what drawSprite() relies on when it turns a letter sprite into
// an index.
void RoadMarks::currentLetters(std::string (&out)[3]) {
    out[0] = Text::get("scoreboard.mark.banker");
    out[1] = Text::get("scoreboard.mark.player");
    out[2] = Text::get("scoreboard.mark.tie");
}

// size() counts bytes, so a character that takes several bytes in UTF-8 goes to the language's
// face even when it is one letter on screen. Such letters are only noted here; prepare() draws
// them once the group's shapes are down.
void RoadMarks::letter(ShapeNode& node, int which, Vec2 centre, float height, Color4B colour) {
    const std::string& text = letters[which];
    if (text.size() == 1 && BITMAP_LETTERS.find(text[0]) != std::string_view::npos) {
        node.letter(text[0], centre, height, colour);
        return;
    }
    faceLetters.push_back({which, centre, height, colour});
}

void RoadMarks::drawSprite(ShapeNode& node, int sprite, Vec2 centre) {
    const float c = cell;
    // The white disc goes first and is wider by `edge`, which leaves a rim round the coloured one.
    // For a cell of 20 the dot's radius is 2.6 and the rim 0.9, with the centre 6 up and left for
    // Banker, 6 down and right for Player.
    const auto pairDot = [&](bool banker) {
        const float r = c * 0.13f, edge = c * 0.045f, offset = c * 0.3f;
        const Vec2 at = banker ? Vec2(centre.x - offset, centre.y + offset)
                               : Vec2(centre.x + offset, centre.y - offset);
        node.disc(at, r + edge, WHITE);
        node.disc(at, r, opaque(banker ? palette.banker : palette.player));
    };
    switch (sprite) {
        case DISC_BANKER:
        case DISC_PLAYER:
        case DISC_TIE: {
            const Outcome outcome = sprite == DISC_BANKER   ? Outcome::Banker
                                    : sprite == DISC_PLAYER ? Outcome::Player
                                                            : Outcome::Tie;
            node.disc(centre, c * 0.44f, opaque(palette.of(outcome)));
            return;
        }
        case LETTER_BANKER:
        case LETTER_PLAYER:
        case LETTER_TIE:
            // The letter sprites follow each other in the order of `letters`, so the difference is
            // the index: LETTER_TIE gives 2.
            letter(node, sprite - LETTER_BANKER, centre, c * 0.46f, WHITE);
            return;
        case RING_BANKER:
        case RING_PLAYER:
            node.ring(centre, c * 0.42f, c * 0.28f,
                      opaque(sprite == RING_BANKER ? palette.banker : palette.player));
            return;
        case RING_LETTER_BANKER:
        case RING_LETTER_PLAYER:
            letter(node, sprite - RING_LETTER_BANKER, centre, c * 0.4f,
                   opaque(sprite == RING_LETTER_BANKER ? palette.banker : palette.player));
            return;
        case TIE_SLASH: {
            const float reach = c * 0.36f;
            node.stroke({centre.x - reach, centre.y - reach}, {centre.x + reach, centre.y + reach},
                        c * 0.11f, opaque(palette.tie));
            return;
        }
        case DOT_BANKER:
        case DOT_PLAYER:
            pairDot(sprite == DOT_BANKER);
            return;
        case DERIVED_RED:
        case DERIVED_BLUE:
            drawDerived(node, drawnShape, centre, c,
                        opaque(sprite == DERIVED_RED ? palette.banker : palette.player));
            return;
        default:
            break;
    }
    if (sprite < DIGIT_ALONE || sprite >= SPRITE_COUNT) return;
    // The count sits in the top-right corner, clear of the letter and the pair dots.
    const int digits = sprite < DIGIT_TENS ? 1 : 2;
    const int digit = (sprite - DIGIT_ALONE) % 10;
    const float h = c * 0.3f;
    // Tens and ones both start from the two-digit position, and the ones then move right by 0.72
    // of the height. For a cell of 20 the height is 6: a lone digit sits 6.8 right of the centre,
    // the tens 4.4 and the ones 8.72.
    float x = centre.x + c * 0.5f - h * 0.4f * float(digits) - c * 0.04f;
    if (sprite >= DIGIT_ONES) x += h * 0.72f;
    node.letter(char('0' + digit), {x, centre.y + c * 0.3f}, h, opaque(palette.tie));
}

bool RoadMarks::prepare(engine::Renderer& renderer, Shape shape, float cellPixels, float,
                        const RoadPalette& wanted) {
    std::string shown[3];
    currentLetters(shown);
    // The colour-blind flag stands for the whole palette, as forSetting() makes just one palette
    // for each value. The letters are compared as text, which is how a change of language is
    // noticed.
    if (drawn && shape == drawnShape && std::fabs(cellPixels - cell) < 1e-3f &&
        wanted.colourBlind == palette.colourBlind && shown[0] == letters[0] &&
        shown[1] == letters[1] && shown[2] == letters[2])
        return false;
    // These are stored before any drawing because drawSprite() and letter() read them from the
    // members, not from the arguments.
    for (int i = 0; i < 3; ++i) letters[i] = shown[i];
    drawnShape = shape;
    cell = cellPixels;
    palette = wanted;
    // A margin round the cell for the soft edges and the tie count's second digit.
    side = int(std::ceil(cellPixels)) + 4;
    if (!shapes) shapes = ShapeNode::create(LETTER_FONT);
    // Indexed by Group, so the order must match the enum.
    const Color4B clearOf[GROUP_COUNT] = {{palette.banker, 0}, {palette.player, 0},
                                          {palette.tie, 0}, {255, 255, 255, 0}};
    for (int group = 0; group < GROUP_COUNT; ++group) {
        int count = 0;
        for (int s = DISC_BANKER; s < SPRITE_COUNT; ++s) count += groupOf(s) == group ? 1 : 0;
        // Rows are filled eight across and rounded up. The tie group's 32 sprites take four rows
        // of eight, while the banker group's four make a single row only four sprites wide.
        const int wide = std::min(count, ACROSS) * side;
        const int high = (count + ACROSS - 1) / ACROSS * side;
        engine::RefPtr<engine::Texture>& picture = pictures[group];
        // A picture of the right size is used again, so a change of palette or language alone
        // makes no new texture.
        if (!picture || picture->getPixelsWide() != wide || picture->getPixelsHigh() != high)
            picture = engine::Texture::createRenderTarget(wide, high);
        if (!picture) continue;
        // The node and the list of face letters serve every group in turn, so both are emptied or
        // the last group's marks would show up in this picture.
        shapes->clear();
        faceLetters.clear();
        int slot = 0;
        for (int s = DISC_BANKER; s < SPRITE_COUNT; ++s) {
            if (groupOf(s) != group) continue;
            // Sprites are centred in their slots, which is why a caller can centre a sprite on a
            // cell by half of getSpritePixels().
            const float half = float(side) / 2;
            drawSprite(*shapes, s,
                       {float((slot % ACROSS) * side) + half, float((slot / ACROSS) * side) + half});
            ++slot;
        }
        renderer.pushTarget(picture.get(), true, clearOf[group]);
        shapes->draw(renderer, engine::AffineTransform::identity());
        for (const FaceLetter& face : faceLetters) {
            // The face's glyphs stand a little taller than their size's capitals.
            engine::Label* label =
                engine::Label::createWithTTF(letters[face.letter], TEXT_FACE, face.height * 1.2f);
            if (!label) continue;
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(face.centre);
            label->setTextColor(face.colour);
            label->visit(renderer, engine::AffineTransform::identity(), true);
        }
        renderer.popTarget();
    }
    drawn = true;
    return true;
}
