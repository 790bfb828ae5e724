/*
 * Shows one text on the alert box with a close button; the base class handles the button's
 * touches, the tap outside and the fade that removes it.
 */
#include "Views/UI/MessageAlert.h"

#include "Views/UI/AlertParts.h"

MessageAlert* MessageAlert::create(const std::string& text, GameContext& game) {
    return Overlay::make<MessageAlert>(game, text);
}

bool MessageAlert::init(const std::string& text) {
    if (!initWithBackground("ui/MainMenu/alert_box.png")) return false;
    AlertParts::addCloseAndText(
        this, makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close"),
        text);
    addTouchGuard(true);
    return true;
}

void MessageAlert::show(engine::Node* node) {
    showInScene(node, 100);
}

void MessageAlert::ProcessButtonAction(engine::Button* button) {
    if (button->getName() == "close") hide();
}
