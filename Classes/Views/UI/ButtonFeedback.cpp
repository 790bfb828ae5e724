/*
 * Turns raw touch events into a press look and a click: the touched button comes back only on
 * ENDED, so callers run an action just when the result is non-null.
 */
#include "Views/UI/ButtonFeedback.h"

#include "Host/AudioManager.h"

namespace ButtonFeedback {

namespace {
// Tints multiply the picture, so 178 of 255 shows it at about 70 percent brightness.
const engine::Color3B PRESSED_TINT(178, 178, 178);
const engine::Color3B RELEASED_TINT(255, 255, 255);
}  // namespace

engine::Button* handle(AudioManager& audio, engine::Ref* sender,
                       engine::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    // A sender that is not a button gets neither sound nor tint.
    if (!button) return nullptr;
    switch (type) {
        case engine::Widget::TouchEventType::BEGAN:
            audio.PlaySoundEffect("music/SlotsSound/TapBt", false);
            button->setColor(PRESSED_TINT);
            return nullptr;
        case engine::Widget::TouchEventType::ENDED:
            button->setColor(RELEASED_TINT);
            return button;
        case engine::Widget::TouchEventType::CANCELED:
            button->setColor(RELEASED_TINT);
            return nullptr;
        case engine::Widget::TouchEventType::MOVED:
            return nullptr;
    }
    return nullptr;
}

}  // namespace ButtonFeedback
