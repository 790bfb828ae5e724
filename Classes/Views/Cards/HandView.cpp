/*
 * Deals a hand's cards onto the table one at a time, turns them over and sweeps them away. Hit
 * flies a card in and finishes in landed, which marks it settled; a card takes taps only from then
 * on, and a squeeze requested earlier starts there. A tap, a peel past half the card and the
 * squeeze's timeout all lead to openCard, which flips the card, refreshes the points and ends that
 * card's squeeze. The lists opened, settled and cardSprites share one index, the dealing order;
 * Hit extends them and removeCards empties them together.
 */
#include "Views/Cards/HandView.h"

#include <cmath>

#include "Host/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using engine::Vec2;

namespace {

const char* const CARD_BACK = "ui/Cards/card.png";
const char* const CARD_SHADOW = "ui/Cards/card_shadow.png";
constexpr uint8_t SHADOW_OPACITY = 164;
// Flight speed: a quarter of a second per 500 points of distance.
constexpr float FLIGHT_SECONDS_PER_500 = 0.25f;
constexpr float CARD_STEP = 0.4f;   // of a card width, to the right per card
constexpr float CARD_RISE = 0.01f;  // of a card width (height for the row), up per card
constexpr float RECENTRE_SECONDS = 0.15f;
constexpr float DONE_DELAY = 0.5f;
constexpr float FLIP_HALF_SECONDS = 0.12f;
constexpr float FLIP_LIFT = 50.f;
constexpr float SWEEP_SECONDS = 0.25f;
constexpr int HIDE_POINTS_TAG = 0x504f;  // the plate's hiding at the sweep
// A peel starts from within this far of an edge (a finger may land a little outside too).
constexpr float PEEL_GRAB = 30.f;
constexpr float PEEL_GRAB_OUTSIDE = 20.f;
// Within this far of both edges at a corner, the corner is lifted rather than an edge.
constexpr float PEEL_CORNER = 36.f;
constexpr float PEEL_TURNS_AT = 0.5f;     // of the card
constexpr float PEEL_FALL_SPEED = 600.f;  // points per second back to closed
const char* const SQUEEZE_TIMER = "squeezeTimeout";
const char* const PEEL_FALL = "peelFall";
// A tap on a face-down card turns it: a touch that moves less than this and lifts in time.
constexpr float TAP_SLOP = 10.f;
constexpr float TAP_SECONDS = 0.3f;
const char* const TAP_CLOCK = "tapClock";

engine::Spawn* together(std::initializer_list<engine::FiniteTimeAction*> actions) {
    return engine::Spawn::create(actions);
}

}  // namespace

// Loads the pictures under the same names that openCard and startSqueeze build from a card's code,
// so a first flip or peel finds its face in the cache. The loops rely on the suit and value
// constants being consecutive.
void HandView::preloadCardPictures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->addImage(CARD_BACK);
    cache->addImage(CARD_SHADOW);
    for (int suit = CardObject::SUITE_CLUBS; suit <= CardObject::SUITE_SPADES; ++suit) {
        for (int value = CardObject::VALUE_2; value <= CardObject::VALUE_ACE; ++value)
            cache->addImage("ui/Cards/" + CardObject(suit, value).getCardCode() + ".png");
    }
}

bool HandView::init(const Hand& shown) {
    if (!Node::init()) return false;
    // Only the address is kept, so cards added to the hand later can be dealt by Hit.
    model = &shown;
    cardRow = engine::Node::create();
    addChild(cardRow);

    pointsPlate = engine::Scale9Sprite::create("ui/BlackJack/points.png");
    pointsPlate->setAnchorPoint(Vec2(0.5f, 0.5f));
    pointsLabel =
        engine::Label::createWithTTF("0", "fonts/Berlin.ttf", 20, engine::Size(),
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    pointsLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    pointsPlate->addChild(pointsLabel);
    // The plate belongs to the row and moves with it when the row is recentred. Its order of 2
    // keeps it above a card raised to 1.
    cardRow->addChild(pointsPlate, 2);
    pointsPlate->setVisible(false);
    listenForTaps();
    return true;
}

void HandView::listenForTaps() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The topmost face-down card that has landed under the finger.
        for (int i = dealt - 1; i >= 0; --i) {
            const std::size_t at = static_cast<std::size_t>(i);
            if (opened[at] || !settled[at] || at >= cardSprites.size()) continue;
            const engine::Sprite* sprite = cardSprites.at(at);
            const Vec2 p = sprite->convertToNodeSpace(touch->getLocation());
            const engine::Size size = sprite->getContentSize();
            if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) continue;
            startTap(i);
            return true;
        }
        // With no closed card under the finger the touch is not claimed, which leaves it to other
        // listeners.
        return false;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { endTap(touch); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { tapIndex = -1; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, cardRow);
}

