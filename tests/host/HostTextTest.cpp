// Amounts the host sends as text: read without atoi's undefined overflow.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Host/HostText.h"

namespace {

struct AmountCase {
    std::string text;
    int expected;
};

// At most one sign is taken, so "+-5" reads 0. Values out of range stop at the nearest limit:
// 2147483648 is one above INT_MAX and gives INT_MAX. The last case passes its length, 5, so the
// text continues past the NUL, yet reading ends there with 12.
TEST(HostAmount, ReadsDecimalTextTheWayTheHostSendsIt) {
    const AmountCase cases[] = {
        {"2500", 2500},
        {"  42", 42},
        {"\t\n+7", 7},
        {"-15", -15},
        {"120coins", 120},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-5", 0},
        {" 1 2", 1},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {std::string("12\0"
                     "34",
                     5),
         12},
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(parseHostAmount(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

}  // namespace
