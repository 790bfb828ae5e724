// TrueType labels measured with the real font, bitmap-font labels from generated atlases,
// and what a missing or malformed font leaves behind.
#include <SDL_ttf.h>

#include <functional>

#include "VisualTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

// Compares labels with sizes taken from SDL_ttf for the same font file, so the expected numbers
// hold for whichever font the machine has.
class TrueTypeLabelTest : public VisualTest {
  protected:
    // The base set-up runs first, so even a skipped test has a complete fixture to tear down.
    // Skipping here keeps the test body from running with an empty font path.
    void SetUp() override {
        VisualTest::SetUp();
        font = systemFontPath();
        if (font.empty()) GTEST_SKIP() << "no TrueType font on this machine";
        // SDL_ttf counts its initialisations, so it is started only when nothing else has done so.
        if (!TTF_WasInit()) TTF_Init();
    }
    // Measured straight through SDL_ttf, independently of the label.
    Size measure(const std::string& text, int size) {
        // Each call opens and closes its own font, so no state is shared with the label under
        // test.
        TTF_Font* f = TTF_OpenFont(font.c_str(), size);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        // The width is that of the text but the height is that of the font, so "x" and "MW" at the
        // same size measure equally high.
        const Size result(float(w), float(TTF_FontHeight(f)));
        TTF_CloseFont(f);
        return result;
    }
    // The distance from one line to the next, which can differ from the font's height. A wrapped
    // label's height needs both numbers.
    int lineSkip(int size) {
        TTF_Font* f = TTF_OpenFont(font.c_str(), size);
        const int skip = TTF_FontLineSkip(f);
        TTF_CloseFont(f);
        return skip;
    }
    // Counts frame pixels for which `match` holds.
    int countPixels(const std::function<bool(Color4B)>& match) {
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) n += match(pixel(x, y)) ? 1 : 0;
        return n;
    }
    std::string font;
};

TEST_F(TrueTypeLabelTest, WithoutDimensionsItTakesTheSizeOfItsText) {
    auto* label = Label::createWithTTF("Baccarat 1,000", font, 24);
    ASSERT_TRUE(label->hasFont());
    const Size expected = measure("Baccarat 1,000", 24);
    // This is an exact match: the label may add no padding around its text.
    EXPECT_EQ(label->getContentSize(), expected);
    EXPECT_GT(expected.width, 100);
    auto* bigger = Label::createWithTTF("Baccarat 1,000", font, 48);
    // Glyph widths are fitted to whole pixels at each size, so doubling the size doubles the width
    // only roughly.
    EXPECT_NEAR(bigger->getContentSize().width / expected.width, 2.0, 0.15);
}

TEST_F(TrueTypeLabelTest, SetStringMeasuresAgain) {
    auto* label = Label::createWithTTF("0", font, 30);
    const float narrow = label->getContentSize().width;
    label->setString("1,000,000");
    EXPECT_EQ(label->getContentSize(), measure("1,000,000", 30));
    // Nine characters replace one, so a label that kept its first measurement would fail clearly.
    EXPECT_GT(label->getContentSize().width, narrow * 4);
}

