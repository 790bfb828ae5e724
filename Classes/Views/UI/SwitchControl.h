// An on/off switch with a sliding knob. A touch that begins on the switch flips it once
// when it ends, wherever that is; the callback then hears the new state and the name.
// Its back is two pictures, one per state: "<back>.png" and "<back>_off.png".
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class SwitchControl : public engine::Node {
  public:
    using Callback = std::function<void(bool state, const std::string& name)>;

    // A new switch is on.
    static SwitchControl* create(const std::string& backPicture, const std::string& knobPicture,
                                 Callback callback, const std::string& name);
    bool init(const std::string& backPicture, const std::string& knobPicture, Callback callback,
              const std::string& name);
    ~SwitchControl() override;

    // The words on the two halves of the back, under the knob ("on" the side the knob
    // leaves bare when on).
    void setCaptions(const std::string& on, const std::string& off);

    // Animated: the knob slides there in 0.15 s; otherwise it jumps.
    void setState(bool state, bool animated);
    bool getState() const { return state; }
    // Flips the state (animated) and then reports it.
    void switchState();

    engine::Sprite* getKnob() const { return knob; }

  private:
    engine::Sprite* knob = nullptr;     // owned by the switch, like the two backs
    engine::Sprite* onBack = nullptr;   // shown while on
    engine::Sprite* offBack = nullptr;  // shown while off
    bool state = true;
    std::string switchName;
    Callback callback;
};
