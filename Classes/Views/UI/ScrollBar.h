// A passive scroll indicator: a track beside a scroll view with a knob that follows the
// view's position every frame. Hidden while the content fits.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class ScrollBar : public engine::Node {
  public:
    // The view is not retained: it must outlive the bar (siblings in one dialog do).
    static ScrollBar* create(engine::ScrollView* view, const std::string& trackPicture,
                             const std::string& knobPicture);
    bool init(engine::ScrollView* view, const std::string& trackPicture,
              const std::string& knobPicture);
    ~ScrollBar() override;

    void update(float dt) override;

    engine::Sprite* getKnob() const { return knob; }

  private:
    engine::ScrollView* scrollView = nullptr;
    engine::Sprite* knob = nullptr;  // owned by the track
    engine::Node* track = nullptr;   // owned as a child
};
