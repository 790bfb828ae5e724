// The replay format: what a --replay file may hold, what it reports for a bad line, and the
// recorder's lines read back as the same events.
#include <gtest/gtest.h>

#include <tuple>

#include "ReplayScript.h"

namespace {

using desktop::parseReplayScript;
using desktop::ReplayEvent;
using desktop::ReplayEventKind;

// The sample mixes LF and CRLF endings, a line of blanks and a tab, an indented comment and a last
// line without a newline. Two events share the time 0.1, which is allowed: only a time that goes
// back is refused.
TEST(ReplayScriptTest, ReadsEveryKindSkippingBlanksAndComments) {
    const auto script = parseReplayScript(
        "# a tap on the first city\n"
        "0 down 400 300.5\r\n"
        "\n"
        "   \t\n"
        "0.1 move 410 -2\n"
        "0.1 up 410 -2\n"
        "  # indented comment\n"
        "2.5 background\n"
        "3 foreground\n"
        "4 quit");
    ASSERT_TRUE(script.ok()) << script.error;
    const std::vector<ReplayEvent> expected = {
        {0.0, ReplayEventKind::Down, 400.f, 300.5f}, {0.1, ReplayEventKind::Move, 410.f, -2.f},
        {0.1, ReplayEventKind::Up, 410.f, -2.f},     {2.5, ReplayEventKind::Background},
        {3.0, ReplayEventKind::Foreground},          {4.0, ReplayEventKind::Quit},
    };
    // Times and coordinates are compared exactly, so the parser must give the same double for
    // "0.1" as the compiler does.
    EXPECT_EQ(script.events, expected);
}

TEST(ReplayScriptTest, KeyLinesNameTheKeyAndWheelLinesCarryAPointAndATurn) {
    // The second line has extra spaces before, between and after its words, and all but the single
    // space between them must go.
    const auto script = parseReplayScript(
        "12.0 key escape\n"
        "12.5 key  AC   Back \n"
        "13 key f11\n"
        "14 wheel 100 200.5 0 -1.5\n");
    ASSERT_TRUE(script.ok()) << script.error;
    // Stops the test here on a wrong count, since the lines below index four events.
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].kind, ReplayEventKind::Key);
    EXPECT_EQ(script.events[0].time, 12.0);
    EXPECT_EQ(script.events[0].key, "escape");
    EXPECT_EQ(script.events[1].key, "ac back") << "one space between words, lower case";
    EXPECT_EQ(script.events[2].key, "f11");
    const ReplayEvent& wheel = script.events[3];
    EXPECT_EQ(wheel.kind, ReplayEventKind::Wheel);
    EXPECT_EQ(std::make_tuple(wheel.x, wheel.y, wheel.dx, wheel.dy),
              std::make_tuple(100.f, 200.5f, 0.f, -1.5f));

    // With the shell's check, only keys the game hears pass.
    auto known = [](std::string_view name) { return name == "escape" || name == "space"; };
    // "Escape" passes although the check knows only "escape", so the check must be handed the name
    // after it is put in lower case. Without a check, as above, a name such as "f11" is accepted
    // too.
    EXPECT_TRUE(parseReplayScript("1 key space\n2 key Escape\n", known).ok());
    const auto unknown = parseReplayScript("1 key space\n2 key caps lock\n", known);
    EXPECT_EQ(unknown.errorLine, 2u);
    EXPECT_NE(unknown.error.find("unknown key 'caps lock'"), std::string::npos) << unknown.error;
}

// Text is cut by bytes but not inside a UTF-8 character, and only the one space after the word
// "text" is a separator. Spaces beyond it belong to what was typed.
TEST(ReplayScriptTest, TextLinesKeepTheirCaseAndComeInPiecesOfAtMost31Bytes) {
    const std::string long40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    // 30 bytes, then a two-byte character across the 31st byte.
    const std::string accented = std::string(30, 'x') + "\xc3\xa9" + "z";
    const auto script = parseReplayScript("1 text MiXeD_case-9\r\n2 text " + long40 + "\n3 text " +
                                          accented + "\n4 text  two  spaces\n");
    ASSERT_TRUE(script.ok()) << script.error;
    std::vector<std::string> texts;
    for (const ReplayEvent& e : script.events) {
        EXPECT_EQ(e.kind, ReplayEventKind::Text);
        EXPECT_LE(e.key.size(), desktop::REPLAY_MAX_TEXT);
        texts.push_back(e.key);
    }
    // Four lines give six events: the 40 letters split into 31 and 9, the accented line into 30
    // and 3, and the other two stay whole. The CR of the first line is not part of its text.
    const std::vector<std::string> expected = {"MiXeD_case-9",    long40.substr(0, 31),
                                               long40.substr(31), std::string(30, 'x'),
                                               "\xc3\xa9z",       " two  spaces"};
    EXPECT_EQ(texts, expected);
    // Events 1 and 2 are the two halves of the 40 letters.
    EXPECT_EQ(script.events[1].time, script.events[2].time) << "the pieces keep the line's time";
}

// A script with nothing to play is valid, not an error, and a lone CRLF counts as a blank line.
TEST(ReplayScriptTest, EmptyTextHasNoEvents) {
    for (const char* text : {"", "\n\n", "# only a comment", "\r\n"}) {
        const auto script = parseReplayScript(text);
        EXPECT_TRUE(script.ok()) << text;
        EXPECT_TRUE(script.events.empty());
    }
}

