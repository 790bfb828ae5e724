/*
 * Sets the device DPI from a finite positive override or else from SDL's diagonal reading, and
 * leaves it untouched when neither gives a usable number.
 */
#include "engine/services/ScreenDpi.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/Device.h"

namespace engine {

// Returns 0 for unknown, which applyScreenDpi takes as no reading.
float queryScreenDpi(int displayIndex) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0.f;
    float diagonal = 0.f;
    if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) != 0) return 0.f;
    return std::isfinite(diagonal) && diagonal > 0.f ? diagonal : 0.f;
}

void applyScreenDpi(float overrideDpi, int displayIndex) {
    if (std::isfinite(overrideDpi) && overrideDpi > 0.f) {
        Device::setDPI(overrideDpi);
        return;
    }
    const float reported = queryScreenDpi(displayIndex);
    if (reported > 0.f) Device::setDPI(reported);
}

}  // namespace engine
