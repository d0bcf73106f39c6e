/*
 * Checks the two stages that turn a failed QuickBooks call into text for the user. CQBException
 * composes a message from the HRESULT, the step number and whatever COM error information is at
 * hand, either left on the thread or carried by the _com_error. FindQBHint and ComposeQBReportText
 * then decide whether that message is shown as it is, replaced by a numbered hint, or replaced by
 * a short form with the code and description. The thread's error information is shared state, so
 * it is set anew for each exception case and cleared after each fixture test.
 */
#include "accounting/CQBException.h"

#include <cstring>

#include <gtest/gtest.h>

#include "accounting/QBErrorText.h"

namespace {

constexpr HRESULT H(unsigned v) { return static_cast<HRESULT>(v); }

class QBExceptionTest : public ::testing::Test {
protected:
    // Error information belongs to the thread and outlives a test, so a leftover description would
    // turn up in the next test's message.
    void TearDown() override { qm::SetThreadErrorInfo(nullptr); }
};

TEST_F(QBExceptionTest, ComposesTheMessageFromTheFailedCallAndTheStep)
{
    // A description on the thread wins over the one in the _com_error ("link down", not
    // "ignored"). QB_PROGRAM_FAILURE yields the step's text alone, and steps 0 and 999 fall back
    // to the general sentence. With no description, the description and source parts are left out.
    // #520 is the code's offset from 0x80040200: 0x80040408 - 0x80040200 = 0x208 = 520.
    struct Case {
        int step;
        HRESULT hr;
        const char* threadDescription;
        const char* ownDescription;
        const char* expected;
    } cases[] = {
        {343, QB_PROGRAM_FAILURE, nullptr, nullptr, "User requested abort QuickBooks processing. "},
        {0, 0, nullptr, nullptr, "Error during Quickbooks integration function. "},
        {0, QB_PROGRAM_FAILURE, nullptr, nullptr, "Error during Quickbooks integration function. "},
        {999, QB_PROGRAM_FAILURE, nullptr, nullptr, "Error during Quickbooks integration function. "},
        {216, H(0x800706BA), "link down", "ignored",
         "Error Desc = link down, Error Source = rphost, Error Message = The RPC server is unavailable., "
         "HResult = 0x800706ba Error ProcessRequest. "},
        {216, H(0x800706BA), nullptr, "own words",
         "Error Desc = own words, Error Source = rphost, Error Message = The RPC server is unavailable., "
         "HResult = 0x800706ba Error ProcessRequest. "},
        {0, H(0x80040408), nullptr, nullptr, "Error Message = IDispatch error #520, HResult = 0x80040408 "},
    };
    for (const Case& c : cases) {
        qm::SetThreadErrorInfo(c.threadDescription ? std::make_shared<ComErrorInfo>(c.threadDescription, "rphost")
                                                   : nullptr);
        auto own = c.ownDescription ? std::make_shared<ComErrorInfo>(c.ownDescription, "rphost") : nullptr;
        CQBException e(c.step, c.hr, _com_error(c.hr, own));
        char buffer[1024];
        ASSERT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.expected) << c.step;
        // GetDescription answers with the thread's description only: for the "own words" row it is
        // empty although the message contains those words.
        EXPECT_STREQ(e.GetDescription(), c.threadDescription ? c.threadDescription : "");
        EXPECT_FALSE(qm::GetThreadErrorInfo()) << "the thread's information is taken once";
    }
}

TEST_F(QBExceptionTest, MessageIsCutToTheBufferAndANullBufferAnswersFalse)
{
    qm::SetThreadErrorInfo(std::make_shared<ComErrorInfo>(CString('x', 2000), ""));
    CQBException e(216, E_FAIL);
    char buffer[1024];
    // Filling the buffer with a non-zero byte makes strlen prove that the terminator was written:
    // 1023 characters and the null fill all 1024 bytes.
    std::memset(buffer, 'z', sizeof buffer);
    ASSERT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_FALSE(CQBException(216, E_FAIL).GetErrorMessage(nullptr, 10));
}

TEST(QBReportTextTest, HintsBelongToTheirStepsAndTheCompanyFileHintsToTheCompanyFileQuery)
{
    const CString message = "composed ";
    // clang-format off
    struct Case {
        // The same code can give different results by step: 0x800706BA has hint 336 at step 325
        // but none at 216. A hint also goes before the description form, as the last row has the
        // text "in use" and still expects 337.
        int step;
        unsigned hr;
        const char* description;
        bool companyFileQuery;
        UINT hint; // 0: no hint row
        bool sdkForm;
    } cases[] = {
        {372, 0x80040416, "", true, 192, false},
        {373, 0x80040417, "", true, 194, false},
        {372, 0x80040416, "", false, 0, false},
        {372, 0x80040416, "file is open", false, 0, true},
        {216, 0x800706BA, "", false, 0, false},
        {325, 0x800706BA, "", false, 336, false},
        {355, 0x8000401A, "", false, 374, false},
        {325, 0x8000401A, "", false, 0, false},
        {371, 0x80070005, "", false, 365, false},
        {212, 0x80040154, "", false, 212, false},
        {372, 0x80040422, "in use", false, 337, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const HRESULT hr = H(c.hr);
        EXPECT_EQ(FindQBHint(c.step, hr, c.companyFileQuery), c.hint) << c.step << " " << std::hex << c.hr;
        CString text = ComposeQBReportText(message, c.step, hr, c.description, c.companyFileQuery);
        // Without a hint or a description, the composed message must come through unchanged.
        CString expected = message;
        if (c.sdkForm)
            expected.Format("hr = 0x%x\r\n%s\r\n%s", c.hr, c.description, QBStepText(c.step).GetString());
        if (c.hint)
            expected.Format("message number %u\r\n%s\r\nhr = 0x%x\r\n%s", c.hint, QBStepText(int(c.hint)).GetString(),
                            c.hr, QBStepText(c.step).GetString());
        EXPECT_STREQ(text, expected) << c.step << " " << std::hex << c.hr;
    }
    // Find answers -1 when the phrase is missing, so a positive index means it is present and has
    // text before it.
    EXPECT_TRUE(QBStepText(337).Find("Single-User Mode") > 0);
}

} // namespace
