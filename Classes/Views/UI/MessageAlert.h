// A small dialog with a message and a close button, shown centred on the scene.
#pragma once

#include <string>

#include "Views/UI/Overlay.h"
#include "Views/UI/UIConstants.h"

class MessageAlert : public Overlay {
  public:
    using Overlay::Overlay;
    static MessageAlert* create(const std::string& text, GameContext& game);
    bool init(const std::string& text);

    // Centred on the scene that holds `node`, z 100; nothing when there is no scene.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;
};
