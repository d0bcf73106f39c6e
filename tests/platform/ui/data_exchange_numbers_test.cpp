/*
 * Feeds text to the integer, unsigned and currency parsers for dialog fields and checks both the
 * values they accept and the input they refuse. The currency part also depends on the shared
 * locale formats, so it sets a decimal separator first and puts default formats back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/base/LocaleFormatValues.h"
#include "platform/ui/CDataExchange.h"

namespace {

// Numbers typed into dialog fields are read with the digits of any script the user types.
TEST(DataExchangeNumbersTest, TypedDigitsOfAnyScript)
{
    int value = 0;
    EXPECT_TRUE(qm::ui::ParseIntText("\xDB\xB4\xDB\xB2", value)); // ۴۲
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(qm::ui::ParseIntText(" -17 ", value));
    EXPECT_EQ(value, -17);
    EXPECT_FALSE(qm::ui::ParseIntText("1 7", value));
    // 99999999999 is above 2147483647, so overflow is refused instead of wrapping.
    EXPECT_FALSE(qm::ui::ParseIntText("99999999999", value));
    UINT unsignedValue = 0;
    EXPECT_TRUE(qm::ui::ParseUIntText("\xEF\xBC\x94\xEF\xBC\x92", unsignedValue)); // ４２
    EXPECT_EQ(unsignedValue, 42u);
    EXPECT_FALSE(qm::ui::ParseUIntText("-1", unsignedValue));
    EXPECT_TRUE(qm::ui::ParseUIntText("4294967295", unsignedValue));
    EXPECT_FALSE(qm::ui::ParseUIntText("4294967296", unsignedValue));

    CLocaleFormatValues formats;
    formats.m_decimalSeparator = "\xD9\xAB"; // ٫
    qm::SetLocaleFormats(formats);
    COleCurrency amount;
    EXPECT_TRUE(qm::ui::ParseCurrencyText("\xD9\xA1\xD9\xA2\xD9\xAB\xD9\xA5", amount)); // ١٢٫٥
    // COleCurrency counts ten-thousandths: 12.5 * 10000 = 125000.
    EXPECT_EQ(amount.m_cur.int64, 125000);
    qm::SetLocaleFormats(CLocaleFormatValues());
}

} // namespace