void HandView::startTap(int index) {
    tapIndex = index;
    tapSeconds = 0.f;
    // The row's listener and the squeeze's listener share this clock, so an earlier one is removed
    // before it starts again from zero.
    unschedule(TAP_CLOCK);
    schedule([this](float dt) { tapSeconds += dt; }, TAP_CLOCK);
}

// Returns true only when the touch was a tap, which tells the squeeze listener not to let the peel
// fall back. A touch that moved 4 points in 0.2 seconds counts; one that moved 12 points or lasted
// 0.4 seconds does not.
bool HandView::endTap(const engine::Touch* touch) {
    unschedule(TAP_CLOCK);
    const int index = tapIndex;
    // Cleared before the checks, so one touch can open a card once at most.
    tapIndex = -1;
    if (index < 0 || tapSeconds > TAP_SECONDS ||
        touch->getLocation().distance(touch->getStartLocation()) >= TAP_SLOP)
        return false;
    openCard(index);
    return true;
}

std::span<const CardObject> HandView::getCards() const {
    // Covers the cards dealt to the view, including those still in flight or face down. The model
    // must hold at least `dealt` cards when this is called.
    return std::span<const CardObject>(model->getCards()).first(static_cast<std::size_t>(dealt));
}

bool HandView::isCardOpen(int index) const {
    return index >= 0 && index < dealt && opened[static_cast<std::size_t>(index)];
}

void HandView::Hit(float delay, std::function<void()> onDone, bool keepClosed) {
    // With nothing left in the model to deal, the call ends without running onDone. The card
    // therefore has to be in the model before Hit is called.
    if (dealt >= model->getCardCount()) return;
    // Counted at once, not on landing, so another Hit during the flight takes the next card.
    const int index = dealt++;
    opened.resize(static_cast<std::size_t>(dealt), false);
    settled.resize(static_cast<std::size_t>(dealt), false);

    engine::Sprite* sprite = engine::Sprite::create(CARD_BACK);
    engine::Sprite* shadow = engine::Sprite::create(CARD_SHADOW);
    shadow->setOpacity(SHADOW_OPACITY);
    // The shadow stays hidden through the delay. It is added before the card so that it is drawn
    // beneath it.
    shadow->setVisible(false);
    cardRow->addChild(shadow);
    cardRow->addChild(sprite);
    cardSprites.pushBack(sprite);

    const engine::Size cardSize = sprite->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Cards enter from the middle of the window's top, starting half a card's height above it and
    // so out of sight.
    const Vec2 start = convertToNodeSpace(Vec2(win.width / 2, win.height + cardSize.height / 2));
    sprite->setPosition(start);
    shadow->setPosition(start + Vec2(20.f, -50.f));

    const float i = float(index);
    // With cards 100 wide the first three centres are (50, 0), (90, 1) and (130, 2).
    const Vec2 target(cardSize.width * (CARD_STEP * i + 0.5f), cardSize.width * CARD_RISE * i);
    // Measured to the hand's own origin, not to the card's target, so the card's place in the row
    // does not alter the time. From (600, 800) the distance is 1000 points, which takes half a
    // second times pace. The caller's delay is not scaled.
    const float flight =
        std::sqrt(start.x * start.x + start.y * start.y) / 500.f * FLIGHT_SECONDS_PER_500 * pace;

    shadow->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Show::create(),
        engine::MoveTo::create(flight, target),
        engine::RemoveSelf::create(),
    }));

    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(delay),
        engine::CallFunc::create(
            [] { AudioManager::getInstance()->PlaySoundEffect("music/Sounds/sendcard", false); }),
        engine::MoveTo::create(flight, target),
        engine::CallFunc::create([this, index, keepClosed, cardSize] {
            // Opening comes before landed, so that landed sees the card as open and leaves its
            // drawing order to the flip.
            if (!keepClosed) openCard(index);
            layoutRow(index, cardSize);
            landed(index);
        }),
    };
    if (onDone) {
        // Counted from the landing: 0.5 times pace is longer than the flip's 0.24, so an opened
        // card has finished turning when onDone runs.
        steps.push_back(engine::DelayTime::create(DONE_DELAY * pace));
        steps.push_back(engine::CallFunc::create(std::move(onDone)));
    }
    sprite->runAction(engine::Sequence::create(steps));
}

