/*
 * Keeps the dots per inch in an atomic, 160 until set; setDPI logs and drops zero, negative,
 * infinite and NaN values, so readers get a finite positive number.
 */
#include "engine/platform/Device.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<float> dotsPerInch{160.f};
}

float Device::getDPI() {
    return dotsPerInch.load();
}

void Device::setDPI(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.f) {
        log("Device::setDPI: %g ignored", static_cast<double>(dpi));
        return;
    }
    dotsPerInch.store(dpi);
}

}  // namespace engine
