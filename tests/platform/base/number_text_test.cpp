/*
 * Checks that a text is accepted as an integer only when nothing follows the number, whatever the
 * process locale.
 */
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include "support/PinnedLocales.h"

namespace {

TEST(NumberTextTest, ParseIntegerReadsWhatStrtolReadsAndNothingAfter)
{
    // clang-format off
    const struct {
        const char* text;
        bool ok;
        // The smallest value is written as a subtraction because its digits alone do not fit in a
        // long long before the minus applies.
        long long value;
    } cases[] = {
        {"0", true, 0},         {"42", true, 42},       {"-17", true, -17},   {"+5", true, 5},
        {"  7", true, 7},       {"\t-3", true, -3},     {"", false, 0},       {" ", false, 0},
        {"12abc", false, 0},    {"5 ", false, 0},       {"+-5", false, 0},    {"+", false, 0},
        {"1.5", false, 0},      {"1,000", false, 0},    {"99999999999999999999", false, 0},
        {"-9223372036854775808", true, -9223372036854775807LL - 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // No case parses to -99, so finding it afterwards shows that a failed parse left the
        // output untouched.
        long long value = -99;
        EXPECT_EQ(qm::ParseInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    // The same in a locale with grouping and a decimal comma.
    const qm::test::ScopedProcessLocale process("de_DE.UTF-8");
    ASSERT_TRUE(process.ok());
    long long value = 0;
    // The point groups thousands in German, but it still ends the number here and the text is
    // refused.
    EXPECT_FALSE(qm::ParseInteger("1.000", value));
    EXPECT_TRUE(qm::ParseInteger("1000", value));
    EXPECT_EQ(value, 1000);
}

} // namespace
