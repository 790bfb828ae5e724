// The rate-the-app prompt: a message, a rate button that opens the store's rating page,
// and a close button. Shown inside the node it is given.
#pragma once

#include <string>

#include "Views/UI/Overlay.h"
#include "Views/UI/UIConstants.h"

class RatemeAlert : public Overlay {
  public:
    using Overlay::Overlay;
    static RatemeAlert* create(const std::string& text, GameContext& game);
    bool init(const std::string& text);

    // Centred on `parent`, z 100.
    void show(engine::Node* parent);
    void ProcessButtonAction(engine::Button* button) override;

  private:
    // Closes the prompt and opens the store's rating page.
    void rate();
};
