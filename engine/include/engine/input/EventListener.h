// Base of the listeners the event dispatcher holds.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
  public:
    // Which entry point of the dispatcher the listener hears.
    enum class Kind { Touch, Keyboard, Mouse };
    Kind getKind() const { return kind; }

    // A disabled listener hears nothing but stays registered.
    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }
    // True from registration until removal.
    bool isRegistered() const { return registered; }
    // The node whose place in the scene decides the order (null for fixed priority).
    Node* getAssociatedNode() const { return node; }
    int getFixedPriority() const { return fixedPriority; }

  protected:
    explicit EventListener(Kind heard) : kind(heard) {}

  private:
    friend class EventDispatcher;
    Kind kind;
    bool enabled = true;
    bool registered = false;
    Node* node = nullptr;
    int fixedPriority = 0;
    unsigned long order = 0;
};

}  // namespace engine