void HandView::layoutRow(int landedIndex, const engine::Size& cardSize) {
    const float i = float(landedIndex);
    // The extent from the first card to the one that landed: with cards 100 wide, the third
    // landing gives 180, and the row slides to x -90 to sit centred on the hand's origin.
    rowSize = engine::Size(cardSize.width * (CARD_STEP * i + 1.0f),
                           cardSize.height * (CARD_RISE * i + 1.0f));
    cardRow->runAction(engine::EaseSineInOut::create(
        engine::MoveTo::create(RECENTRE_SECONDS * pace, Vec2(-rowSize.width / 2, 0.f))));
    // The top of the first card's left edge.
    pointsPlate->setPosition(0.f, cardSize.height / 2);
}

void HandView::openCard(int index) {
    // Asking again for an open card does nothing, so a tap, a peel and the timeout can all call
    // this without agreeing on who comes first.
    if (index < 0 || index >= getCardCount() || isCardOpen(index)) return;
    engine::Sprite* sprite = cardSprites.at(static_cast<std::size_t>(index));
    if (!sprite) return;
    opened[static_cast<std::size_t>(index)] = true;
    std::function<void()> squeezedOpen;
    if (squeeze.index == index) {
        // Taken out first, because endSqueeze resets the whole squeeze record and would discard
        // the callback uncalled.
        squeezedOpen = std::move(squeeze.onOpened);
        endSqueeze();
    }
    const float half = FLIP_HALF_SECONDS * pace;

    // The reference keeps the face alive until the middle of the flip, when the callback puts it
    // on the sprite.
    engine::RefPtr<engine::SpriteFrame> face = engine::SpriteFrame::create(
        "ui/Cards/" + getCards()[static_cast<std::size_t>(index)].getCardCode() + ".png");
    // Raised over its neighbours while it turns; the last step of the flip puts it back to 0.
    sprite->setLocalZOrder(1);

    engine::Sprite* shadow = engine::Sprite::create(CARD_SHADOW);
    shadow->setOpacity(SHADOW_OPACITY);
    shadow->setPosition(sprite->getPosition());
    cardRow->addChild(shadow);

    sprite->runAction(engine::Sequence::create({
        engine::EaseSineIn::create(together({
            engine::ScaleTo::create(half, 0.01f, 1.0f),
            engine::SkewTo::create(half, 0.f, -25.f),
            engine::MoveBy::create(half, Vec2(0.f, FLIP_LIFT)),
        })),
        // Edge-on: the face replaces the back, and the lean changes side.
        engine::CallFunc::create(
            [sprite, shadow = engine::RefPtr<engine::Sprite>(shadow), face]() mutable {
                // Without a face the sprite keeps showing the back, but the flip still runs to its
                // end.
                if (face) sprite->setSpriteFrame(face.get());
                face = nullptr;
                sprite->setSkewY(25.f);
                shadow->setSkewY(12.f);
            }),
        engine::EaseSineOut::create(together({
            engine::ScaleTo::create(half, 1.0f, 1.0f),
            engine::SkewTo::create(half, 0.f, 0.f),
            engine::MoveBy::create(half, Vec2(0.f, -FLIP_LIFT)),
        })),
        engine::CallFunc::create([sprite] { sprite->setLocalZOrder(0); }),
    }));

    // The shadow moves against the card, which makes the card seem to rise off the felt.
    shadow->runAction(engine::Sequence::create({
        together({
            engine::ScaleTo::create(half, 0.01f, 1.0f),
            engine::SkewTo::create(half, 0.f, -12.f),
            engine::MoveBy::create(half, Vec2(10.f, -25.f)),
        }),
        together({
            engine::ScaleTo::create(half, 1.0f, 1.0f),
            engine::SkewTo::create(half, 0.f, 0.f),
            engine::MoveBy::create(half, Vec2(-10.f, 25.f)),
        }),
        engine::RemoveSelf::create(),
    }));

    setPoints(getPointsString());
    // Called last, when the old squeeze is cleared and the points are written, so the callback may
    // begin another squeeze without having it wiped out here.
    if (squeezedOpen) squeezedOpen();
}

