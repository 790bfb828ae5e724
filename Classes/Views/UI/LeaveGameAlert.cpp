/*
 * Asks whether to leave the game and acts on one of two named buttons. Stay fades the alert out,
 * while Leave asks the application to quit and closes the alert only if that is refused. Presses
 * arrive through the base class, which calls ProcessButtonAction() with the released button.
 */
#include "Views/UI/LeaveGameAlert.h"

#include "Views/UI/UIConstants.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

LeaveGameAlert* LeaveGameAlert::create(GameContext& game) {
    return Overlay::make<LeaveGameAlert>(game);
}

bool LeaveGameAlert::init() {
    if (!initWithBackground("ui/MainMenu/alert_box.png")) return false;
    const engine::Size size = background->getContentSize();

    engine::Label* message =
        engine::Label::createWithTTF(MCONSTANTS_TEXT_LEAVE_GAME, "fonts/Berlin.ttf", 48);
    message->setName("message");
    message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    message->setPosition(size.width / 2, size.height * 0.62f);
    message->setColor(engine::Color3B(255, 255, 255));
    background->addChild(message);

    engine::Button* leave =
        makeButton("ui/MainMenu/btnLeave.png", "ui/MainMenu/btnLeave.png", "leave");
    leave->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    leave->setPosition(size.width * 0.3f, size.height * 0.27f);
    background->addChild(leave);
    engine::Button* stay = makeButton("ui/MainMenu/btnStay.png", "ui/MainMenu/btnStay.png", "stay");
    stay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    stay->setPosition(size.width * 0.7f, size.height * 0.27f);
    background->addChild(stay);

    // Back looks for a button by this name, and none here has the default "close". Back therefore
    // clicks Stay and never Leave.
    backButtonName = "stay";
    addTouchGuard(true);
    return true;
}

void LeaveGameAlert::show(engine::Node* node) {
    showInScene(node, 100);
}

void LeaveGameAlert::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "stay") {
        stay();
    } else if (buttonName == "leave") {
        leave();
    }
}

void LeaveGameAlert::stay() {
    hide();
}

void LeaveGameAlert::leave() {
    // Once: the program ends before the next frame, and the alert stays up until then.
    for (const char* each : {"leave", "stay"})
        if (auto* other = dynamic_cast<engine::Button*>(background->getChildByName(each)))
            other->setEnabled(false);
    engine::Application* app = engine::Application::getInstance();
    // With no application, or when quit() returns false, the program goes on, so the alert must
    // not stay up with both its buttons disabled.
    if (!app || !app->quit()) hide();
}
