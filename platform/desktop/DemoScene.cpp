/*
 * Builds a scene that needs no game art: procedural pictures are drawn into SDL surfaces, turned
 * into textures and handed to sprites, nine-slices and a progress bar. createDemoScene sets the
 * design resolution and search path first, picks a font, then adds nodes back to front by z-order,
 * leaving chips, button and scroll row to helpers. The textures are shared through the texture
 * cache, so a key stands for one picture and repeated calls return the same pointer. State that
 * changes after building, the tap count and the bar's elapsed time, lives in shared pointers held
 * by the callbacks.
 */
#include "DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/ResourceStream.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace desktop {

using namespace engine;

namespace {

// Layout positions below are in these design units, not window pixels; createDemoScene passes the
// same pair to the director, so the two must stay in step.
constexpr float W = 1366.f;
constexpr float H = 768.f;

// A picture drawn pixel by pixel, kept in the texture cache under `key`.
Texture* picture(const std::string& key, int w, int h,
                 const std::function<Color4B(float u, float v)>& shade) {
    // A cached key returns at once and `shade` is never called, so a different look needs a
    // different key. Null comes back when the surface cannot be made.
    if (Texture* cached = TextureCache::getInstance()->getTextureForKey(key)) return cached;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1 and the picture
            // symmetric: with w = 4, u runs 0.125, 0.375, 0.625, 0.875.
            const Color4B c = shade((static_cast<float>(x) + 0.5f) / float(w),
                                    (static_cast<float>(y) + 0.5f) / float(h));
            // RGBA32 means the bytes lie in memory as r, g, b, a on either endianness, so they can
            // be written one by one.
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    Texture* texture = Texture::createWithSurface(surface);
    TextureCache::getInstance()->addTexture(key, texture);
    return texture;
}

uint8_t channel(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

Texture* disc() {
    return picture("demo/disc", 96, 96, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.f;
        const float edge = std::clamp((1.f - d) * 24.f, 0.f, 1.f);
        const float ring = (d > 0.62f && d < 0.78f) ? 0.75f : 1.f;
        return Color4B(channel(ring), channel(ring), channel(ring), channel(edge));
    });
}

Texture* glow() {
    return picture("demo/glow", 128, 128, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.f;
        // Squaring makes the light fall off quickly: halfway out, at d = 0.5, alpha is 0.25, or
        // 64. The clamp keeps the corners, where d exceeds 1, fully transparent.
        const float a = std::pow(std::clamp(1.f - d, 0.f, 1.f), 2.f);
        return Color4B(255, 220, 140, channel(a));
    });
}

// Draws a rounded 48 x 48 tile with a 3 pixel border. The colours are not part of the cache key,
// so each colour pair needs its own key.
Texture* panel(const std::string& key, Color4B fill, Color4B border) {
    return picture(key, 48, 48, [fill, border](float u, float v) {
        // Distances to the nearest edges fold the four corners into one, so a single corner test
        // serves all. At px = py = 0.5 the distance to the arc's centre is about 16.3, beyond the
        // radius of 12, so the pixel is transparent.
        const float px = std::min(u, 1.f - u) * 48.f, py = std::min(v, 1.f - v) * 48.f;
        const float r = 12.f;
        float inside = 1.f;
        if (px < r && py < r) inside = std::clamp(r - std::hypot(r - px, r - py), 0.f, 1.f);
        const bool rim =
            std::min(px, py) < 3.f || (px < r && py < r && std::hypot(r - px, r - py) > r - 3.f);
        const Color4B c = rim ? border : fill;
        return Color4B(c.r, c.g, c.b, channel(inside * (c.a / 255.f)));
    });
}

// Returns the first candidate that can be found, so the game's own font wins over the system one.
std::string titleFont() {
    for (const char* candidate :
         {"fonts/Berlin.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (!findResource(candidate).empty()) return candidate;
    }
    return "fonts/Berlin.ttf";  // logged as missing; the labels stay empty
}

// The fallback is an argument, so its texture is created even when the art exists.
Sprite* spriteFromArtOr(const std::string& art, Texture* fallback) {
    if (!findResource(art).empty()) return Sprite::create(art);
    return Sprite::createWithTexture(fallback);
}

void addChips(Node* root) {
    const Color3B tints[] = {
        {230, 60, 60}, {60, 140, 230}, {60, 200, 110}, {240, 200, 60}, {170, 90, 220}};
    for (int i = 0; i < 5; ++i) {
        Sprite* chip =
            spriteFromArtOr("ui/Roulette/coin_blank" + std::to_string(i % 4) + ".png", disc());
        // Five chips 130 apart run from x = 423 to 943, centred on 683, half of W.
        chip->setPosition(423.f + 130.f * float(i), 455.f);
        // The cache hands out one disc texture, so comparing pointers tells whether the fallback
        // was used. Real art keeps its own colours.
        if (chip->getTexture() == disc()) chip->setColor(tints[i]);
        if (i == 1) chip->setFlippedX(true);
        if (i == 3) chip->setSkewX(20.f);
        if (i == 4) chip->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f)));
        root->addChild(chip, 2);
    }
}

