// Money and text fields of the document file format.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "records/FileBytes.h"

using namespace qm::file;

TEST(FileBytesTest, MoneyIsRoundedToTheNearestUnitNotTruncated)
{
    // clang-format off
    struct Case {
        double amount;
        std::int64_t units;
    } cases[] = {
        {1.13f, 11300},   // 1.1299999952... as a float
        {0.29f, 2900},
        {0.39f, 3900},
        {12.34, 123400},  // 123399.99999999999 as a double
        {-1.0f, -10000},  // the "no rate of its own" marker
        {-0.29f, -2900},
        {0.00005, 1},     // halves round away from zero
        {0.0, 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(MoneyToFileUnits(c.amount), c.units) << c.amount;
}

TEST(FileBytesTest, MoneyOutsideTheRangeSaturatesAndNonFiniteGivesZero)
{
    EXPECT_EQ(MoneyToFileUnits(std::nan("")), 0);
    EXPECT_EQ(MoneyToFileUnits(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(MoneyToFileUnits(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(MoneyToFileUnits(-1e30), std::numeric_limits<std::int64_t>::min());
}

TEST(FileBytesTest, FloatRatesSurviveRepeatedSavesUnchanged)
{
    // A loaded record turns the stored units back into a float by dividing by 10000 in double;
    // the next save must find the same units again, and the float itself comes back unchanged.
    for (float rate : {1.13f, 0.29f, 0.39f, 19.99f, 123.45f, 0.01f, 0.05f, 1.20f}) {
        float value = rate;
        for (int save = 0; save < 3; ++save) {
            const std::int64_t units = MoneyToFileUnits(value);
            value = static_cast<float>(static_cast<double>(units) / 10000.0);
        }
        EXPECT_EQ(MoneyToFileUnits(value), MoneyToFileUnits(rate)) << rate;
        EXPECT_EQ(value, rate);
    }
}

TEST(FileBytesTest, SwappedMoneyDoubleBecomesRoundedUnits)
{
    BYTE b[8];
    const double amount = 12.34;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &amount, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<BYTE>(bits >> (56 - 8 * i)); // big-endian
    SwapMoneyDouble(b, 0);
    EXPECT_EQ(GetS64(b, 0), 123400);
}

TEST(FileBytesTest, TextWrittenAtFullWidthComesBackWhole)
{
    BYTE field[8];
    PutTextField(field, 0, 8, CString("ABCDEFGH"));
    EXPECT_EQ(GetTextField(field, 0, 8), "ABCDEFGH");
    PutTextField(field, 0, 8, CString("ABC"));
    EXPECT_EQ(GetTextField(field, 0, 8), "ABC");
    EXPECT_EQ(field[3], 0);
    EXPECT_EQ(field[7], 0);
}

TEST(FileBytesTest, LongTextIsCutAtACharacterBoundary)
{
    BYTE field[6];
    // "abcde" then a two-byte character: the sixth byte would be half of it.
    PutTextField(field, 0, 6, CString("abcde\xC3\xA9"));
    EXPECT_EQ(GetTextField(field, 0, 6), "abcde");
    EXPECT_EQ(field[5], 0);
}
