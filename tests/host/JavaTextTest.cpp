// The game's byte strings become UTF-16 for Java without ever handing the VM malformed text.
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/JavaText.h"

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

// A malformed sequence gives one U+FFFD however many bytes it has: E2 82 at the end gives one,
// while FF FE are two bad leads and give two. A byte that cannot continue a sequence is kept, as
// the "(" after E2 is. For the pair, F0 9F 82 A1 is U+1F0A1; less 0x10000 that leaves 0xF0A1,
// which splits into D83C and DCA1.
TEST(JavaText, DecodesUtf8AndReplacesEveryMalformedSequence) {
    const DecodeCase cases[] = {
        {"ascii", "com.quorvel.baccarat.iap1", u"com.quorvel.baccarat.iap1"},
        {"empty", "", u""},
        {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte becomes a surrogate pair", "\xF0\x9F\x82\xA1", u"\U0001F0A1"},
        {"embedded NUL stays a character", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"invalid lead bytes", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"truncated at the end", "ab\xE2\x82", u"ab\uFFFD"},
        {"cut short by ascii", "\xE2(x", u"\uFFFD(x"},
        {"overlong NUL (modified UTF-8's form)", "\xC0\x80", u"\uFFFD"},
        {"overlong slash", "\xE0\x80\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.bytes), c.expected) << c.name;
    }
}

TEST(JavaText, EncodesUtf16BackToUtf8) {
    EXPECT_EQ(utf16ToUtf8(u"iap\u00E9\u20AC\U0001F0A1"), "iap\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1");
    // The explicit length 3 keeps the text after the NUL; a plain literal would end at "a".
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    // Java strings may hold unpaired surrogates; they must not become invalid UTF-8.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    // A low surrogate with nothing before it is replaced too; EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(JavaText, RoundTripKeepsWellFormedText) {
    // The last two symbols take three and four bytes, so the trip also crosses a surrogate pair.
    const std::string text = "Hello! Come hit the slots with me! \xE2\x99\xA0 \xF0\x9F\x8E\xB0";
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
}

}  // namespace