void addCounterButton(Node* root, const std::string& font) {
    auto* counter = Label::createWithTTF("Taps: 0", font, 30);
    counter->setPosition(W / 2 + 220, 290);
    root->addChild(counter, 3);

    auto* button = Button::create();
    button->setScale9Enabled(true);
    button->loadTextures("", "", "");
    button->setContentSize({240, 72});
    button->setPosition({W / 2 - 120, 290});
    root->addChild(button, 3);
    // The button draws through a nine-slice of a generated picture.
    auto* face = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
        panel("demo/button", {200, 70, 40, 255}, {255, 210, 120, 255})));
    // Same size as the button, placed at half of 240 x 72 because a child's position counts from
    // its parent's corner. The z-order of -1 puts it behind the caption.
    face->setPreferredSize({240, 72});
    face->setPosition(120, 36);
    button->addChild(face, -1);
    auto* caption = Label::createWithTTF("Tap me", font, 32);
    caption->setPosition(120, 36);
    button->addChild(caption, 1);

    // The count must outlive this function, so the click callback shares ownership of it. The
    // label is captured as a plain pointer and must stay alive as long as the button can be
    // clicked.
    auto taps = std::make_shared<int>(0);
    button->addTouchEventListener([button](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) button->setColor({178, 178, 178});
        // CANCELED restores the colour too; otherwise a press that ends without a click would
        // leave the button dimmed.
        if (type == Widget::TouchEventType::ENDED || type == Widget::TouchEventType::CANCELED)
            button->setColor({255, 255, 255});
    });
    button->addClickEventListener(
        [counter, taps](Ref*) { counter->setString("Taps: " + std::to_string(++*taps)); });
}

void addScrollRow(Node* root, const std::string& font) {
    auto* row = ScrollView::create();
    row->setDirection(ScrollView::Direction::Horizontal);
    row->setContentSize({W - 200, 150});
    row->setPosition({100, 60});
    row->setBounceEnabled(true);
    root->addChild(row, 3);
    Texture* tile = panel("demo/tile", {30, 50, 90, 230}, {120, 170, 255, 255});
    float x = 15;
    for (int i = 0; i < 14; ++i) {
        auto* box = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(tile));
        box->setPreferredSize({150, 120});
        // Anchored at the left edge, so x is where the box begins and the next one starts 165
        // further on: 150 of width plus a gap of 15.
        box->setAnchorPoint({0, 0.5f});
        box->setPosition(x, 75);
        auto* caption = Label::createWithTTF("Table " + std::to_string(i + 1), font, 24);
        caption->setPosition(75, 60);
        box->addChild(caption);
        row->addChild(box);
        x += 165;
    }
    // Set after the loop, when x holds the full width: 15 + 14 * 165 = 2325, which includes a
    // closing margin of 15. That exceeds the 1166 wide view, so the row can scroll.
    row->setInnerContainerSize({x, 150});
}

}  // namespace

Scene* createDemoScene() {
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(W, H, ResolutionPolicy::ShowAll);
    FileUtils::getInstance()->setSearchPaths({"HD"});
    const std::string font = titleFont();

    Scene* scene = Scene::create();
    auto* background = Sprite::createWithTexture(picture("demo/felt", 4, 256, [](float, float v) {
        return Color4B(channel(0.05f + 0.05f * v), channel(0.30f + 0.22f * (1 - v)),
                       channel(0.12f + 0.08f * v), 255);
    }));
    // Stretches the 4 x 256 gradient over the whole design area, by 341.5 across and 3 down. Four
    // columns suffice because the colour depends on v alone.
    background->setScale(W / 4.f, H / 256.f);
    background->setPosition(W / 2, H / 2);
    scene->addChild(background, -10);

    auto* board = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
        panel("demo/panel", {10, 40, 20, 200}, {210, 180, 90, 255})));
    board->setPreferredSize({860, 230});
    board->setPosition(W / 2, 455);
    scene->addChild(board, 0);

    auto* light = Sprite::createWithTexture(glow());
    light->setBlendMode(BlendMode::Additive);
    light->setScale(5.f);
    light->setPosition(W / 2, 455);
    light->setOpacity(150);
    scene->addChild(light, 1);

    auto* title = Label::createWithTTF("Quorvel engine demo", font, 64);
    title->setPosition(W / 2, 690);
    title->enableShadow({0, 0, 0, 192}, {4, -4}, 2);
    title->setTextColor({255, 230, 150, 255});
    scene->addChild(title, 3);

    auto* note = Label::createWithTTF(
        "Sprites, nine-slices, labels, a button and a scroll view, drawn by the engine's own "
        "renderer. Drag the row below; tap the button.",
        font, 24, {1000, 0}, TextHAlignment::Center);
    note->setPosition(W / 2, 608);
    scene->addChild(note, 3);

    addChips(scene);

    auto* fill = ProgressTimer::create(
        Sprite::createWithTexture(picture("demo/bar", 400, 20, [](float u, float) {
            return Color4B(channel(0.3f + 0.7f * u), channel(0.8f - 0.4f * u), 60, 255);
        })));
    fill->setMidpoint({0, 0});
    fill->setBarChangeRate({1, 0});
    fill->setPosition(W / 2, 235);
    fill->setPercentage(0);
    scene->addChild(fill, 3);
    auto elapsed = std::make_shared<float>(0.f);
    fill->schedule(
        [fill, elapsed](float dt) {
            *elapsed += dt;
            // The value climbs by 40 a second from an offset of 10, so after one second it is 50,
            // and it starts over every 2.5 seconds.
            fill->setPercentage(std::fmod(*elapsed * 40.f, 100.f) + 10.f);
        },
        "demo-progress");

    // The bitmap-font label is optional: without the font file the scene simply has no digits.
    if (!findResource("fonts/CoinNumbers.fnt").empty()) {
        auto* digits = Label::createWithBMFont("fonts/CoinNumbers.fnt", "1500000");
        digits->setPosition(W / 2 + 300, 235);
        scene->addChild(digits, 3);
    }

    addCounterButton(scene, font);
    addScrollRow(scene, font);
    return scene;
}

}  // namespace desktop
