/*
 * Implements a chip that holds a pile of values, shows their total and acts on touches according
 * to its type. The pile lives in entries, newest last; the top entry decides the picture, and
 * adding or popping one redraws picture and total together. A source chip answers a press by
 * creating a passive copy that follows the finger, on phones with a magnifier beside it. On
 * release the callback decides: an accepted drop stays where the callback wants it, a refused copy
 * flies back. Popping a chip from a pile uses the same flight to return it to the source it came
 * from.
 */
#include "Views/UI/CoinToken.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Host/AudioManager.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Device.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

using engine::Vec2;

namespace {

constexpr float FLY_HOME_SECONDS = 0.5f;
constexpr int MAGNIFIER_PIXELS = 200;
// Half of MAGNIFIER_PIXELS. It serves both as the lens's distance from the finger and as the
// middle of the render target, so the two constants must change together.
constexpr float MAGNIFIER_OFFSET = 100.f;
constexpr float MAGNIFIER_ZOOM = 2.0f;
// From this distance on, a dragged copy keeps its final scale.
constexpr float FULL_DRAG_DISTANCE = 100.f;
// A finger that wanders less than this between press and release made a tap, not a drag.
constexpr float TAP_SLOP = 12.f;
constexpr float SELECTED_LIFT = 10.f;
// The lens shows its picture only inside the frame's ring (radius 100 of the 200 pixels).
constexpr int LENS_SEGMENTS = 64;

// Draws a render target's picture as a disc filling the node's box, so the square picture
// never shows past the round ring around it.
class LensDisc : public engine::Node {
  public:
    static LensDisc* create(engine::RenderTexture* source) {
        auto* disc = new LensDisc();
        disc->init();
        disc->source = source;
        disc->setContentSize(source->getContentSize());
        disc->autorelease();
        return disc;
    }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override {
        // Without a source or a finished texture there is nothing to sample, so the disc draws
        // nothing.
        const engine::Texture* texture = source ? source->getTexture() : nullptr;
        if (!texture) return;
        const engine::Size size = getContentSize();
        const Vec2 middle(size.width / 2, size.height / 2);
        const float radius = std::min(size.width, size.height) / 2;
        const engine::Color4B tint = engine::displayedColor4(*this);
        // One centre vertex and 64 on the rim; every rim step adds a triangle of three indices,
        // 192 in all.
        engine::Vertex vertices[LENS_SEGMENTS + 1];
        int indices[LENS_SEGMENTS * 3];
        // Texture rows run downwards, node rows upwards.
        auto vertex = [&](Vec2 p) {
            return engine::Vertex{
                transform.apply(p), tint, {p.x / size.width, 1.f - p.y / size.height}};
        };
        vertices[0] = vertex(middle);
        for (int i = 0; i < LENS_SEGMENTS; ++i) {
            const float angle = 2.f * 3.14159265f * float(i) / float(LENS_SEGMENTS);
            vertices[i + 1] =
                vertex(middle + Vec2(radius * std::cos(angle), radius * std::sin(angle)));
            indices[i * 3] = 0;
            indices[i * 3 + 1] = i + 1;
            // The modulo closes the circle: segment 0 joins rim vertices 1 and 2, and segment 63
            // joins 64 back to 1.
            indices[i * 3 + 2] = (i + 1) % LENS_SEGMENTS + 1;
        }
        renderer.drawTriangles(texture, vertices, LENS_SEGMENTS + 1, indices, LENS_SEGMENTS * 3,
                               engine::BlendMode::Normal);
    }

  private:
    engine::RenderTexture* source = nullptr;  // the disc's parent
};

}  // namespace

CoinToken* CoinToken::create(int64_t value, CoinTokenType type, CoinTokenSkin skin,
                             CoinToken* source) {
    auto* token = new CoinToken();
    if (!token->init(value, type, skin, source)) {
        // A token that failed to initialise has not been handed to autorelease yet, so it is
        // deleted directly.
        delete token;
        return nullptr;
    }
    token->autorelease();
    return token;
}