void HandView::setPoints(std::string text) {
    pointsLabel->setString(text);
    const engine::Size label = pointsLabel->getContentSize();
    // The plate leaves 15 points round the text: a 40 by 20 label gives a 70 by 50 plate, with the
    // label centred at (32, 28) after the small shift.
    const engine::Size plate(label.width + 30.f, label.height + 30.f);
    pointsPlate->setPreferredSize(plate);
    pointsPlate->setContentSize(plate);
    pointsLabel->setPosition(plate.width / 2 - 3.f, plate.height / 2 + 3.f);
}

void HandView::showPoints(bool shown) {
    // Cancels a hiding left over from a delayed sweep, which would otherwise hide a plate shown
    // for the next hand.
    pointsPlate->stopActionByTag(HIDE_POINTS_TAG);
    pointsPlate->setVisible(shown);
}

void HandView::removeCards(float delay, bool animate) {
    // Ended while its card is still listed; its onOpened is dropped and not called.
    endSqueeze();
    // The hand counts as empty at once, even though the old sprites leave later by their own
    // actions, so a new card takes index 0 again.
    dealt = 0;
    opened.clear();
    settled.clear();
    engine::Director* director = engine::Director::getInstance();
    // A point 100 points beyond the upper left of the window, converted to the row's space because
    // the cards move within it.
    const Vec2 away = cardRow->convertToNodeSpace(
        Vec2(director->getVisibleOrigin().x - 100.f, director->getWinSize().height + 100.f));
    for (engine::Sprite* sprite : cardSprites) {
        if (!animate) {
            sprite->removeFromParent();
            continue;
        }
        sprite->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::MoveTo::create(SWEEP_SECONDS * pace, away),
            engine::RemoveSelf::create(),
        }));
    }
    // This empties the list alone. The sprites remain children of the row until their last action
    // removes them.
    cardSprites.clear();
    // The points stay readable until the cards start to leave.
    pointsPlate->stopActionByTag(HIDE_POINTS_TAG);
    if (!animate || delay <= 0.f) {
        pointsPlate->setVisible(false);
        return;
    }
    engine::Action* hide =
        engine::Sequence::create({engine::DelayTime::create(delay), engine::Hide::create()});
    hide->setTag(HIDE_POINTS_TAG);
    pointsPlate->runAction(hide);
}

void HandView::landed(int index) {
    // A card still in flight during a sweep can reach its landing step after the lists were
    // emptied, so the index is checked before they are read.
    if (index < 0 || index >= dealt) return;
    const std::size_t at = static_cast<std::size_t>(index);
    settled[at] = true;
    // A face-down card lies over the open ones that turned before it landed: it waits to be
    // squeezed or tapped in full view.
    if (!opened[at] && at < cardSprites.size() && cardSprites.at(at))
        cardSprites.at(at)->setLocalZOrder(1);
    // Starts a squeeze that was requested during the flight. The peel check keeps one already set
    // up from being started twice.
    if (squeeze.index == index && !squeeze.peel) startSqueeze();
}

void HandView::squeezeCard(int index, std::function<void()> onReady,
                           std::function<void()> onOpened) {
    // A card that is not dealt or is already open is refused, and neither callback is called.
    if (index < 0 || index >= dealt || isCardOpen(index)) return;
    // There is one squeeze at a time: a new one replaces the former, whose onOpened is then never
    // called.
    endSqueeze();
    squeeze.index = index;
    squeeze.onReady = std::move(onReady);
    squeeze.onOpened = std::move(onOpened);
    // A card still in flight only has its request recorded here; landed starts it.
    if (settled[static_cast<std::size_t>(index)]) startSqueeze();
}

