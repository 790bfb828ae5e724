// Easing curves as pure functions of progress t in [0, 1]; each maps 0 to 0 and 1 to 1.
#pragma once

namespace engine::easing {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

}  // namespace engine::easing