bool CoinToken::init(int64_t value, CoinTokenType tokenType, CoinTokenSkin skin,
                     CoinToken* source) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    type = tokenType;
    addToken(value, skin, source);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch accepted by onTouchBegan goes no further, while a refused one passes on to whatever
    // lies beneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // A cancelled press is never a tap: it ends as a drop would.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        dragged = true;
        onTouchEnded(touch);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void CoinToken::addToken(int64_t value, CoinTokenSkin skin, CoinToken* source) {
    // The skin picks one of four numbered pictures, so it is clamped before it is stored; later
    // redraws from the entry then find a valid one.
    const auto clamped = static_cast<CoinTokenSkin>(std::clamp<int32_t>(skin, 0, 3));
    entries.push_back({value, clamped, source});
    // Must follow the push, because the label is rebuilt from the total of all entries. Adding 500
    // to a pile of 1500 changes it from "1500" to "2K".
    updateSkin(clamped);
}

int64_t CoinToken::getTotalValue() const {
    int64_t total = 0;
    for (const Entry& entry : entries) total += entry.value;
    return total;
}

CoinToken::CoinTokenSkin CoinToken::getSkin() const {
    // The top of the pile gives the look; an empty pile falls back to the first skin.
    return entries.empty() ? TOKEN_SKIN_0 : entries.back().skin;
}

CoinToken* CoinToken::getSourceToken() const {
    return entries.empty() ? nullptr : entries.back().source;
}

