/*
 * Carries a dialog from construction to removal. A subclass's init() calls initWithBackground()
 * before it adds buttons or lists, since these hang on the background. Showing adds the overlay to
 * a host, and entering the scene registers its key and wheel listeners. Released buttons, Back and
 * taps outside lead to a hide, which ends in hideWith(): the closing animation, the callback, then
 * the removal. The closing flag and the guard pointer keep Back and an outside tap from starting
 * that twice.
 */
#include "Views/UI/Overlay.h"

#include "Host/GameContext.h"
#include "Views/UI/ButtonFeedback.h"
#include "Views/UI/ScreenFit.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

engine::Scene* Overlay::findScene(engine::Node* node) {
    // Starts at the node itself, so a scene passed in is returned at once; a null node skips the
    // loop and gives null.
    for (engine::Node* at = node; at; at = at->getParent()) {
        if (auto* scene = dynamic_cast<engine::Scene*>(at)) return scene;
    }
    return nullptr;
}

bool Overlay::initWithBackground(const std::string& picture, bool cascadeBackground) {
    if (!Node::init()) return false;
    // hide() fades only the overlay's own opacity; cascading carries it to the background, whose
    // own flag below decides whether its children fade too.
    setCascadeOpacityEnabled(true);
    background = engine::Sprite::create(picture);
    if (!background) return false;
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    background->setPosition(0.f, 0.f);
    background->setCascadeOpacityEnabled(cascadeBackground);
    addChild(background);
    setContentSize(background->getContentSize());
    // With the anchor in the middle, the position set in showOn() is the dialog's centre: in a
    // host of 1000 by 600 it stands at (500, 300).
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

engine::ScrollView* Overlay::addScrollList(const std::string& listName, engine::Vec2 at,
                                           engine::Size size) {
    engine::ScrollView* list = engine::ScrollView::create();
    list->setName(listName);
    list->setAnchorPoint(engine::Vec2(0.f, 0.f));
    list->setPosition(at);
    list->setContentSize(size);
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setScrollBarEnabled(false);
    list->setInertiaScrollEnabled(true);
    list->setBounceEnabled(true);
    background->addChild(list);
    return list;
}

engine::Button* Overlay::makeButton(const std::string& normal, const std::string& pressed,
                                    const std::string& buttonName) {
    engine::Button* button = engine::Button::create(normal, pressed, "");
    button->setName(buttonName);
    button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onButtonPressed(sender, type);
    });
    return button;
}

void Overlay::onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
    // A null result means there is no released button to act on, so the subclass hears nothing of
    // the event.
    if (engine::Button* released = ButtonFeedback::handle(context->audio(), sender, type))
        ProcessButtonAction(released);
}

void Overlay::addTouchGuard(bool closesOnOutsideTap) {
    // Kept because onBack() reads it as well: a dialog that a tap outside may close can also be
    // closed by Back when it has no button of the expected name.
    outsideTapCloses = closesOnOutsideTap;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch at its start is what makes the listener swallow it and receive its end.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    if (closesOnOutsideTap) {
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            engine::Node* holder = getParent();
            if (!holder || !guard) return;
            // The bounding box is measured in the parent's space, so the touch has to be converted
            // to that space before the two are compared. Only the end point counts: a touch that
            // starts outside and ends inside leaves the dialog open.
            const engine::Vec2 end = holder->convertToNodeSpace(touch->getLocation());
            if (getBoundingBox().containsPoint(end)) return;
            // Gone before hide() so the fading dialog cannot be closed a second time.
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(guard);
            guard = nullptr;
            hide();
        };
    }
    guard = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

bool Overlay::showInScene(engine::Node* node, int z) {
    engine::Scene* scene = findScene(node);
    if (!scene) return false;
    showOn(scene, z);
    return true;
}

void Overlay::showOn(engine::Node* host, int z) {
    if (!host) return;
    const engine::Size& size = host->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    host->addChild(this, z);
    // Inside the screen whatever its shape, and on a phone as big as a thumb needs.
    ScreenFit::fitDialog(this);
}

void Overlay::hide() {
    hideWith(engine::FadeOut::create(0.2f));
}

void Overlay::onEnter() {
    Node::onEnter();
    // Once: cleanup takes the listeners away together with the overlay.
    if (keys) return;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    keys = engine::EventListenerKeyboard::create();
    // Every key stops here: nothing under a dialog plays while it is up (full screen is
    // the shell's own key and never reaches the dispatcher).
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) onBack();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [](engine::EventMouse*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(wheel, this);
}

// A Back during the closing animation is dropped, otherwise a second removal sequence would start.
void Overlay::onBack() {
    if (closing) return;
    engine::Button* close = nullptr;
    // Depth first, and the first match wins. The check of close inside the loop stops the outer
    // levels from searching on once a deeper call has found the button.
    std::function<void(engine::Node*)> search = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (close) return;
            auto* button = dynamic_cast<engine::Button*>(child);
            if (button && button->getName() == backButtonName) {
                close = button;
                return;
            }
            search(child);
        }
    };
    search(this);
    if (close) {
        // As a tap: a disabled close button does nothing.
        close->click();
    } else if (outsideTapCloses) {
        // The guard goes first, as with a tap outside, so that a tap during the fade cannot call
        // hide() again.
        if (guard) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(guard);
            guard = nullptr;
        }
        hide();
    }
}

// Sets closing before anything runs, so onBack() ignores keys from here on. For the default hide()
// the sequence is a fade of 0.2 s, the callback, the removal; with a null first step the callback
// comes straight away.
void Overlay::hideWith(engine::FiniteTimeAction* before) {
    closing = true;
    std::vector<engine::FiniteTimeAction*> steps;
    if (before) steps.push_back(before);
    // onClose is read when this step runs, not when the sequence is built, and the overlay is
    // still in the scene at that point because the removal comes after it.
    steps.push_back(engine::CallFunc::create([this] {
        if (onClose) onClose();
    }));
    steps.push_back(engine::RemoveSelf::create());
    runAction(engine::Sequence::create(steps));
}