TEST_F(TrueTypeLabelTest, WrapsInsideItsWidthAndBreaksAtNewlines) {
    // A height of 0 leaves the box open downwards: the width stays at 120 while the height follows
    // the number of lines.
    auto* label = Label::createWithTTF("one two three four five six seven", font, 20, {120, 0});
    const auto& lines = label->getLines();
    ASSERT_GT(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_LE(measure(line, 20).width, 120) << line;
    EXPECT_EQ(label->getContentSize().width, 120);
    // All lines but the last add one line skip, and the last adds the full font height. Three
    // lines make two skips plus one height.
    EXPECT_EQ(label->getContentSize().height,
              float((lines.size() - 1) * size_t(lineSkip(20))) + measure("x", 20).height);

    auto* broken = Label::createWithTTF("first\nsecond", font, 20);
    EXPECT_EQ(broken->getLines(), (std::vector<std::string>{"first", "second"}));
    // Turning wrapping off stops only the breaks made for width, so an explicit newline still
    // gives two lines.
    broken->enableWrap(false);
    EXPECT_EQ(broken->getLines().size(), 2u);
    // At 60 units wide this text would have to wrap, so the single line shows that the switch
    // overrides the width.
    auto* unwrapped = Label::createWithTTF("one two three four", font, 20, {60, 0});
    unwrapped->enableWrap(false);
    EXPECT_EQ(unwrapped->getLines().size(), 1u);
}

TEST_F(TrueTypeLabelTest, ShrinkPicksTheLargestSizeThatFits) {
    auto* label = Label::createWithTTF("2,500,000", font, 40, {80, 30}, TextHAlignment::Center,
                                       TextVAlignment::Center);
    // With wrapping off, the text cannot fit by breaking into lines, so its size has to give way.
    label->enableWrap(false);
    label->setOverflow(Label::Overflow::Shrink);
    // For a TrueType label this value is the chosen font size, not a factor. Bitmap labels return
    // a multiplier from the same method.
    const int chosen = int(label->getRenderedFontScale());
    ASSERT_LT(chosen, 40);
    EXPECT_LE(measure("2,500,000", chosen).width, 80.5);
    // The chosen size fits and the next one does not, which together prove it is the largest. Half
    // a unit over the 80 is tolerated in both checks.
    EXPECT_GT(measure("2,500,000", chosen + 1).width, 80.5f);
    // The content size stays that of the box, however small the text becomes.
    EXPECT_EQ(label->getContentSize(), Size(80, 30));

    auto* roomy = Label::createWithTTF("7", font, 20, {80, 30});
    roomy->setOverflow(Label::Overflow::Shrink);
    // Shrinking never enlarges: "7" has room to grow in 80 x 30 but stays at 20.
    EXPECT_EQ(roomy->getRenderedFontScale(), 20) << "text that fits keeps its size";
}

TEST_F(TrueTypeLabelTest, AlignmentPlacesTheTextInsideItsBox) {
    // The label is as wide as the frame, so the range for each alignment is given directly in
    // frame columns, with maxX itself excluded.
    struct Case {
        TextHAlignment align;
        int minX, maxX;  // where lit pixels may be
    };
    for (const Case& c : {Case{TextHAlignment::Left, 0, 60}, Case{TextHAlignment::Right, 140, 200},
                          Case{TextHAlignment::Center, 70, 130}}) {
        // The label of the previous case would otherwise still be drawn, and its pixels would
        // count as stray.
        scene->removeAllChildren();
        auto* label = Label::createWithTTF("III", font, 30, {float(WIDTH), 60}, c.align,
                                           TextVAlignment::Center);
        label->setAnchorPoint({0, 0});
        // With its anchor at the corner, the 60-high box covers rows 50..110, exactly those
        // scanned below.
        label->setPosition(0, 50);
        scene->addChild(label);
        frame();
        int lit = 0, stray = 0;
        for (int x = 0; x < WIDTH; ++x) {
            for (int y = 50; y < 110; ++y) {
                // The conditional picks one of the two counters and the increment applies to that
                // one. Faint pixels at the glyph edges stay under the 128 limit and are not
                // counted.
                if (pixel(x, y).r > 128) (x >= c.minX && x < c.maxX ? lit : stray)++;
            }
        }
        // Without this lower bound, a label that drew nothing would pass the stray check.
        EXPECT_GT(lit, 20) << int(c.align);
        EXPECT_EQ(stray, 0) << int(c.align);
    }
}

TEST_F(TrueTypeLabelTest, TextColourAndShadowAreDrawn) {
    auto* label = Label::createWithTTF("MW", font, 60);
    label->setTextColor({255, 0, 0, 255});
    // The y axis points up, so an offset of (6, -6) moves the shadow right and down.
    label->enableShadow({0, 0, 255, 255}, {6, -6}, 0);
    label->setPosition(WIDTH / 2.f, HEIGHT / 2.f);
    scene->addChild(label);
    frame();
    // The limits take nearly pure colours only, leaving out edge pixels where text, shadow and
    // background mix.
    const int red = countPixels([](Color4B c) { return c.r > 200 && c.b < 60; });
    const int blue = countPixels([](Color4B c) { return c.b > 200 && c.r < 60; });
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 30) << "the shadow shows below and to the right";
    EXPECT_EQ(label->getContentSize(), measure("MW", 60)) << "the shadow does not change the size";
    label->setColor({0, 255, 0});  // a node tint multiplies over the text colour
    frame();
    // Red text (255, 0, 0) times green (0, 255, 0) is 0 in every channel, so no red may remain.
    EXPECT_EQ(countPixels([](Color4B c) { return c.r > 200; }), 0);
}