void CoinToken::updateSkin(CoinTokenSkin skin) {
    // The picture is replaced on every call, while the label further down is built once and
    // reused.
    if (skinSprite) skinSprite->removeFromParent();
    char picture[64];
    std::snprintf(picture, sizeof picture, "ui/Roulette/coin_blank%d.png",
                  std::clamp<int32_t>(skin, 0, 3));
    skinSprite = engine::Sprite::create(picture);
    // The chip's face sits a little above the middle of its picture (the rim shows below).
    skinSprite->setAnchorPoint(Vec2(0.5f, 0.56f));
    addChild(skinSprite, 0);
    // faceCentre works from the content size, so the size has to be set before the picture and
    // label are placed.
    setContentSize(skinSprite->getContentSize());
    skinSprite->setPosition(faceCentre());

    if (!valueLabel) {
        valueLabel = engine::Label::createWithBMFont("fonts/CoinNumbers.fnt", "0",
                                                     engine::TextHAlignment::Left);
        valueLabel->setColor(engine::Color3B(0, 0, 0));
        valueLabel->enableWrap(false);
        valueLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        valueLabel->setDimensions(52.f, 35.f);
        valueLabel->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        valueLabel->setOverflow(engine::Label::Overflow::Shrink);
        addChild(valueLabel, 1);
    }
    valueLabel->setPosition(faceCentre());
    // A negative total is shown as 0, since the conversion to unsigned would otherwise turn it
    // into a huge number.
    valueLabel->setString(
        getCompactNumberString(static_cast<uint64_t>(std::max<int64_t>(getTotalValue(), 0))));
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

std::string CoinToken::getCompactNumberString(uint64_t n) {
    char text[32];
    const auto value = static_cast<unsigned long long>(n);
    // A suffix is used only when nothing is lost by it: 2000 gives "2K" and 5000000 gives "5M",
    // but 1500 stays "1500". The upper limits below keep each suffix to its own range, so 1500000
    // is written out in full and not as "1500K".
    if (value >= 1000000000ull && value % 1000000000ull == 0) {
        std::snprintf(text, sizeof text, "%lluB", value / 1000000000ull);
    } else if (value >= 1000000ull && value < 1000000000ull && value % 1000000ull == 0) {
        std::snprintf(text, sizeof text, "%lluM", value / 1000000ull);
    } else if (value >= 1000ull && value < 1000000ull && value % 1000ull == 0) {
        std::snprintf(text, sizeof text, "%lluK", value / 1000ull);
    } else {
        std::snprintf(text, sizeof text, "%llu", value);
    }
    return text;
}

bool CoinToken::IsPhoneSizeDevice() {
    engine::log("Screen size: %f inches", static_cast<double>(ScreenFit::diagonalInches()));
    return ScreenFit::isPhone();
}

Vec2 CoinToken::centre() const {
    const engine::Size size = getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

Vec2 CoinToken::faceCentre() const {
    // Selecting raises the face but not the node: in a 100 by 100 chip the face moves from (50,
    // 50) to (50, 60), and the touch area stays put.
    return centre() + Vec2(0.f, selected ? SELECTED_LIFT : 0.f);
}

void CoinToken::setSelected(bool value) {
    if (selected == value) return;
    selected = value;
    // The ring is made at the first selection and afterwards just shown or hidden.
    if (selected && !selectionRing) {
        // Round the chip's rim, over the picture and under a dragged copy.
        selectionRing = engine::Sprite::create("ui/Roulette/coin_ring.png");
        selectionRing->setName("selectionRing");
        addChild(selectionRing, 1);
    }
    if (selectionRing) {
        selectionRing->setVisible(selected);
        selectionRing->setPosition(faceCentre());
    }
    // Picture, label and ring share one centre, so all three must be moved whenever the selection
    // changes.
    if (skinSprite) skinSprite->setPosition(faceCentre());
    if (valueLabel) valueLabel->setPosition(faceCentre());
}

void CoinToken::playSound(const char* name) {
    AudioManager::getInstance()->PlaySoundEffect(name, false);
}

bool CoinToken::onTouchBegan(engine::Touch* touch) {
    // Refusing display chips matters for drags and flights, where such a chip is a child lying
    // over the source and would otherwise take its touches.
    if (!enabled || !isVisible() || type == TOKEN_TYPE_DISPLAY) return false;
    const Vec2 world = touch->getLocation();
    const Vec2 local = convertToNodeSpace(world);
    const engine::Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;

    switch (type) {
        case TOKEN_TYPE_SOURCE:
            beginDrag(local, world);
            break;
        case TOKEN_TYPE_BUTTON:
            // Half brightness while pressed; onTouchEnded sets it back to white.
            if (skinSprite) skinSprite->setColor(engine::Color3B(127, 127, 127));
            break;
        case TOKEN_TYPE_STACK:
        case TOKEN_TYPE_DISPLAY:
            break;
    }
    return true;
}

void CoinToken::beginDrag(const Vec2& local, const Vec2& world) {
    // A second finger on the tray while a drag is under way starts over.
    if (draggedCopy) draggedCopy->removeFromParent();
    draggedCopy = nullptr;
    // Kept in world units, because the tap test compares it with touch locations, which are world
    // points too.
    pressPoint = world;
    dragged = false;
    // An empty source still accepts the press but has no copy, so the move and end handlers find
    // nothing to do.
    if (entries.empty()) return;
    // The copy names this token as its source, which is where a later popToken sends it.
    draggedCopy = create(entries.front().value, TOKEN_TYPE_DISPLAY, entries.front().skin, this);
    draggedCopy->setPosition(local);
    addChild(draggedCopy, 2);

    if (!IsPhoneSizeDevice()) return;
    removeMagnifier();
    magnifierTarget = engine::RenderTexture::create(MAGNIFIER_PIXELS, MAGNIFIER_PIXELS);
    // Without a render target the drag goes on, just without a lens.
    if (!magnifierTarget) return;
    magnifierTarget->setContentSize(engine::Size(MAGNIFIER_PIXELS, MAGNIFIER_PIXELS));
    magnifierTarget->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Shown through a disc, not as the square picture.
    magnifierTarget->getSprite()->setVisible(false);
    LensDisc* disc = LensDisc::create(magnifierTarget);
    disc->setName("lens");
    magnifierTarget->addChild(disc);
    // Up and to the right of the finger, so the finger never hides what it magnifies; the
    // frame's ring sits there too, with the frame itself centred on the finger.
    magnifierTarget->setPosition(local + Vec2(MAGNIFIER_OFFSET, MAGNIFIER_OFFSET));
    magnifierFrame = engine::Sprite::create("ui/Roulette/magnifier.png");
    magnifierFrame->setAnchorPoint(Vec2(0.5f, 0.5f));
    magnifierFrame->setPosition(local);
    addChild(magnifierTarget, 1);
    addChild(magnifierFrame, 2);
    // Fills the lens at once, so it has a picture before the finger first moves.
    drawMagnifier(world);
}

// Renders the running scene a second time, at double size, into the lens target with the touched
// point in its middle. The live scene is moved and scaled for this, so every change must be undone
// before returning.
void CoinToken::drawMagnifier(const Vec2& world) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || !magnifierTarget) return;
    // The lens, its frame and the dragged copy are hidden during the extra pass, so the lens shows
    // the table under the finger and not itself.
    magnifierTarget->setVisible(false);
    if (draggedCopy) draggedCopy->setVisible(false);
    if (magnifierFrame) magnifierFrame->setVisible(false);

    const Vec2 savedPosition = scene->getPosition();
    const float savedScaleX = scene->getScaleX();
    const float savedScaleY = scene->getScaleY();
    const Vec2 anchor = scene->getAnchorPoint();
    // Must be converted before the scene is moved below, because the result depends on its current
    // position and scale.
    const Vec2 q = scene->convertToNodeSpace(world);

    magnifierTarget->begin();
    // A scene point s lands at 100 - 2q + 2s, so q itself lands at 100, the middle of the
    // 200-pixel target. For q = (300, 200) the scene moves to (-500, -300), and 2 x 300 - 500 =
    // 100. The lens covers 50 scene units to either side of q.
    scene->setPosition(MAGNIFIER_OFFSET - MAGNIFIER_ZOOM * q.x,
                       MAGNIFIER_OFFSET - MAGNIFIER_ZOOM * q.y);
    scene->setScale(MAGNIFIER_ZOOM);
    // The position formula counts from the scene's lower left corner, which holds only with a zero
    // anchor.
    scene->setAnchorPoint(Vec2(0.f, 0.f));
    magnifierTarget->visitNode(scene);
    magnifierTarget->end();
    if (engine::Renderer* renderer = director->getRenderer()) renderer->flush();

    scene->setPosition(savedPosition);
    // The axes were saved separately because the single zoom value overwrote both.
    scene->setScale(savedScaleX, savedScaleY);
    scene->setAnchorPoint(anchor);
    magnifierTarget->setVisible(true);
    if (draggedCopy) draggedCopy->setVisible(true);
    if (magnifierFrame) magnifierFrame->setVisible(true);
}

