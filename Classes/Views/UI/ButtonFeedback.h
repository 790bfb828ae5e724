// The press feedback every bar and dialog gives its buttons: a tap sound and a grey tint
// while the finger is down, white again when it lifts or slides off.
#pragma once

#include "engine/ui/Button.h"

class AudioManager;

namespace ButtonFeedback {

// Plays the tap sound and tints on BEGAN, tints white on ENDED and CANCELED. Returns the
// button when the touch ended over it, so the caller runs its action; null otherwise.
engine::Button* handle(AudioManager& audio, engine::Ref* sender,
                       engine::Widget::TouchEventType type);

}  // namespace ButtonFeedback
