/*
 * Checks how COM error codes become message texts, what a thrown error carries to its handler, and
 * how error information is kept per thread. It also covers the computer name call and its in-out
 * size argument. Thread error information outlives a single call, so the test that sets it also
 * clears it before it ends.
 */
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/ComError.h"
#include "platform/base/ComputerName.h"

TEST(ComError, MessageTextFallsBackAsTheComWrapperDoes)
{
    // Dispatch numbers are the code minus 0x80040200: 0x80040408 leaves 0x208, which is 520, and
    // 0x8004FFFF leaves 0xFDFF, which is 65023.
    struct Case {
        std::uint32_t hr;
        const char* text;
    } cases[] = {
        {0x80070005u, "Access is denied."},
        {0x800706BAu, "The RPC server is unavailable."},
        {0x800706BBu, "The RPC server is too busy to complete this operation."},
        {0x80040408u, "IDispatch error #520"},     // dispatch range without a system text
        {0x8004FFFFu, "IDispatch error #65023"},   // the range's last value
        {0x80040200u, "Unknown error 0x80040200"}, // the range's first value is not a dispatch error
        {0x80050001u, "Unknown error 0x80050001"},
        {0x1u, "Unknown error 0x1"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(_com_error(static_cast<HRESULT>(c.hr)).ErrorMessage(), c.text) << std::hex << c.hr;
}

TEST(ComError, ThrownErrorCarriesItsInformation)
{
    try {
        qm::ThrowComError(E_ACCESSDENIED, "wrong secret", "LedgerHostIU");
        FAIL();
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_ACCESSDENIED);
        EXPECT_STREQ(e.Description(), "wrong secret");
        EXPECT_STREQ(e.Source(), "LedgerHostIU");
        ASSERT_TRUE(e.ErrorInfo());
    }
    try {
        qm::ThrowComError(E_FAIL);
    } catch (const _com_error& e) {
        // With no description given there is no information object, yet Description() still
        // answers an empty text.
        EXPECT_FALSE(e.ErrorInfo());
        EXPECT_STREQ(e.Description(), "");
    }
}

TEST(ComError, ThreadErrorInfoIsPerThread)
{
    qm::SetThreadErrorInfo(std::make_shared<ComErrorInfo>("here", "src"));
    std::shared_ptr<const ComErrorInfo> seenElsewhere;
    // The join comes before the read below, so the worker's write to seenElsewhere has finished by
    // then.
    std::thread([&] { seenElsewhere = qm::GetThreadErrorInfo(); }).join();
    EXPECT_FALSE(seenElsewhere);
    ASSERT_TRUE(qm::GetThreadErrorInfo());
    EXPECT_STREQ(qm::GetThreadErrorInfo()->GetDescription(), "here");
    qm::SetThreadErrorInfo(nullptr);
    EXPECT_FALSE(qm::GetThreadErrorInfo());
}

TEST(ComputerName, FitsWindowsLimitsAndReportsSizeNeeded)
{
    char small[2];
    DWORD size = sizeof small;
    const CString name = qm::ComputerName();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_LE(name.GetLength(), 15);
    EXPECT_EQ(name.Find('.'), -1);
    // A one-character name fits in two bytes with its terminator, so the failure can only be
    // expected from two characters on. On failure size counts the terminator, on success it does
    // not: "AB" gives 3 here and 2 below.
    if (name.GetLength() >= 2) {
        EXPECT_FALSE(GetComputerName(small, &size));
        EXPECT_EQ(size, static_cast<DWORD>(name.GetLength() + 1));
    }
    char buffer[16];
    size = sizeof buffer;
    ASSERT_TRUE(GetComputerName(buffer, &size));
    EXPECT_STREQ(buffer, name);
    EXPECT_EQ(size, static_cast<DWORD>(name.GetLength()));
}
