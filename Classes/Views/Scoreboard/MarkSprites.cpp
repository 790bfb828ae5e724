/*
 * Collects flat rectangles and scoreboard marks, then draws them in whole pixels. A caller starts
 * with clear(), which sets the palette, adds shapes through rect(), frame() and mark(), and draw()
 * replays the lists each time it runs. Flats go first, so marks lie over them. Marks are sorted by
 * size and group so that each texture takes one submission, and the vertex and index buffers are
 * scratch space emptied after every one.
 */
#include "Views/Scoreboard/MarkSprites.h"

#include <cmath>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

MarkSprites* MarkSprites::create() {
    auto* node = new MarkSprites();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // Room for 16 quads, at 4 vertices and 6 indices each.
    node->marks.reserve(16);
    node->flats.reserve(16);
    node->vertices.reserve(64);
    node->indices.reserve(96);
    node->autorelease();
    return node;
}

void MarkSprites::clear(const RoadPalette& shownPalette) {
    palette = shownPalette;
    // The table of sizes is kept, so slots taken by earlier marks stay taken.
    marks.clear();
    flats.clear();
    engine::Director::markFrameDirty();
}

void MarkSprites::rect(const engine::Rect& area, engine::Color4B colour) {
    flats.push_back({area, colour});
}

void MarkSprites::frame(const engine::Rect& area, float width, engine::Color4B colour) {
    const float x = area.origin.x, y = area.origin.y;
    const float w = area.size.width, h = area.size.height;
    rect({x, y, w, width}, colour);
    rect({x, y + h - width, w, width}, colour);
    // The sides stop short of the top and bottom bars, so a translucent colour is not laid twice
    // at the corners. A 10 by 8 area with width 1 gives two bars of 10 by 1 and two of 1 by 6.
    rect({x, y + width, width, h - 2 * width}, colour);
    rect({x + w - width, y + width, width, h - 2 * width}, colour);
}

void MarkSprites::mark(RoadMarks::Shape shape, int sprite, engine::Vec2 centre, float cell) {
    int size = 0;
    while (size < sizeCount && (sizes[size].shape != shape || sizes[size].cell != cell)) ++size;
    if (size == sizeCount) {
        // With every slot in use, a mark of a new shape and cell pair is dropped; known pairs are
        // still accepted.
        if (sizeCount == SIZES) return;
        sizes[sizeCount++] = {shape, cell};
    }
    marks.push_back({size, sprite, centre});
}

void MarkSprites::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    // The square root of the determinant's size is the uniform scale: doubling both axes gives 4,
    // hence 2, and rotation does not change it.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    if (scale <= 0.f) return;
    const engine::Color4B tint = engine::displayedColor4(*this);
    const auto submit = [&](const engine::Texture* texture) {
        if (!indices.empty())
            renderer.drawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(),
                                   int(indices.size()), engine::BlendMode::Normal);
        vertices.clear();
        indices.clear();
    };
    const auto quad = [&](const engine::Rect& pixels, const engine::QuadUV& uv,
                          engine::Color4B colour) {
        // Indices count from the quad's first vertex, and both buffers are resized before their
        // pointers are taken, because growing may move them.
        const int base = int(vertices.size());
        vertices.resize(vertices.size() + 4);
        indices.resize(indices.size() + 6);
        engine::appendQuad(vertices.data() + base, indices.data() + indices.size() - 6, base,
                           engine::AffineTransform::identity(), pixels, uv, colour);
    };
    for (const Flat& flat : flats) {
        const engine::Rect box = engine::transformRect(transform, flat.area);
        const float x0 = std::round(box.origin.x), y0 = std::round(box.origin.y);
        const float x1 = std::round(box.getMaxX()), y1 = std::round(box.getMaxY());
        // A line thinner than a pixel keeps one.
        quad({x0, y0, std::max(1.f, x1 - x0), std::max(1.f, y1 - y0)}, {},
             engine::modulate(flat.colour, tint));
        submit(nullptr);
    }
    // Every size is prepared before the loop below reads its pixel size, texture coordinates and
    // textures.
    for (int size = 0; size < sizeCount; ++size)
        sprites[size].prepare(renderer, sizes[size].shape, sizes[size].cell * scale, 1.f, palette);
    for (int size = 0; size < sizeCount; ++size) {
        const float side = float(sprites[size].getSpritePixels());
        for (int group = 0; group < RoadMarks::GROUP_COUNT; ++group) {
            for (const Placed& placed : marks) {
                if (placed.size != size || RoadMarks::groupOf(placed.sprite) != group) continue;
                const engine::Vec2 at = transform.apply(placed.centre);
                // Rounding the corner keeps the sprite on whole pixels: a centre at 100.3 with
                // side 15 starts at 93, from 92.8.
                quad({std::round(at.x - side / 2), std::round(at.y - side / 2), side, side},
                     sprites[size].uvOf(placed.sprite), tint);
            }
            submit(sprites[size].getTexture(RoadMarks::Group(group)));
        }
    }
}
