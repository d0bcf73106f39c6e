#include "platform/base/TypedText.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedTextTest, PlainTypedTextHasAsciiDigitsAndNoDirectionMarks)
{
    // clang-format off
    const struct {
        const char* typed;
        const char* plain;
    } cases[] = {
        {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xAB\xD9\xA5\xD9\xA0", "1234\xD9\xAB" "50"},     // ١٢٣٤٫٥٠
        {"\xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4\xD9\xAB\xDB\xB5\xDB\xB0", "1234\xD9\xAB" "50"},     // ۱۲۳۴٫۵۰
        {"\xE0\xA5\xA7\xE0\xA5\xA8\xE0\xA5\xA9\xE0\xA5\xAA.\xE0\xA5\xAB\xE0\xA5\xA6", "1234.50"}, // १२३४.५०
        {"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x95", "1,234.5"}, // １，２３４．５
        {"\xE2\x80\x8F" "12\xE2\x80\x8E:\xD8\x9C" "30\xE2\x81\xA9", "12:30"},                  // RLM, LRM, ALM, PDI
        {"\xF0\x9D\x9F\x8E\xF0\x9D\x9F\x97", "09"},                                             // mathematical bold digits
        {"1 234,50\xC2\xA0\xE2\x82\xAC", "1 234,50\xC2\xA0\xE2\x82\xAC"},                       // no-break space and € stay
        {"\xD9\xA9\xE2", "9\xE2"},                                                              // a cut sequence stays as it was
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(qm::PlainTypedText(c.typed), c.plain) << c.typed;
}

TEST(TypedTextTest, DigitsOfAScriptBothWays)
{
    EXPECT_EQ(qm::DigitValue(U'7'), 7);
    EXPECT_EQ(qm::DigitValue(U'\u0669'), 9);
    EXPECT_EQ(qm::DigitValue(U'\u066B'), -1); // the Arabic decimal separator is no digit
    EXPECT_EQ(qm::DigitValue(U'\u0965'), -1);
    EXPECT_EQ(qm::DigitValue(U'\uFF10'), 0);
    EXPECT_EQ(qm::DigitValue(U'A'), -1);
    EXPECT_EQ(qm::WithDigits("12:05", U'\u06F0'), "\xDB\xB1\xDB\xB2:\xDB\xB0\xDB\xB5");
    EXPECT_EQ(qm::WithDigits("12:05", U'0'), "12:05");
    EXPECT_EQ(qm::WithDigits("12:05", U'\u0661'), "12:05"); // not a zero: ASCII stays
}

} // namespace