void CoinToken::removeMagnifier() {
    if (magnifierTarget) magnifierTarget->removeFromParent();
    if (magnifierFrame) magnifierFrame->removeFromParent();
    // The pointers are cleared with the nodes, so calling this without a lens, or twice, does
    // nothing.
    magnifierTarget = nullptr;
    magnifierFrame = nullptr;
}

void CoinToken::onTouchMoved(engine::Touch* touch) {
    if (type != TOKEN_TYPE_SOURCE || !draggedCopy) return;
    const Vec2 world = touch->getLocation();
    // Once set, this stays set for the whole press: a finger that wanders off and comes back does
    // not count as a tap.
    if (world.distance(pressPoint) > TAP_SLOP) dragged = true;
    const Vec2 p = convertToNodeSpace(world);
    draggedCopy->setPosition(p);
    if (magnifierTarget) {
        magnifierTarget->setPosition(p + Vec2(MAGNIFIER_OFFSET, MAGNIFIER_OFFSET));
        if (magnifierFrame) magnifierFrame->setPosition(p);
        drawMagnifier(world);
    }
    const Vec2 offset = p - centre();
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // The scale falls evenly from 1 at the token's centre to dragScale at 100 units and beyond.
    // With a dragScale of 0.6, a copy 50 units out has 1 - 0.4 x 0.5 = 0.8.
    draggedCopy->setScale(1.f - (1.f - dragScale) * std::min(distance, FULL_DRAG_DISTANCE) /
                                    FULL_DRAG_DISTANCE);
}

