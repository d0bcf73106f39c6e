/*
 * Checks how date spans and currency amounts are loaded from an archive. The bytes are put
 * together from a status and the value's parts, and one template reads any of the types back
 * through a memory file. Both types keep the loaded value even when the status makes them invalid.
 */
#include "platform/base/ArchiveOleValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the number's bytes as they lie in memory, which is the archive's low-byte-first order on
// a little-endian machine.
std::string U32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string F64(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

template <typename T>
T ReadFrom(const std::string& bytes)
{
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    T value;
    ar >> value;
    return value;
}

} // namespace

TEST(ArchiveOleValuesTest, SpanIsStatusThenDaysAndAnUnknownStatusIsInvalid)
{
    struct Case {
        std::uint32_t status;
        double days;
        COleDateTimeSpan::DateTimeSpanStatus loaded;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1.25, COleDateTimeSpan::valid},
        {1, 1.25, COleDateTimeSpan::invalid},
        {2, 0.0, COleDateTimeSpan::null},
        {7, 1.25, COleDateTimeSpan::invalid},
        {0, 1e300, COleDateTimeSpan::invalid}, // beyond what a span holds
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto span = ReadFrom<COleDateTimeSpan>(U32(c.status) + F64(c.days));
        EXPECT_EQ(span.GetStatus(), c.loaded) << c.status << " " << c.days;
        // The days are kept whatever the status becomes, even 1e300.
        EXPECT_EQ(span.GetTotalDays(), c.days);
    }
}

TEST(ArchiveOleValuesTest, CurrencyIsStatusThenHighThenLowWord)
{
    // The high part comes first: 1 and 2 give 1 * 2^32 + 2 = 0x100000002.
    const auto amount = ReadFrom<COleCurrency>(U32(0) + U32(0x00000001) + U32(0x00000002));
    EXPECT_EQ(amount.m_cur.int64, 0x100000002LL);
    EXPECT_EQ(amount.GetStatus(), COleCurrency::valid);
    // The two parts join to 0xFFFFFFFFFFFFD8F0, which is -10000 as a signed number. The unknown
    // status 9 loads as invalid.
    const auto negative = ReadFrom<COleCurrency>(U32(9) + U32(0xFFFFFFFF) + U32(0xFFFFD8F0));
    EXPECT_EQ(negative.m_cur.int64, -10000);
    EXPECT_EQ(negative.GetStatus(), COleCurrency::invalid);
}

TEST(ArchiveOleValuesTest, ValuesCutShortAreTheEndOfTheFile)
{
    // Four of the eight bytes of the days are there; in the next line the low part of the amount
    // is absent.
    EXPECT_THROW(ReadFrom<COleDateTimeSpan>(U32(0) + "1234"), CArchiveException);
    EXPECT_THROW(ReadFrom<COleCurrency>(U32(0) + U32(0)), CArchiveException);
}
