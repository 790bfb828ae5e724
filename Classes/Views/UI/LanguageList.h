// The language chooser the settings' Language row opens: "the device's language" and the
// seven languages, each written in itself (in its own face, whatever language is in use),
// the current choice lit. A pick reports the tag ("" for the device's) and closes the list.
#pragma once

#include <functional>
#include <string>

#include "Views/UI/Overlay.h"

class LanguageList : public Overlay {
  public:
    using Picked = std::function<void(const std::string& language)>;
    using Overlay::Overlay;

    // `current` is the stored choice ("" for the device's language).
    static LanguageList* create(const std::string& current, Picked picked, GameContext& game);
    bool init(const std::string& current, Picked picked);

    // Centred on the scene that holds `node`, z 110 (over the settings).
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    // Each choice's button is named "language:" followed by its tag.
    static std::string buttonName(const std::string& language) { return "language:" + language; }

  private:
    Picked picked;
};