// Uses the plain fixture because it needs no real font, so it also runs where the TrueType tests
// are skipped.
TEST_F(VisualTest, MissingFontGivesAnEmptyLabelAndALogLine) {
    auto* label = Label::createWithTTF("hello", "fonts/nowhere.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size());
    scene->addChild(label);
    frame();
    EXPECT_TRUE(harness->hasLog("fonts/nowhere.ttf"));
    // This file can be found but not opened as a font, which is a different failure from a missing
    // path, yet the label has to end up equally empty.
    writeText("fonts/fake.ttf", "this is not a font");
    EXPECT_FALSE(Label::createWithTTF("hello", "fonts/fake.ttf", 20)->hasFont());
    EXPECT_TRUE(harness->hasLog("fake.ttf"));
}

// --- Bitmap fonts: a 64 x 32 white atlas with the digits 1 and 2 and a space.

const char* const GOOD_FNT =
    "info face=\"digits\" size=16 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"atlas.png\"\r\n"
    "chars count=3\r\n"
    "char id=49 x=0 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\r\n"
    "char id=50 x=10 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=49 second=50 amount=-2\r\n";

class BitmapLabelTest : public VisualTest {
  protected:
    void SetUp() override {
        VisualTest::SetUp();
        writeSolid("fonts/atlas.png", 64, 32, {255, 255, 255, 255});
    }
};

TEST_F(BitmapLabelTest, GoodFontLaysOutWithAdvancesAndKerning) {
    writeText("fonts/digits.fnt", GOOD_FNT);
    auto* label = Label::createWithBMFont("fonts/digits.fnt", "12");
    ASSERT_TRUE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size(22, 20));  // 12 - 2 + 12
    label->setString("21");
    EXPECT_EQ(label->getContentSize(), Size(24, 20));  // no kerning that way round
    label->setString("1 1\n2");
    // The width is that of the widest line, 12 + 6 + 12 = 30 for "1 1", and the height is two
    // lines of 20.
    EXPECT_EQ(label->getContentSize(), Size(30, 40));

    label->setString("1");
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);  // glyph: x 50..60, y 52..68 (yoffset 2 from the top of 20)
    label->setColor({255, 0, 0});
    scene->addChild(label);
    frame();
    EXPECT_TRUE(near(pixel(55, 60), {255, 0, 0, 255}));
    // Column 63 lies beyond both the glyph's 10 units and its advance of 12.
    EXPECT_TRUE(near(pixel(63, 60), {0, 0, 0, 255}));
    // Row 69 is inside the label's 20-unit line but above the glyph, in the gap that yoffset
    // leaves.
    EXPECT_TRUE(near(pixel(55, 69), {0, 0, 0, 255}));
}

TEST_F(BitmapLabelTest, ShrinkScalesTheGlyphsToFitTheBox) {
    writeText("fonts/digits.fnt", GOOD_FNT);
    // Four advances of 12 make 48, and the pair "12" occurs twice with a kerning of -2, which
    // gives 44.
    auto* label = Label::createWithBMFont("fonts/digits.fnt", "1212");  // 44 x 20
    label->enableWrap(false);
    // The height of 35 leaves room for the 20-unit line, so only the width limits the scale, at 22
    // / 44 = 0.5.
    label->setDimensions(22, 35);
    label->setOverflow(Label::Overflow::Shrink);
    // The largest scale whose 44-unit line fits 22 units (within half a unit).
    EXPECT_LE(44 * label->getRenderedFontScale(), 22.5f);
    EXPECT_GE(44 * label->getRenderedFontScale(), 21.5f);
    EXPECT_EQ(label->getContentSize(), Size(22, 35));
}

// One broken description: the text written to the .fnt file and a fragment that the log must then
// contain. The name also becomes part of the test's name.
struct BadFont {
    const char* name;
    std::string fnt;
    const char* logged;
};

// Deriving from the bitmap fixture puts the correct atlas in place for each case, so a case fails
// for the reason it was built for.
class BadBitmapFontTest : public BitmapLabelTest, public ::testing::WithParamInterface<BadFont> {};

TEST_P(BadBitmapFontTest, GivesAnEmptyLabelAndALogLine) {
    // A 32 x 32 picture for the case whose description declares 64 x 32.
    writeSolid("fonts/small.png", 32, 32, {255, 255, 255, 255});
    writeText("fonts/bad.fnt", GetParam().fnt);
    auto* label = Label::createWithBMFont("fonts/bad.fnt", "12");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size());
    scene->addChild(label);
    // An empty label in the scene must also get through a real draw.
    frame();
    EXPECT_TRUE(harness->hasLog(GetParam().logged)) << GetParam().name;
}

// The cut at 260 characters falls inside the second char line, just after "char id=". The outside
// glyph ends at x 60 + 10 = 70, past the declared 64. The next one ends at 50, within the declared
// size but past the real 32.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBitmapFontTest,
    ::testing::Values(
        BadFont{"truncated", std::string(GOOD_FNT).substr(0, 260), "malformed"},
        BadFont{"glyph outside the atlas",
                "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
                "page id=0 file=\"atlas.png\"\n"
                "char id=49 x=60 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n",
                "outside the 64x32 atlas"},
        BadFont{"atlas picture smaller than declared",
                "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
                "page id=0 file=\"small.png\"\n"
                "char id=49 x=40 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n",
                "outside its page picture"},
        BadFont{"missing page picture",
                "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
                "page id=0 file=\"gone.png\"\n"
                "char id=49 x=0 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n",
                "gone.png"},
        BadFont{"missing file", "", "malformed"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest does not accept spaces in parameter names, so "missing file" becomes
        // missing_file. The results must stay unique within the suite.
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(VisualTest, MissingBitmapFontFileIsLogged) {
    auto* label = Label::createWithBMFont("fonts/absent.fnt", "12");
    EXPECT_FALSE(label->hasFont());
    EXPECT_TRUE(harness->hasLog("fonts/absent.fnt"));
}

}  // namespace
}  // namespace engine
