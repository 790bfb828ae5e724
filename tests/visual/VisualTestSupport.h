// A headless engine that draws for real: the test harness with an off-screen SDL renderer
// whose frame equals the design area (one design unit = one pixel), and a temporary
// resource folder the test fills with generated pictures and fonts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/SdlRenderer.h"
#include "support/Harness.h"

namespace engine {

class Scene;

class VisualTest : public ::testing::Test {
  public:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 160;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG into the resource folder; returns its name (relative to the folder).
    std::string writePicture(const std::string& name, int w, int h,
                             const std::function<Color4B(int x, int y)>& pixel);
    std::string writeSolid(const std::string& name, int w, int h, Color4B color);
    void writeText(const std::string& name, const std::string& text);
    std::string resourceDir() const { return resources; }

    // Steps one frame and returns the pixel at (x, y), y up.
    Color4B pixel(int x, int y) { return renderer->readPixel(x, y); }
    void frame() { harness->step(); }

    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Harness> harness;
    Scene* scene = nullptr;

  private:
    std::string resources;
};

// Channels equal within `tolerance`.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3);

// Path of a TrueType font on this machine, or "" if there is none.
std::string systemFontPath();

}  // namespace engine
