// A key going down, named by what it means to the game rather than by a platform's code:
// the desktop's Escape and Android's back key are both Back. The platform maps its own key
// codes onto these and drops the keys the game has no use for.
#pragma once

#include "engine/input/Event.h"

namespace engine {

// clang-format off
enum class KeyCode {
    Back, Enter, Space, Backspace, Tab, Delete,
    Up, Down, Left, Right, PageUp, PageDown, Home, End,
    // Letters and digits run in order, so A + n is the n-th letter.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

class EventKeyboard : public Event {
  public:
    explicit EventKeyboard(KeyCode code) : Event(Type::KeyPressed), key(code) {}
    KeyCode getKeyCode() const { return key; }

  private:
    KeyCode key;
};

}  // namespace engine
