#include "engine/actions/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine::easing {
namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;
float clamp01(float t) {
    return std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
}
}  // namespace

float linear(float t) {
    return clamp01(t);
}

// The ends are returned exactly so an eased action lands on its stated end value.
float sineIn(float t) {
    t = clamp01(t);
    if (t >= 1.f) return 1.f;
    return 1.f - std::cos(t * kHalfPi);
}

float sineOut(float t) {
    t = clamp01(t);
    if (t >= 1.f) return 1.f;
    return std::sin(t * kHalfPi);
}

float sineInOut(float t) {
    t = clamp01(t);
    if (t >= 1.f) return 1.f;
    return 0.5f * (1.f - std::cos(t * kPi));
}

}  // namespace engine::easing
