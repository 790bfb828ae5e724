// Hears keys going down. Keys travel the same order as touches (see EventDispatcher), so a
// dialog drawn on top hears a key before the scene under it; returning true means the key
// was handled and no later listener hears it.
//
//   auto* keys = EventListenerKeyboard::create();
//   keys->onKeyPressed = [this](KeyCode key, Event*) { return key == KeyCode::Back && close(); };
//   dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<bool(KeyCode, Event*)> onKeyPressed;
    // Text typed while text input is on (Application::setTextInput): UTF-8, one or more
    // characters, in the same order as keys.
    std::function<bool(const std::string&, Event*)> onTextEntered;

  protected:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace engine
