/*
 * Checks the order in which an error message is chosen, system text first, then dispatch number,
 * then plain code, and that a thrown error keeps its details.
 */
#include "platform/base/ComError.h"

#include <gtest/gtest.h>

namespace {

TEST(ComErrorTest, MessageFallsBackToTheDispatchNumberThenToTheCode)
{
    // 0x8004FFFF is the top of the dispatch range: less 0x80040200 it leaves 0xFDFF, or 65023.
    struct Case {
        unsigned hr;
        const char* message;
    } cases[] = {
        {0x800706BAu, "The RPC server is unavailable."},
        {0x80040408u, "IDispatch error #520"},
        {0x8004FFFFu, "IDispatch error #65023"},
        {0x80040200u, "Unknown error 0x80040200"},
        {0x1u, "Unknown error 0x1"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(_com_error(static_cast<HRESULT>(c.hr)).ErrorMessage(), c.message) << std::hex << c.hr;
}

TEST(ComErrorTest, ThrownErrorCarriesItsInformation)
{
    try {
        qm::ThrowComError(E_FAIL, "bad reply", "qbsdk");
        FAIL();
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_STREQ(e.Description(), "bad reply");
        EXPECT_STREQ(e.Source(), "qbsdk");
    }
}

} // namespace
