// A text laid over a picture in place of words once painted into it: one line (or the lines
// its '\n' asks for) centred in a box, shrunk to fit the box's width rather than run past it
// (and its height, given at least 1.75 times the size), in the display face with a soft dark
// shadow standing in for the painted outline. Never under the screen's smallest text: a
// caption grown to it may wrap to a second line instead of shrinking.
//
//   Caption::add(button, Text::get("shop.buy_now"), {125, 37}, {200, 40}, 28);
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace Caption {

struct Style {
    engine::Color4B colour{255, 255, 255, 255};
    engine::Color4B shadow{0, 0, 0, 170};
    std::string font = "fonts/Berlin.ttf";
};

// Named "caption" unless a name is given; z 1 over the picture.
engine::Label* add(engine::Node* onto, const std::string& text, engine::Vec2 centre,
                   engine::Size box, float size, const Style& style = {},
                   const std::string& name = "caption");

}  // namespace Caption