void CoinToken::onTouchEnded(engine::Touch* touch) {
    // The callback may pop this token off the table; it must live until the handler ends.
    engine::RefPtr<CoinToken> keep(this);
    switch (type) {
        case TOKEN_TYPE_SOURCE: {
            removeMagnifier();
            CoinToken* copy = draggedCopy;
            if (!copy) break;
            // Tested again at the release point, in case the finger lifted far away without a move
            // being reported there.
            if (touch && touch->getLocation().distance(pressPoint) > TAP_SLOP) dragged = true;
            // A tap the callback turns down is not lost: it goes on below as a drop of the copy.
            if (!dragged && callback && callback(TOKEN_EVENT_SOURCE_TAPPED, this)) {
                // The callback may have changed draggedCopy, so the copy is removed only if it is
                // still the current one.
                if (draggedCopy == copy) {
                    draggedCopy = nullptr;
                    copy->removeFromParent();
                }
                break;
            }
            // Acceptance leaves the copy in the callback's hands; here just the pointer is let go,
            // so the next press cannot remove it.
            if (callback && callback(TOKEN_EVENT_DROPPED, copy)) {
                draggedCopy = nullptr;
                playSound("music/Sounds/effect");
                break;
            }
            // Cleared before the flight, so a new press starts its own copy and leaves this one to
            // finish and remove itself.
            draggedCopy = nullptr;
            copy->runAction(engine::Sequence::create({
                engine::Spawn::create({
                    engine::EaseSineOut::create(engine::MoveTo::create(FLY_HOME_SECONDS, centre())),
                    engine::ScaleTo::create(FLY_HOME_SECONDS, 1.0f),
                }),
                engine::RemoveSelf::create(),
            }));
            break;
        }
        case TOKEN_TYPE_STACK:
            // The sound belongs to an accepted tap; a refused one is silent.
            if (callback && callback(TOKEN_EVENT_STACK_TAPPED, this))
                playSound("music/Sounds/moneyGain");
            break;
        case TOKEN_TYPE_BUTTON:
            if (callback) callback(TOKEN_EVENT_BUTTON_TAPPED, this);
            if (skinSprite) skinSprite->setColor(engine::Color3B(255, 255, 255));
            break;
        case TOKEN_TYPE_DISPLAY:
            break;
    }
}

void CoinToken::flyHome(CoinToken* chip) {
    // The target is in the parent's coordinates, so the chip must already be a child of its
    // source. Half the chip's own size is the source's centre when both are equally large.
    const engine::Size size = chip->getContentSize();
    chip->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::EaseSineOut::create(
                engine::MoveTo::create(FLY_HOME_SECONDS, Vec2(size.width / 2, size.height / 2))),
            engine::ScaleTo::create(FLY_HOME_SECONDS, 1.0f),
        }),
        engine::RemoveSelf::create(),
    }));
}

// Takes the top value off the pile. True means the pile is finished, because it was empty or its
// last chip has left; false means values remain and the token stays in place.
bool CoinToken::popToken() {
    if (entries.empty()) return true;
    engine::Node* holder = getParent();
    // The world position is taken first, because the last chip changes parent below and must start
    // its flight from where it was seen.
    const Vec2 world = holder ? holder->convertToWorldSpace(getPosition()) : getPosition();

    if (entries.size() == 1) {
        CoinToken* source = entries.front().source;
        if (!source) {
            removeFromParent();
            return true;
        }
        // Leaving the parent gives up the parent's hold on the token, so this reference keeps it
        // alive until the source adopts it.
        engine::RefPtr<CoinToken> keep(this);
        removeFromParentAndCleanup(false);
        source->addChild(this, 1);
        setPosition(source->convertToNodeSpace(world));
        // On its way home it is a passive chip like any other: as a stack it would still
        // take the touches meant for the buttons under its path.
        setType(TOKEN_TYPE_DISPLAY);
        flyHome(this);
        return true;
    }

    // With two or more entries the token stays, and a new passive chip makes the flight instead.
    // An entry without a source disappears with no flight.
    const Entry top = entries.back();
    if (top.source) {
        CoinToken* chip = create(top.value, TOKEN_TYPE_DISPLAY, top.skin, top.source);
        top.source->addChild(chip, 1);
        chip->setPosition(top.source->convertToNodeSpace(world));
        // Starts at the pile's scale, and the flight brings it to full size.
        chip->setScale(getScale());
        flyHome(chip);
    }
    entries.pop_back();
    // At least one entry is left here, so back is valid. Popping 1000 from a pile of 500 and 1000
    // leaves the skin of the 500 and the label "500".
    updateSkin(entries.back().skin);
    return false;
}
