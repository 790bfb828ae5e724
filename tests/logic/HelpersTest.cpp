/*
 * Checks how amounts become text and how bounded random numbers are drawn. The formatting tests
 * are tables of values and texts, with the limits of int and long long among them. The random
 * tests swap the source behind arc4random_uniform, which is shared by the whole process, so a test
 * that replaces it has to put the system source back before the next one runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <vector>

#include "Logic/Support/FormatWithCommas.h"
#include "Logic/Support/Random.h"
#include "TestSupport.h"

namespace {

TEST(FormatWithCommasTest, GroupsDigitsInThreesAndKeepsTheSignOutside) {
    struct Case {
        int value;
        const char* text;
    };
    // A negative amount of three or six digits is where a comma could slip in after the sign, as
    // in "-,999". INT_MIN has no positive counterpart in an int, so the sign cannot be removed by
    // simple negation.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatWithCommas(c.value), c.text) << c.value;
}

TEST(FormatWithCommasTest, AbbreviatesByThousandsCuttingTheLastDecimal) {
    struct Case {
        long long value;
        int thousands;
        const char* text;
    };
    // The second number is the power of 1000 to divide by: 1999999 with 2 is 1.999999 million, cut
    // to 1.9M. A zero decimal is dropped, as in 1M. With 0 or 7 the amount is written in full.
    const Case cases[] = {
        {1234567890123456LL, 4, "1,234.5T"},
        {1234567890123456LL, 0, "1,234,567,890,123,456"},
        {1234567890123456LL, 5, "1.2Qa"},
        {1999999, 2, "1.9M"},  // cut, not rounded up to 2M
        {1000000, 2, "1M"},
        {999, 1, "0.9K"},
        {-1234567, 1, "-1,234.5K"},
        {LLONG_MAX, 6, "9.2Qi"},
        {LLONG_MAX, 5, "9,223.3Qa"},
        {LLONG_MIN, 6, "-9.2Qi"},
        {LLONG_MAX, 7, "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAbbreviated(c.value, c.thousands), c.text) << c.value << " " << c.thousands;
}

TEST(FormatWithCommasTest, KeepsEveryDigitOfSixtyFourBitAmounts) {
    EXPECT_EQ(FormatWithCommas(3000000000LL), "3,000,000,000");
    EXPECT_EQ(FormatWithCommas(LLONG_MAX), "9,223,372,036,854,775,807");
    EXPECT_EQ(FormatWithCommas(LLONG_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatWithCommas(0LL), "0");
    // A balance as the profile hands it out.
    const int64_t coins = -12345678901;
    EXPECT_EQ(FormatWithCommas(coins), "-12,345,678,901");
    // int64_t is long on some platforms and long long on others, so both types must find an
    // overload.
    EXPECT_EQ(FormatWithCommas(-1234567L), "-1,234,567");
}

class ScriptedSource {
  public:
    explicit ScriptedSource(std::vector<uint32_t> values) : values(values.begin(), values.end()) {
        // The parameter hides the member of the same name, so the lambda needs this->values. It
        // also holds this, so the object must not move while it is the source.
        baccarat::setRandomSource([this] {
            ++draws;
            if (this->values.empty()) return uint32_t{0};
            const uint32_t next = this->values.front();
            this->values.pop_front();
            return next;
        });
    }
    ~ScriptedSource() { baccarat::setRandomSource(nullptr); }

    std::deque<uint32_t> values;
    int draws = 0;
};

TEST(RandomTest, BoundsBelowTwoGiveZeroWithoutDrawing) {
    ScriptedSource source({5, 6});
    EXPECT_EQ(baccarat::arc4random_uniform(0), 0u);
    EXPECT_EQ(baccarat::arc4random_uniform(1), 0u);
    EXPECT_EQ(source.draws, 0);
}

TEST(RandomTest, RejectsValuesBelowTheRemainderOfTwoToThe32) {
    // 2^32 mod 3 is 1, so 0 is rejected and 7 gives 7 mod 3.
    ScriptedSource small({0, 7});
    EXPECT_EQ(baccarat::arc4random_uniform(3), 1u);
    EXPECT_EQ(small.draws, 2);

    // 2^32 mod (2^31 + 1) is 2^31 - 1: everything below that is drawn again.
    const uint32_t bound = 0x80000001u;
    // Takes over the source while small still exists, so small.draws has to be read before this.
    // 0x7ffffffe is one below the limit and is rejected; 0x7fffffff is the first value kept, and
    // being under the bound it comes back unchanged.
    ScriptedSource large({0x7ffffffeu, 0x7fffffffu});
    EXPECT_EQ(baccarat::arc4random_uniform(bound), 0x7fffffffu);
    EXPECT_EQ(large.draws, 2);
}

TEST(RandomTest, ResultsStayBelowTheBoundWithTheSystemSource) {
    baccarat::setRandomSource(nullptr);
    for (uint32_t bound : {2u, 7u, 52u, 500000u, 0xffffffffu})
        for (int n = 0; n < 200; ++n) EXPECT_LT(baccarat::arc4random_uniform(bound), bound);
}

TEST(RandomTest, TheSameSeedReplaysTheSameDraws) {
    // Each call seeds anew, so a repeated call starts the stream from its beginning.
    auto drawTen = [](uint64_t seed) {
        testsupport::SeededRandom seeded(seed);
        std::vector<uint32_t> drawn;
        for (int n = 0; n < 10; ++n) drawn.push_back(baccarat::arc4random_uniform(1000000));
        return drawn;
    };
    EXPECT_EQ(drawTen(42), drawTen(42));
    EXPECT_NE(drawTen(42), drawTen(43));
}

}  // namespace