void HandView::startSqueeze() {
    engine::Sprite* sprite = cardSprites.at(static_cast<std::size_t>(squeeze.index));
    if (!sprite) return;
    const std::string face =
        "ui/Cards/" + getCards()[static_cast<std::size_t>(squeeze.index)].getCardCode() + ".png";
    squeeze.peel = CardPeel::create(face, sprite->getContentSize());
    if (!squeeze.peel) return;
    squeeze.peel->setName("peel");
    sprite->addChild(squeeze.peel, 1);
    // Cards that turned after this one landed were raised over it by their flips.
    sprite->setLocalZOrder(1);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!grabPeel(touch->getLocation())) return false;
        // The same touch may prove to be a tap, so the tap clock runs alongside the peel until the
        // finger lifts.
        startTap(squeeze.index);
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        followPeel(touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        followPeel(touch->getLocation());
        // The last move may already have opened the card, which removes the peel and leaves
        // nothing to tap. If the touch was no tap, the peel is released to fall back.
        if (squeeze.peel && endTap(touch)) return;
        releasePeel();
    };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { releasePeel(); };
    // On the card's own sprite: it goes with the card, and hears before what lies beneath.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, sprite);
    // Kept so that endSqueeze can remove the listener while the sprite itself stays on the table.
    squeeze.listener = listener;
    waitForTouch();
    if (squeeze.onReady) {
        // Moved out before the call, so it runs once and may itself end or replace the squeeze.
        auto ready = std::move(squeeze.onReady);
        squeeze.onReady = nullptr;
        ready();
    }
}

// Stops the timers, removes the listener and the peel and resets the record, without calling
// either callback. It also works when no squeeze is under way, as each part is tested first.
void HandView::endSqueeze() {
    unschedule(SQUEEZE_TIMER);
    unschedule(TAP_CLOCK);
    unschedule(PEEL_FALL);
    if (squeeze.listener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            squeeze.listener);
    if (squeeze.peel) squeeze.peel->removeFromParent();
    squeeze = Squeeze{};
}

void HandView::waitForTouch() {
    // Copied, because the squeeze record may be reset before the timer fires. The timeout opens
    // the card unaided, so a round does not wait for ever on a player who leaves it alone.
    const int index = squeeze.index;
    scheduleOnce([this, index](float) { openCard(index); }, SQUEEZE_TIMEOUT, SQUEEZE_TIMER);
}

bool HandView::grabPeel(const Vec2& world) {
    // A peel already held refuses a second finger, which would otherwise move the fold away from
    // the first.
    if (!squeeze.peel || squeeze.held) return false;
    engine::Sprite* sprite = cardSprites.at(static_cast<std::size_t>(squeeze.index));
    const Vec2 p = sprite->convertToNodeSpace(world);
    const engine::Size size = sprite->getContentSize();
    if (p.x < -PEEL_GRAB_OUTSIDE || p.y < -PEEL_GRAB_OUTSIDE ||
        p.x > size.width + PEEL_GRAB_OUTSIDE || p.y > size.height + PEEL_GRAB_OUTSIDE)
        return false;
    // A press at a corner lifts the corner along the drag.
    for (const CardPeel::Corner corner :
         {CardPeel::Corner::BottomLeft, CardPeel::Corner::BottomRight, CardPeel::Corner::TopLeft,
          CardPeel::Corner::TopRight}) {
        const Vec2 from = squeeze.peel->cornerPoint(corner);
        // Corners are tried before edges, since a press there is near two edges as well. A press
        // at (10, 12) is within 36 both ways and lifts the lower left corner by about 15.6 points.
        if (std::abs(p.x - from.x) > PEEL_CORNER || std::abs(p.y - from.y) > PEEL_CORNER) continue;
        unschedule(SQUEEZE_TIMER);
        // A peel still falling from an earlier release must stop here, or it would pull against
        // the finger.
        unschedule(PEEL_FALL);
        squeeze.held = true;
        squeeze.peel->setCornerPeel(corner, p - from, (p - from).length());
        return true;
    }
    // The nearest edge is the one lifted; a press in the middle of the card lifts nothing.
    struct Reach {
        CardPeel::Edge edge;
        float distance;
    };
    const Reach reaches[] = {{CardPeel::Edge::Bottom, p.y},
                             {CardPeel::Edge::Top, size.height - p.y},
                             {CardPeel::Edge::Left, p.x},
                             {CardPeel::Edge::Right, size.width - p.x}};
    const Reach* nearest = &reaches[0];
    // On equal distances the earlier entry wins, in the order bottom, top, left, right.
    for (const Reach& reach : reaches)
        if (reach.distance < nearest->distance) nearest = &reach;
    // On a 100 by 150 card a press at (50, 12) lifts the bottom edge by 12 points, while (50, 75)
    // is 50 from the nearest edge and is refused. The row's own listener can then take that touch
    // as a tap.
    if (nearest->distance > PEEL_GRAB) return false;
    unschedule(SQUEEZE_TIMER);
    unschedule(PEEL_FALL);
    squeeze.held = true;
    // A press just outside the card has a negative distance, which lifts nothing yet.
    squeeze.peel->setPeel(nearest->edge, std::max(0.f, nearest->distance));
    return true;
}