TEST(ReplayScriptTest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* says;
    };
    const Case cases[] = {
        {"0 down 1 2\nx down 1 2\n", 2, "expected a time"},
        {"-1 down 1 2\n", 1, "expected a time"},
        {"nan down 1 2\n", 1, "expected a time"},
        {"inf quit\n", 1, "expected a time"},
        {"1e8 quit\n", 1, "expected a time"},
        {"0.5\n", 1, "expected an event"},
        {"1 jump 2 3\n", 1, "unknown event 'jump'"},
        {"1 down 2\n", 1, "two coordinates"},
        {"1 up 2 3 4\n", 1, "two coordinates"},
        {"1 move 2 y\n", 1, "bad Y coordinate"},
        {"1 move 1e9 2\n", 1, "bad X coordinate"},
        {"1 quit now\n", 1, "takes no coordinates"},
        {"# c\n\n2 quit\n1 quit\n", 4, "time goes back"},
        {"1 down 0x10 2\n", 1, "bad X coordinate"},
        {"1 down 1,5 2\n", 1, "bad X coordinate"},
        {"1 key\n", 1, "takes a key name"},
        {"1 key ctrl\x01\n", 1, "not printable"},
        {"1 key aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", 1, "too long"},
        {"1 wheel 1 2 3\n", 1, "a point and a turn"},
        {"1 wheel 1 2 x 0\n", 1, "bad wheel turn"},
        {"1 wheel 1 2 0 1e4\n", 1, "bad wheel turn"},
        {"1 wheel z 2 0 1\n", 1, "bad X coordinate"},
        {"1 text\n", 1, "takes the characters typed"},
        {"1 text \n", 1, "takes the characters typed"},
        {"1 text ab\x01\n", 1, "not printable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto script = parseReplayScript(c.text);
        EXPECT_FALSE(script.ok());
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_NE(script.error.find("line " + std::to_string(c.line) + ": "), std::string::npos)
            << script.error;
        EXPECT_NE(script.error.find(c.says), std::string::npos) << script.error;
    }
}

// A refused script still keeps the events read before the bad line, here the single tap, and its
// message must be fit to print whatever bytes the line held.
TEST(ReplayScriptTest, LongLinesAndControlBytesAreRefusedSafely) {
    std::string text = "0 down 1 2\n" + std::string(5000, '7') + " quit\n";
    auto script = parseReplayScript(text);
    EXPECT_EQ(script.errorLine, 2u);
    EXPECT_EQ(script.events.size(), 1u);

    // The explicit length of 12 takes in the literal's terminating zero, so the parser also gets a
    // NUL byte after the newline.
    script = parseReplayScript(std::string("1 \x01\xff\x7f quit\n", 12));
    EXPECT_FALSE(script.ok());
    // Bytes from 0x80 up fail this range whether char is signed or not. The value is printed as a
    // number because the byte itself might not show.
    for (char c : script.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
}

// The events are ones that the parser leaves unchanged: times don't go back, key names are lower
// case with single spaces, and texts fit in one piece of 31 bytes. Anything else would come back
// altered even with a correct recorder.
TEST(ReplayScriptTest, RecordedLinesReadBackAsTheSameEvents) {
    // Values such as 1.0 / 3.0 and -0.1f have no short exact decimal form, so the recorder must
    // write enough digits for the very same number to be read back.
    const std::vector<ReplayEvent> events = {
        {0.0, ReplayEventKind::Down, 683.25f, 40.f},
        {1.0 / 3.0, ReplayEventKind::Move, -0.1f, 767.999f},
        {12.016666666666667, ReplayEventKind::Up, 1e-3f, 3.4028e5f},
        {20.5, ReplayEventKind::Background},
        {21, ReplayEventKind::Foreground},
        {22.25, ReplayEventKind::Key, 0, 0, 0, 0, "escape"},
        {22.5, ReplayEventKind::Key, 0, 0, 0, 0, "ac back"},
        {23, ReplayEventKind::Wheel, 683.5f, 368, -0.25f, 3},
        {24, ReplayEventKind::Text, 0, 0, 0, 0, "Lucky_Seven-7"},
        {24.5, ReplayEventKind::Text, 0, 0, 0, 0, "with space"},
        {99.125, ReplayEventKind::Quit},
    };
    std::string text;
    // The formatter returns a line without its newline, so the caller has to add one.
    for (const ReplayEvent& e : events) text += desktop::formatReplayEvent(e) + "\n";
    const auto script = parseReplayScript(text);
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.events, events);
    // Whole numbers are written without a decimal point, and an event carries only the fields of
    // its kind, so a quit is just its time and word.
    EXPECT_EQ(desktop::formatReplayEvent({2.5, ReplayEventKind::Down, 400, 300}),
              "2.5 down 400 300");
    EXPECT_EQ(desktop::formatReplayEvent({7, ReplayEventKind::Quit}), "7 quit");
    EXPECT_EQ(desktop::formatReplayEvent({12, ReplayEventKind::Key, 0, 0, 0, 0, "escape"}),
              "12 key escape");
    EXPECT_EQ(desktop::formatReplayEvent({3, ReplayEventKind::Wheel, 10, 20, 0, -1}),
              "3 wheel 10 20 0 -1");
}

}  // namespace
