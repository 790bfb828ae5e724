// The pure text pieces: line breaking with a fixed-width measure, UTF-8 decoding and the
// BMFont parser's refusals.
#include <gtest/gtest.h>

#include "engine/text/BMFontParser.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Gives 10 units to each code point, not each byte, so "h\xC3\xA9llo" measures 50 although it is
// six bytes long. The loop has no step of its own: it ends because nextCodePoint moves pos forward
// on every call, malformed bytes included.
float tenPerCharacter(std::string_view text) {
    float n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        nextCodePoint(text, pos);
        n += 10;
    }
    return n;
}

// One case: the input, the options and the expected lines in order. As the cases use them, the
// options are the width limit, whether to wrap at all, and whether a word too long for a line may
// be cut.
struct Breaking {
    const char* text;
    LineBreakOptions options;
    std::vector<std::string> lines;
};

class LineBreakingTest : public ::testing::TestWithParam<Breaking> {};

TEST_P(LineBreakingTest, Lines) {
    EXPECT_EQ(breakLines(GetParam().text, GetParam().options, tenPerCharacter), GetParam().lines);
}

// A limit of 70 takes "aaa bbb", seven characters of 10, so a line may fill the limit exactly. A
// limit of 0 means no limit, yet newlines still break and empty lines are kept. With cutting off,
// a word wider than the limit stays whole; with it on, "ab cdefgh" at 50 fills its first line up
// to "ab cd". The space at a wrap belongs to neither line. In "あいうえ。かき" four characters would fit
// 40, but the next line would then start with 。, so え moves down with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakingTest,
    ::testing::Values(Breaking{"aaa bbb ccc", {70, true, false}, {"aaa bbb", "ccc"}},
                      Breaking{"aaa bbb ccc", {0, true, false}, {"aaa bbb ccc"}},
                      Breaking{"aaa bbb ccc", {30, false, false}, {"aaa bbb ccc"}},
                      Breaking{"aaaaaaaaaa", {50, true, false}, {"aaaaaaaaaa"}},
                      Breaking{"aaaaaaaaaa", {50, true, true}, {"aaaaa", "aaaaa"}},
                      Breaking{"ab cdefgh", {50, true, true}, {"ab cd", "efgh"}},
                      Breaking{"a\n\nb", {0, true, false}, {"a", "", "b"}},
                      Breaking{"one\ntwo three", {50, true, false}, {"one", "two", "three"}},
                      Breaking{"h\xC3\xA9llo", {30, true, true}, {"h\xC3\xA9l", "lo"}},
                      Breaking{"", {50, true, false}, {""}},
                      // Japanese and Chinese break between characters, but never before 。
                      // or 」, nor after 「; Latin words inside keep together.
                      Breaking{"あいうえ。かき", {40, true, false}, {"あいう", "え。かき"}},
                      Breaking{"あい「うえ」", {30, true, false}, {"あい", "「う", "え」"}},
                      Breaking{"ーあいう", {20, true, false}, {"ーあ", "いう"}},
                      Breaking{
                          "连接Facebook，领取", {60, true, false}, {"连接", "Facebook，", "领取"}},
                      // Korean breaks at its spaces.
                      Breaking{"가나다 라마", {40, true, false}, {"가나다", "라마"}},
                      // Thai breaks only where a zero-width space marks a word, and the
                      // marks never reach a line.
                      Breaking{"ก\u200Bขค\u200Bง", {30, true, false}, {"กขค", "ง"}},
                      Breaking{"กข\u200Bคง", {30, true, false}, {"กข", "คง"}},
                      Breaking{"ก\u200Bข", {0, true, false}, {"กข"}},
                      Breaking{"ab\u200Bcd ef", {40, true, false}, {"abcd", "ef"}}));

TEST(Utf8Test, MalformedBytesBecomeReplacementCharactersAndAdvance) {
    // Ten bytes that decode to six code points. The z also ends the escape before it: a letter
    // from a to f there would be read as more hex digits of \xC3.
    const std::string text = "a\xC3\xA9\xC3z\xF0\x9F\x82\xA1\xFF";
    std::vector<uint32_t> got;
    size_t pos = 0;
    while (pos < text.size()) got.push_back(nextCodePoint(text, pos));
    // The lone 0xC3 yields 0xFFFD without swallowing the z, which cannot continue a sequence. The
    // four bytes from 0xF0 decode to 0x1F0A1.
    EXPECT_EQ(got, (std::vector<uint32_t>{'a', 0xE9, 0xFFFD, 'z', 0x1F0A1, 0xFFFD}));
    std::string cut = "\xE2\x82";  // a three-byte sequence missing its last byte
    pos = 0;
    // Only the lead byte is consumed, even though the 0x82 after it is a valid continuation byte.
    EXPECT_EQ(nextCodePoint(cut, pos), 0xFFFDu);
    EXPECT_EQ(pos, 1u);
}

