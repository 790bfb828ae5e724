// The desktop program's command line: good values land in the options, bad ones give one
// clear line (main turns it into exit status 2).
#ifdef HAVE_DESKTOP_SHELL
#include <gtest/gtest.h>

#include "DesktopOptions.h"

namespace desktop {
namespace {

// An empty error string means success. With neither a frame count nor a time given, the run has no
// end of its own.
TEST(DesktopOptionsTest, DefaultsWithNoArguments) {
    const auto result = parseDesktopOptions({});
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.isBounded());
    EXPECT_EQ(result.options.frameWidth, 1366);
    EXPECT_EQ(result.options.frameHeight, 768);
}

TEST(DesktopOptionsTest, GoodOptionsAreRead) {
    // Mixes both spellings, the value as the next argument and the value after an equals sign.
    const auto result = parseDesktopOptions({"--headless", "--frames", "120", "--seconds=2.5",
                                             "--frame-size", "1920x1080", "--dpi", "326",
                                             "--screenshot", "out.png", "--writable-dir=/tmp/w"});
    // Fatal, because the options are worth checking only when the parse succeeded.
    ASSERT_EQ(result.error, "");
    const DesktopOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.frameWidth, 1920);
    EXPECT_EQ(o.frameHeight, 1080);
    EXPECT_EQ(o.dpi, 326);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.writableDir, "/tmp/w");
    EXPECT_TRUE(o.isBounded());
    EXPECT_NE(result.usage.find("--frame-size WxH"), std::string::npos);
}

// Only part of each message is matched, so its surrounding words can change without breaking the
// test.
TEST(DesktopOptionsTest, BadOptionsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The number cases cover trailing letters, zero, a negative and twenty nines, which is more
    // than 64 bits can hold. NaN and infinity are there because they read as valid floating-point
    // numbers yet give no usable time.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "bad value '0' for '--frames'"},
        {{"--frames", "12abc"}, "bad value '12abc'"},
        {{"--frames", "99999999999999999999"}, "bad value"},
        {{"--frames", "-3"}, "bad value"},
        {{"--seconds", "nan"}, "bad value 'nan' for '--seconds'"},
        {{"--seconds", "inf"}, "bad value"},
        {{"--seconds", "0"}, "bad value"},
        {{"--frame-size", "1366"}, "expected WIDTHxHEIGHT"},
        {{"--frame-size", "0x768"}, "expected WIDTHxHEIGHT"},
        {{"--frame-size", "1366x768x2"}, "expected WIDTHxHEIGHT"},
        {{"--dpi", "-1"}, "bad value '-1' for '--dpi'"},
        {{"--headless=yes"}, "takes no value"},
        {{"--screenshot="}, "expected a file name"},
    };
    for (const Case& c : cases) {
        const auto result = parseDesktopOptions(c.args);
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.args.front() << " gave: " << result.error;
    }
}

TEST(DesktopOptionsTest, OtherPartsCanAddOptions) {
    DesktopOptions options;
    OptionParser parser;
    addDesktopOptions(parser, options);
    long long seed = 0;
    // The handler returns an empty string to accept a value and the complaint otherwise. It writes
    // to seed by reference, so seed must outlive the parser's use. The upper limit is the largest
    // unsigned 32-bit number.
    parser.addValue("seed", "N", "random seed", [&seed](std::string_view v) -> std::string {
        return parseInteger(v, 0, 4294967295LL, seed) ? "" : "expected 0..4294967295";
    });
    EXPECT_EQ(parser.parse({"--seed", "42", "--headless"}), "");
    EXPECT_EQ(seed, 42);
    EXPECT_TRUE(options.headless);
    // The -1 is taken as the value of --seed despite its dash, and the handler's own text reaches
    // the error.
    EXPECT_NE(parser.parse({"--seed", "-1"}).find("expected 0..4294967295"), std::string::npos);
}

}  // namespace
}  // namespace desktop
#endif
