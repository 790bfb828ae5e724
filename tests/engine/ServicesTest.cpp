/*
 * Checks the services around the engine: logging, the application object with its URL opener and
 * graphics settings, and the device's DPI. Each test makes its own `Harness`, which captures log
 * lines so that messages and refusals can be looked up. The opener, the graphics attributes and
 * the DPI are set through static calls, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Three lines from the main thread plus 4 * 50 from the others make 203. Threads may interleave in
// any order, so only the first three are checked by index. A line torn or merged between threads
// would upset the count.
TEST(Log, OneLinePerCallFromAnyThread) {
    Harness harness;
    log("Screen size: %f inches", 5.5);
    // The trailing newline is dropped, so the message stays one line without an empty one after
    // it.
    log("ends in a newline\n");
    logTagged(LogPriority::Warn, "audio", "missing %s", "music/Home.mp3");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) log("thread %d line %d", t, i);
        });
    }
    for (auto& thread : threads) thread.join();
    const auto lines = harness.logLines();
    ASSERT_EQ(lines.size(), 203u);
    EXPECT_EQ(lines[0], "Screen size: 5.500000 inches");
    EXPECT_EQ(lines[1], "ends in a newline");
    EXPECT_EQ(lines[2], "W/audio: missing music/Home.mp3");
    EXPECT_TRUE(harness.hasLog("thread 3 line 49"));
    const std::string longText(2000, 'x');
    log("%s", longText.c_str());
    EXPECT_EQ(harness.logLines().back(), longText) << "long lines are not cut";
    harness.clearLog();
    EXPECT_TRUE(harness.logLines().empty());
}

class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The inner block ends the application's life, after which `getInstance` must return null again.
// Without an opener `openURL` returns false and logs; with one it returns the opener's own result.
TEST(ApplicationTest, OneInstanceAndAReplaceableUrlOpener) {
    Harness harness;
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_FALSE(app.openURL("https://example.org/"));
        EXPECT_TRUE(harness.hasLog("openURL"));
        std::vector<std::string> opened;
        Application::setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_TRUE(app.openURL("https://example.org/a"));
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
        // The opener captures `opened` by reference, so it must be removed before that vector goes
        // out of scope.
        Application::setUrlOpener(nullptr);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);

    GLContextAttrs attrs;
    attrs.depth = 16;
    Application::setGLContextAttrs(attrs);
    EXPECT_EQ(Application::getGLContextAttrs().depth, 16);
    // Only the depth was changed, so the stencil keeps its default of 8.
    EXPECT_EQ(Application::getGLContextAttrs().stencil, 8);
    Application::setGLContextAttrs({});
}

TEST(DeviceTest, DpiDefaultsTo160AndRefusesNonsense) {
    Harness harness;
    EXPECT_FLOAT_EQ(Device::getDPI(), 160.f);
    Device::setDPI(420.f);
    EXPECT_FLOAT_EQ(Device::getDPI(), 420.f);
    // NaN fails every ordered comparison and infinity is greater than zero, so a simple test for
    // values at or below zero would let both through. The last good value, 420, stays in force.
    for (float bad : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        Device::setDPI(bad);
    }
    EXPECT_FLOAT_EQ(Device::getDPI(), 420.f);
    EXPECT_TRUE(harness.hasLog("setDPI"));
    Device::setDPI(160.f);
}

}  // namespace
