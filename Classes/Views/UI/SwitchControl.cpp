/*
 * Builds a two-picture switch with a knob and turns a finished touch into a state change. init
 * creates the sprites, puts the switch in its starting state and attaches the touch listener. A
 * touch ends in switchState, which changes things through setState and then calls the callback.
 * setState called from outside moves the same parts but stays silent. The setters use the sprites
 * without checking them, so init must have succeeded first.
 */
#include "Views/UI/SwitchControl.h"

#include "Views/UI/Caption.h"
#include "engine/core/Make.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

SwitchControl* SwitchControl::create(const std::string& backPicture, const std::string& knobPicture,
                                     Callback callback, const std::string& name) {
    return engine::make<SwitchControl>(backPicture, knobPicture, std::move(callback), name);
}

SwitchControl::~SwitchControl() = default;

bool SwitchControl::init(const std::string& backPicture, const std::string& knobPicture,
                         Callback onChange, const std::string& controlName) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    switchName = controlName;
    setName(controlName);
    callback = std::move(onChange);

    // The back shows one state at a time: the ON picture, or beside it the OFF one named
    // "<back>_off.png".
    onBack = engine::Sprite::create(backPicture);
    if (!onBack) return false;
    std::string offPicture = backPicture;
    const std::size_t dot = offPicture.rfind(".png");
    // "_off" goes before the last ".png": "ui/sound.png" gives "ui/sound_off.png". A name without
    // ".png" gets it at the end.
    offPicture.insert(dot == std::string::npos ? offPicture.size() : dot, "_off");
    offBack = engine::Sprite::create(offPicture);
    if (!offBack) return false;
    for (engine::Sprite* back : {onBack, offBack}) {
        back->setAnchorPoint(engine::Vec2(0.f, 0.f));
        back->setCascadeOpacityEnabled(true);
        addChild(back);
    }
    offBack->setName("off");
    onBack->setName("on");
    // The ON picture alone sets the switch's size, which the hit test, the captions and the knob's
    // travel all rely on.
    setContentSize(onBack->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    knob = engine::Sprite::create(knobPicture);
    if (!knob) return false;
    knob->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(knob, 1);
    // Has to follow the creation of both backs and the knob, since setState uses all three. The
    // callback doesn't hear of this first state.
    setState(true, false);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        engine::Node* holder = getParent();
        if (!holder) return false;
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the switch's own.
        return getBoundingBox().containsPoint(holder->convertToNodeSpace(touch->getLocation()));
    };
    // Wherever the finger lifts, even after a long drag: one touch, one flip.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { switchState(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, knob);
    return true;
}

void SwitchControl::setCaptions(const std::string& on, const std::string& off) {
    // The knob's parent is the switch itself, so the words stay visible when setState hides one of
    // the backs.
    engine::Node* back = knob->getParent();
    knob->setLocalZOrder(2);
    const float middle = getContentSize().height / 2 + 1;
    // Flat, as the painted words were: a shadow would peek out beside the knob.
    Caption::Style flat;
    flat.shadow = engine::Color4B(0, 0, 0, 0);
    Caption::add(back, on, {32, middle}, {44, 30}, 20, flat, "on");
    Caption::Style dim = flat;
    dim.colour = engine::Color4B(200, 200, 200, 255);
    Caption::add(back, off, {92, middle}, {52, 30}, 18, dim, "off");
}

void SwitchControl::setState(bool value, bool animated) {
    state = value;
    onBack->setVisible(state);
    offBack->setVisible(!state);
    const engine::Size size = getContentSize();
    const engine::Size knobSize = knob->getContentSize();
    // The knob's centre stops half a knob from the edge. With a back 120 wide and a knob 50 wide,
    // x is 95 when on and 25 when off.
    const engine::Vec2 target = state
                                    ? engine::Vec2(size.width - knobSize.width / 2, size.height / 2)
                                    : engine::Vec2(knobSize.width / 2, knobSize.height / 2);
    if (!animated) {
        knob->setPosition(target);
        return;
    }
    // A flip during a slide drops the old move, so two moves never pull at the knob; the new one
    // starts from where it stands.
    knob->stopAllActions();
    knob->runAction(engine::EaseSineInOut::create(engine::MoveTo::create(0.15f, target)));
}

void SwitchControl::switchState() {
    setState(!state, true);
    // Called last, so getState() inside the callback agrees with the value passed. An empty
    // callback is skipped.
    if (callback) callback(state, switchName);
}
