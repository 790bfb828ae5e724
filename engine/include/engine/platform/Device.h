// Facts about the screen the platform reports.
#pragma once

namespace engine {

class Device {
  public:
    // Dots per inch of the screen; 160 until the platform sets it.
    static float getDPI();
    // Ignored (with a log line) unless positive and finite.
    static void setDPI(float dpi);
};

}  // namespace engine