TEST(BMFontParserTest, ReadsTheFieldsItNeeds) {
    const auto result = parseBMFont(
        "info face=\"Coin Numbers\" size=44 padding=0,0,0,0\n"
        "common lineHeight=55 base=37 scaleW=256 scaleH=128 pages=1 packed=0\n"
        "page id=0 file=\"Coin Numbers.png\"\n"
        "char id=48 x=4 y=2 width=25 height=24 xoffset=1 yoffset=-10 xadvance=28 page=0\n"
        "kerning first=48 second=48 amount=-3\n");
    // ASSERT stops the test here, because the next line dereferences the font.
    ASSERT_TRUE(result.font) << result.error;
    const BMFontData& f = *result.font;
    EXPECT_EQ(f.lineHeight, 55);
    // The space inside the quotes must survive, so a line cannot simply be split at blanks.
    EXPECT_EQ(f.pages, std::vector<std::string>{"Coin Numbers.png"});
    // Glyphs are looked up by code point: '0' is the id 48 of the char line. The ASSERT guards the
    // dereference below.
    ASSERT_NE(f.findGlyph('0'), nullptr);
    EXPECT_EQ(f.findGlyph('0')->yoffset, -10);
    EXPECT_EQ(f.findGlyph('1'), nullptr);
    EXPECT_EQ(f.kerningBetween('0', '0'), -3);
}

// A whole font text and a fragment that its error message must contain; the fragment may leave out
// the line number.
struct Refusal {
    const char* text;
    const char* error;
};

class BMFontRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(BMFontRefusalTest, SaysWhatIsWrong) {
    const auto result = parseBMFont(GetParam().text);
    EXPECT_FALSE(result.font);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

#define COMMON \
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\"\n"

// Each text should break one rule, so that the expected message is the one reported. For the atlas
// case, y=30 plus height=3 reaches 33 in an atlas 32 high. With pages=1 the only page id is 0,
// hence the range 0..0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontRefusalTest,
    ::testing::Values(
        Refusal{"", "no common line"}, Refusal{COMMON, "no glyphs"},
        Refusal{"char id=1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "line 1: char before common"},
        Refusal{COMMON "char id=1 x=0 y=0 width=99999999999 height=1 xoffset=0 yoffset=0 "
                       "xadvance=1 page=0\n",
                "line 3: width is not a number"},
        Refusal{COMMON
                "char id=1 x=0 y=0 width=-4 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "width is not a number"},
        Refusal{COMMON "char id=1 x=0 y=0 width=4 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n",
                "page is not a number in 0..0"},
        Refusal{COMMON
                "char id=1 x=0 y=0 width=4x height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "width is not a number"},
        Refusal{COMMON "char id=1 x=0 y=0 width=4\n", "missing height"},
        Refusal{COMMON
                "char id=1 x=0 y=30 width=4 height=3 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "outside the 64x32 atlas"},
        Refusal{"common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\npage id=0 "
                "file=\"../a.png\"\n",
                "not a relative path"},
        Refusal{
            "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\n",
            "unterminated quote"},
        Refusal{
            "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n"
            "char id=1 x=0 y=0 width=4 height=3 xoffset=0 yoffset=0 xadvance=1 page=0\n",
            "page 1 has no file"},
        Refusal{"common lineHeight=0 base=16 scaleW=64 scaleH=32 pages=1\n", "lineHeight"},
        // Found by the fuzzer: a later, smaller atlas left an accepted glyph outside it.
        Refusal{"common lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1\npage id=0 "
                "file=\"a.png\"\n"
                "char id=1 x=100 y=0 width=4 height=3 xoffset=0 yoffset=0 xadvance=1 page=0\n"
                "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\npage id=0 "
                "file=\"a.png\"\n",
                "line 4: common given twice"}));

#undef COMMON

}  // namespace
}  // namespace engine
