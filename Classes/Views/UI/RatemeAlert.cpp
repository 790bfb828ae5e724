/*
 * Shows a prompt with a message, a close button and a rate button. init places the buttons and
 * title first, then fits the message into the room left between them. Both buttons close the
 * prompt; "rateme" goes on to the app manager.
 */
#include "Views/UI/RatemeAlert.h"

#include <algorithm>

#include "engine/text/Label.h"

#include "Host/AppManager.h"
#include "Host/GameContext.h"
#include "Logic/Support/Text.h"
#include "Views/UI/AlertParts.h"
#include "Views/UI/Caption.h"
#include "engine/render/Sprite.h"

RatemeAlert* RatemeAlert::create(const std::string& text, GameContext& game) {
    return Overlay::make<RatemeAlert>(game, text);
}

bool RatemeAlert::init(const std::string& text) {
    if (!initWithBackground("ui/MainMenu/popup_back.png")) return false;
    AlertParts::addCloseAndText(
        this, makeButton("ui/MainMenu/close_button.png", "ui/MainMenu/close_button.png", "close"),
        text);
    const engine::Size size = background->getContentSize();
    engine::Button* rate =
        makeButton("ui/MainMenu/btnRateme.png", "ui/MainMenu/btnRateme.png", "rateme");
    rate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    rate->setPosition(size.width / 2, size.height * 0.2f);
    Caption::add(rate, Text::get("alert.rate_now"), {140, 39}, {240, 40}, 29);
    Caption::Style ribbon;
    ribbon.colour = engine::Color4B(247, 227, 138, 255);
    // The title label is kept because its lower edge limits the message below.
    engine::Label* title =
        Caption::add(background, Text::get("common.rate_us"), {size.width / 2, size.height - 32},
                     {270, 46}, 34, ribbon, "title");
    background->addChild(rate);
    // The message fills the box between the button and the title's ribbon, reaching under
    // neither.
    if (auto* message = dynamic_cast<engine::Label*>(background->getChildByName("message"))) {
        // On a box 400 high with a button 60 high, the button's top is at 110, so the message
        // starts at 118. If the title's lower edge is at 345, the message ends at 341: it is 223
        // high and centred at 229.5.
        const float bottom = rate->getBoundingBox().getMaxY() + 8.f;
        const float top = std::min(size.height * 0.9f, title->getBoundingBox().getMinY() - 4.f);
        message->setDimensions(size.width * 0.8f, top - bottom);
        message->setPosition(size.width / 2, (top + bottom) / 2);
    }
    addTouchGuard(true);
    return true;
}

void RatemeAlert::show(engine::Node* host) {
    showOn(host, 100);
}

void RatemeAlert::ProcessButtonAction(engine::Button* button) {
    const std::string& buttonName = button->getName();
    if (buttonName == "close") {
        hide();
    } else if (buttonName == "rateme") {
        rate();
    }
}

// The prompt is already closing when the rating call is made.
void RatemeAlert::rate() {
    hide();
    context->appManager().rateMe();
}
