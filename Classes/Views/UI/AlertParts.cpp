#include "Views/UI/AlertParts.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace AlertParts {

void addCloseAndText(Overlay* alert, engine::Button* close, const std::string& text) {
    engine::Sprite* back = alert->getBackground();
    const engine::Size size = back->getContentSize();

    close->setAnchorPoint(engine::Vec2(0.75f, 0.75f));
    close->setPosition(size.width, size.height);
    back->addChild(close);

    // The box wraps long messages inside the dialog; '\n' starts a new line.
    engine::Label* message = engine::Label::createWithTTF(
        text, "fonts/Berlin.ttf", 48, engine::Size(size.width * 0.8f, size.height * 0.8f),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    message->setName("message");
    // A long translation is made smaller rather than let out of the box.
    message->setOverflow(engine::Label::Overflow::Shrink);
    message->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    message->setPosition(size.width / 2, size.height / 2);
    message->setColor(engine::Color3B(255, 255, 255));
    back->addChild(message);
}

}  // namespace AlertParts
