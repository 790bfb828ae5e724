// What a listener callback receives besides its payload: the kind of event and the node
// whose listener is being called.
#pragma once

namespace engine {

class Node;

class Event {
  public:
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        TextEntered,
        MouseScrolled
    };

    explicit Event(Type value) : type(value) {}
    virtual ~Event() = default;
    Type getType() const { return type; }
    // The node the current listener is attached to (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget; }
    void setCurrentTarget(Node* node) { currentTarget = node; }
    // Listeners after the current one do not hear this event.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }

  private:
    Type type;
    Node* currentTarget = nullptr;
    bool stopped = false;
};

}  // namespace engine