void HandView::followPeel(const Vec2& world) {
    if (!squeeze.peel || !squeeze.held) return;
    engine::Sprite* sprite = cardSprites.at(static_cast<std::size_t>(squeeze.index));
    const Vec2 p = sprite->convertToNodeSpace(world);
    const engine::Size size = sprite->getContentSize();
    if (squeeze.peel->isCornerPeel()) {
        const Vec2 from = squeeze.peel->cornerPoint(squeeze.peel->getCorner());
        // The direction is worked out anew from the finger's place on each move, so the fold
        // swings with the drag and the peel closes again as the finger returns to the corner.
        squeeze.peel->setCornerPeel(squeeze.peel->getCorner(), p - from, (p - from).length());
        // openCard ends the squeeze and removes the peel, so nothing may use the peel after this
        // call.
        if (squeeze.peel->getFraction() > PEEL_TURNS_AT) openCard(squeeze.index);
        return;
    }
    float depth = 0.f;
    switch (squeeze.peel->getEdge()) {
        case CardPeel::Edge::Bottom:
            depth = p.y;
            break;
        case CardPeel::Edge::Top:
            depth = size.height - p.y;
            break;
        case CardPeel::Edge::Left:
            depth = p.x;
            break;
        case CardPeel::Edge::Right:
            depth = size.width - p.x;
            break;
    }
    squeeze.peel->setPeel(squeeze.peel->getEdge(), depth);
    // The card turns only beyond half: at a height of 150, a depth of 75 leaves it closed and 80
    // opens it.
    if (squeeze.peel->getFraction() > PEEL_TURNS_AT) openCard(squeeze.index);
}

void HandView::releasePeel() {
    if (!squeeze.peel || !squeeze.held) return;
    // Lets a new touch grab the peel while it is still falling.
    squeeze.held = false;
    // Short of half the card falls back closed, and the wait for a touch starts again.
    schedule(
        [this](float dt) {
            // Read again at each step, because the squeeze may have ended since the last one.
            CardPeel* peel = squeeze.peel;
            if (!peel) return;
            // 600 points per second closes a 60 point lift in a tenth of a second. A value below
            // zero is clamped by the peel, so the depth reaches exactly 0 and the timer stops.
            const float lower = peel->getDepth() - PEEL_FALL_SPEED * dt;
            if (peel->isCornerPeel())
                peel->setCornerPeel(peel->getCorner(), peel->getDirection(), lower);
            else
                peel->setPeel(peel->getEdge(), lower);
            if (peel->getDepth() <= 0.f) unschedule(PEEL_FALL);
        },
        PEEL_FALL);
    waitForTouch();
}

std::string HandView::getPointsString() {
    // openCard writes this text on the plate after each turn, so a hand with points overrides it,
    // as BaccaratHand does.
    return "";
}

bool HandView::isDealer() {
    return false;
}
