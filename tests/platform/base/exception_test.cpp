/*
 * Checks the texts that exception classes build from a cause and an optional file name, and how
 * those texts are copied into fixed buffers.
 */
#include "platform/base/CException.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CExceptionTest, TextsNameTheFileOrSayUnnamed)
{
    EXPECT_EQ(CArchiveException(CArchiveException::badSchema).GetErrorText(),
              "an unnamed file contains an incorrect schema.");
    EXPECT_EQ(CArchiveException(CArchiveException::badSchema, "a.qk").GetErrorText(),
              "a.qk contains an incorrect schema.");
    EXPECT_EQ(CFileException(CFileException::endOfFile).GetErrorText(),
              "An attempt was made to access an unnamed file past its end.");
    // Relies on the causes being consecutive numbers ending at endOfFile; one added after it would
    // not be visited here.
    for (int cause = CFileException::genericException; cause <= CFileException::endOfFile; ++cause) {
        const CString text = CFileException(cause, -1, "x.qk").GetErrorText();
        EXPECT_GE(text.Find("x.qk"), 0) << cause;
    }
    for (int cause = CArchiveException::genericException; cause <= CArchiveException::badSchema; ++cause)
        EXPECT_GE(CArchiveException(cause, "y.qk").GetErrorText().Find("y.qk"), 0) << cause;
    EXPECT_FALSE(CMemoryException().GetErrorText().IsEmpty());
    EXPECT_TRUE(CUserException().GetErrorText().IsEmpty());
}

// Messages go into fixed buffers: they are cut to fit, never inside a character.
TEST(CExceptionTest, GetErrorMessageCutsAtACharacterBoundary)
{
    const std::string name = std::string(10, 'a') + "\xC3\xA9" + std::string(200, 'b');
    CFileException e(CFileException::fileNotFound, 2, name.c_str());
    // Room for 11 bytes and the terminator. The text starts with the name, so byte 11 would be the
    // first half of the two-byte character, and the cut falls back to 10.
    char buffer[12];
    EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "aaaaaaaaaa"); // 11 bytes would split the é
    char big[128];
    EXPECT_TRUE(e.GetErrorMessage(big, sizeof big));
    EXPECT_EQ(std::strlen(big), 127u);
    // An exception without a text answers false but still empties the buffer, so the earlier
    // message in big does not linger.
    EXPECT_FALSE(CUserException().GetErrorMessage(big, sizeof big));
    EXPECT_STREQ(big, "");
}
