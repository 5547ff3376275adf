// The two ways an amount becomes text.
#include "engine/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace taxplan {
namespace {

// The extremes of Amount, which these cases expect to be the 32-bit limits; the lowest, having no
// positive counterpart, must still come out whole.
constexpr Amount kLowest = std::numeric_limits<Amount>::min();
constexpr Amount kHighest = std::numeric_limits<Amount>::max();

TEST(MoneyText, GroupsOfThreeWithTheDollarSignOnlyWhenAsked) {
    struct Case {
        Amount amount;
        const char* plain;
        const char* dollars;
    };
    // The dollar sign goes before the minus sign, as in "$-1,000", and commas fall every three
    // digits from the right, so 999 has none and 1000 gets one.
    const Case cases[] = {
        {0, "0", "$0"},
        {7, "7", "$7"},
        {999, "999", "$999"},
        {1000, "1,000", "$1,000"},
        {-999, "-999", "$-999"},
        {-1000, "-1,000", "$-1,000"},
        {7500, "7,500", "$7,500"},
        {100000, "100,000", "$100,000"},
        {1290800, "1,290,800", "$1,290,800"},
        {-155800, "-155,800", "$-155,800"},
        {kHighest, "2,147,483,647", "$2,147,483,647"},
        {kLowest, "-2,147,483,648", "$-2,147,483,648"},
    };
    // Each amount is checked both ways, so the two texts differ only by the leading "$".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(MoneyText(c.amount, false), c.plain);
        EXPECT_EQ(MoneyText(c.amount, true), c.dollars);
    }
}

TEST(SummaryField, ThirteenCharactersRightAlignedOrPercentWhenTooWide) {
    struct Case {
        Amount amount;
        const char* field;
    };
    // "1,000,000,000" fills the thirteen characters exactly, but "-1,000,000,000" needs fourteen,
    // so it is written in full behind a "%", making that field fifteen wide.
    const Case cases[] = {
        {0, "            0"},
        {999, "          999"},
        {1000, "        1,000"},
        {-155800, "     -155,800"},
        {999999999, "  999,999,999"},
        {-999999999, " -999,999,999"},
        {1000000000, "1,000,000,000"},
        {kHighest, "2,147,483,647"},
        {-1000000000, "%-1,000,000,000"},
        {kLowest, "%-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SummaryField(c.amount), c.field) << c.amount;
    }
}

}  // namespace
}  // namespace taxplan
