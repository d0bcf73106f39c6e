// A full sort compares the texts' sort keys where it can: the keys must order every pair of
// texts as the text comparison does, or rows land out of order.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datatable/TextCellOrder.h"

namespace qm::datatable {
namespace {

// Reduces a comparison result to -1, 0 or 1. memcmp promises only the sign of its answer, so raw
// values from two comparisons cannot be tested for equality.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(TextCellOrderTest, SortKeysOrderEveryPairAsTheTextsCompare)
{
    // clang-format off
    const std::vector<std::string> texts = {
        "", "$0.00", "$5.00", "$5", "$5.5", "$5.50", "$5.05", "$90.75", "$247.50", "$1,234.50", "$1234.5",
        "00:15", "0:15", "9:30", "09:30", "10:00", "100:00", "2.75", "2.5", "10.125", "0.25", "007",
        "7", "Task 9", "task 9", "Task 10", "Task 10 b", "Task 100", "Task", "Task ", "Tasks", "ABC",
        "abc", "a1b2c3d4e5f6g7h8i9", "a1b2c3d4e5f6g7h8j9", "Project 42", "Project 42 and more text here",
        "Project 420", "12345678901234567890", "12345678901234567891", "1.", "1.x", "1,x", "x", "#5",
        "5#", "be774603-7912-48b0", "be774603-7912-48b1"};
    // clang-format on
    for (bool noCase : {true, false}) {
        for (const std::string& a : texts) {
            // memcmp below reads the whole buffer, so the key has to fill all of it. A text is
            // also paired with itself, where differing leftover bytes would show up as a false
            // order.
            unsigned char ka[kSortKeyBytes];
            bool decidesA = false;
            ASSERT_TRUE(CellTextSortKey(a, noCase, '.', ka, decidesA)) << a;
            for (const std::string& b : texts) {
                unsigned char kb[kSortKeyBytes];
                bool decidesB = false;
                ASSERT_TRUE(CellTextSortKey(b, noCase, '.', kb, decidesB)) << b;
                const int byKey = Sign(std::memcmp(ka, kb, kSortKeyBytes));
                const int byText = Sign(CompareCellTexts(a, b, noCase, '.'));
                // Keys that differ must give the order of the texts. Equal keys prove equal texts
                // only when both sides say they decide; otherwise a tie is left open, as the text
                // comparison has to settle it.
                if (byKey != 0) {
                    EXPECT_EQ(byKey, byText) << '"' << a << "\" and \"" << b << "\" noCase " << noCase;
                } else if (decidesA && decidesB) {
                    EXPECT_EQ(byText, 0) << '"' << a << "\" and \"" << b << "\" noCase " << noCase;
                }
            }
        }
    }
}

TEST(TextCellOrderTest, TextsBeyondAsciiWithoutRegardToCaseHaveNoKey)
{
    unsigned char key[kSortKeyBytes];
    bool decides = true;
    // False means that no key can be used and the texts themselves must be compared. The same
    // bytes do get a key once case counts.
    EXPECT_FALSE(CellTextSortKey("\xC3\x89t\xC3\xA9", true, '.', key, decides));
    EXPECT_TRUE(CellTextSortKey("\xC3\x89t\xC3\xA9", false, '.', key, decides));
}

} // namespace
} // namespace qm::datatable
