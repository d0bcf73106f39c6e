/*
 * Checks that byte-based cuts respect UTF-8 characters, that case is folded beyond ASCII, and that
 * formatting and replacing work in place.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, CutsNeverSplitAMultibyteCharacter)
{
    // The bytes are a, b, C3, A9, c, d. Three from the left would end between C3 and A9, and three
    // from the right would start at A9, so both cuts drop the whole character.
    const CString text("ab\xC3\xA9"
                       "cd"); // "abécd": é is two bytes
    EXPECT_EQ(text.Left(3), CString("ab"));
    EXPECT_EQ(text.Left(4), CString("ab\xC3\xA9"));
    EXPECT_EQ(text.Right(3), CString("cd"));
    EXPECT_EQ(text.Mid(0, 3), CString("ab"));
    CString cut = text;
    EXPECT_TRUE(cut.Truncate(3));
    EXPECT_EQ(cut, CString("ab"));
    EXPECT_EQ(qm::CharacterCount(text.str()), 5u);
}

TEST(CStringTest, CompareNoCaseFoldsEachCharacter)
{
    EXPECT_EQ(CString("Project").CompareNoCase("PROJECT"), 0);
    EXPECT_LT(CString("apple").CompareNoCase("Banana"), 0);
    EXPECT_EQ(qm::CompareNoCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0); // "Été" vs "éTÉ"
}

TEST(CStringTest, FormatAndReplace)
{
    CString s;
    s.Format("%s-%04d", "x", 42);
    EXPECT_EQ(s, "x-0042");
    EXPECT_EQ(s.Replace("0", "o"), 2);
    EXPECT_EQ(s, "x-oo42");
}

} // namespace
