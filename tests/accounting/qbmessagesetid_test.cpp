/*
 * Checks that message-set ids differ between seconds, between computers and across the repeated
 * hour of daylight saving. An id is a time part followed by a tail of seven characters; the tests
 * move the first through the clock and the second through the GUID source.
 */
#include "accounting/QBMessageSetID.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Guid.h"

namespace {

class MessageSetIDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reads the member at each call, so a test moves the clock by changing now.
        qm::SetClockForTesting([this] { return now; });
        UseComputer(1);
    }
    void TearDown() override
    {
        qm::SetClockForTesting({});
        qm::SetGuidSourceForTesting({});
        qm::ResetMessageSetIDTailForTesting();
    }
    // Each "computer" is a run of the program with its own random source.
    void UseComputer(std::uint8_t seed)
    {
        qm::SetGuidSourceForTesting([seed](GUID& g) {
            g = GUID{};
            // Computer 1 gets the bytes 37 to 44 and computer 2 the bytes 74 to 81.
            for (int i = 0; i < 8; ++i)
                g.Data4[i] = static_cast<std::uint8_t>(seed * 37 + i);
            return S_OK;
        });
        // The tail is kept for the run, so the one made from the earlier source has to be dropped.
        qm::ResetMessageSetIDTailForTesting();
    }
    std::int64_t now = 1772737629;
};

TEST_F(MessageSetIDTest, IdsDifferWhenTheClockAdvancedAndShareTheirTail)
{
    const CString first = qm::MakeMessageSetID();
    now += 1;
    const CString second = qm::MakeMessageSetID();
    EXPECT_NE(first, second);
    // Two 32-bit words give at most 16 hexadecimal digits, and the tail adds 7.
    EXPECT_LE(first.GetLength(), 23);
    EXPECT_EQ(first.Right(7), second.Right(7));
    EXPECT_EQ(first.Right(7), qm::MessageSetIDTail());
    // The time part is the OLE date's two words, low first, in lower-case hexadecimal.
    double oleDate = 25569.0 + double(now) / 86400.0;
    std::uint64_t bits;
    std::memcpy(&bits, &oleDate, 8);
    CString expected;
    expected.Format("%lx%lx", (unsigned long)(bits & 0xFFFFFFFFu), (unsigned long)(bits >> 32));
    EXPECT_EQ(second.Left(second.GetLength() - 7), expected);
}

TEST_F(MessageSetIDTest, TwoComputersInTheSameSecondGetDifferentIds)
{
    const CString here = qm::MakeMessageSetID();
    UseComputer(2);
    const CString there = qm::MakeMessageSetID();
    EXPECT_NE(here, there);
}

TEST_F(MessageSetIDTest, TheRepeatedHourAtTheEndOfDaylightSavingGivesNewIds)
{
    // 2026-11-01 01:30 EDT and, one hour later, 01:30 EST: the same local time.
    now = 1793511000;
    const CString daylight = qm::MakeMessageSetID();
    // The time part counts from UTC, so it moves on by 1/24 day while the local clock shows 01:30
    // again.
    now += 3600;
    const CString standard = qm::MakeMessageSetID();
    EXPECT_NE(daylight, standard);
}

TEST_F(MessageSetIDTest, WithoutARandomSourceTheTailStillTellsThisRunApart)
{
    qm::SetGuidSourceForTesting([](GUID&) { return E_FAIL; });
    qm::ResetMessageSetIDTailForTesting();
    const CString tail = qm::MessageSetIDTail();
    EXPECT_EQ(tail.GetLength(), 7);
    EXPECT_EQ(tail.str().find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // The fallback tail is kept too: a second call must not make a new one.
    EXPECT_EQ(qm::MessageSetIDTail(), tail);
}

} // namespace
