// Column, print and header settings of a document: a new document's values and the answers for
// columns outside 0..21.
#include <cstring>

#include "DocumentFixture.h"
#include "platform/base/StringResource.h"

namespace qm::test {
namespace {

using DocumentColumnsTest = DocumentTest;

TEST_F(DocumentColumnsTest, NewDocumentColumnDefaults)
{
    struct Expected {
        WORD data, header, order;
        LONG printWidth;
    };
    // One row per column, in column number order. The order values are a permutation of 1 to 22:
    // column 11 comes 19th, for example, and column 14 comes 12th.
    const Expected expected[DOC_COLUMN_COUNT] = {
        {0, 0x100, 1, 10},  {0, 0x100, 2, 10},    {0, 0x100, 3, 10},    {0, 0x100, 4, 10}, {0, 0, 5, 13},
        {0, 0, 6, 13},      {0x80, 0x100, 7, 14}, {0x80, 0x100, 8, 14}, {0, 0x100, 9, 14}, {0, 0x100, 10, 14},
        {0, 0x100, 11, 14}, {0, 0x100, 19, 14},   {0x40, 0x100, 20, 6}, {0, 0, 22, 999},   {0, 0, 12, 14},
        {0, 0, 13, 14},     {0, 0, 14, 14},       {0, 0, 15, 14},       {0, 0, 16, 14},    {0, 0, 17, 14},
        {0, 0, 18, 14},     {0, 0, 21, 14}};
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const Expected& e = expected[c];
        EXPECT_EQ(doc.GetColumnDataAlign(c), e.data) << c;
        EXPECT_EQ(doc.GetColumnHeaderAlign(c), e.header) << c;
        EXPECT_EQ(doc.GetColumnOrder(c), e.order) << c;
        EXPECT_EQ(doc.GetColumnPrintWidth(c), e.printWidth) << c;
        EXPECT_FALSE(doc.IsColumnHidden(c)) << c;
        EXPECT_TRUE(doc.GetColumnPrint(c)) << c;
        EXPECT_TRUE(doc.GetColumnTitle(c).IsEmpty()) << c;
        EXPECT_TRUE(doc.m_columnExport[static_cast<size_t>(c)]) << c;
    }
}

TEST_F(DocumentColumnsTest, ColumnsOutsideTheRangeGetFixedAnswersAndChangeNothing)
{
    // Every real column gets a value unlike its default, so an answer read from a neighbouring
    // column would show up below.
    doc.m_columnHidden.fill(TRUE);
    doc.m_columnTitle.fill(CString("Custom"));
    for (int c : {-1, 22, 30, 0xFFFF}) {
        EXPECT_FALSE(doc.IsColumnHidden(c)) << c;
        EXPECT_TRUE(doc.GetColumnTitle(c).IsEmpty()) << c;
        EXPECT_TRUE(doc.GetColumnHeaderText(c).IsEmpty()) << c;
        EXPECT_EQ(doc.GetColumnDataAlign(c), 0) << c;
        EXPECT_EQ(doc.GetColumnHeaderAlign(c), 0) << c;
        EXPECT_EQ(doc.GetColumnOrder(c), 0xFFFC) << c;
        EXPECT_TRUE(doc.GetColumnPrint(c)) << c;
        EXPECT_EQ(doc.GetColumnPrintWidth(c), 1) << c;
        // The setters must ignore such a column. A write that landed in a real one would be caught
        // by the loop at the end, which looks for a cleared flag or the width 77.
        doc.SetColumnPrint(c, FALSE);
        doc.SetColumnPrintWidth(c, 77);
    }
    // The hidden flag takes the column as a 16-bit number: 65536 + 3 is column 3.
    EXPECT_TRUE(doc.IsColumnHidden(0x10003));
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        EXPECT_TRUE(doc.GetColumnPrint(c)) << c;
        EXPECT_NE(doc.GetColumnPrintWidth(c), 77) << c;
    }
}

TEST_F(DocumentColumnsTest, PrintFlagsWidthsAndTitles)
{
    doc.SetColumnPrint(NOTES, FALSE);
    doc.SetColumnPrintWidth(NOTES, 40);
    EXPECT_FALSE(doc.GetColumnPrint(NOTES));
    EXPECT_EQ(doc.GetColumnPrintWidth(NOTES), 40);
    EXPECT_TRUE(doc.GetColumnPrint(ID));

    // 272 is a text of the document's string table.
    const CString fallback = qm::LoadStringResource(272);
    ASSERT_FALSE(fallback.IsEmpty());
    // The column has no title of its own yet, so the text of the string table is used. Once a
    // title is set it wins, in the header text as well.
    EXPECT_EQ(doc.GetColumnTitleOrDefault(272, CLIENT), fallback);
    doc.m_columnTitle[CLIENT] = "Customer name";
    EXPECT_EQ(doc.GetColumnTitleOrDefault(272, CLIENT), "Customer name");
    EXPECT_EQ(doc.GetColumnHeaderText(CLIENT), "Customer name");
    EXPECT_EQ(doc.GetColumnTitle(CLIENT), "Customer name");
}

TEST_F(DocumentColumnsTest, PrintFontAndPageHeader)
{
    LOGFONT font;
    doc.GetPrintFont(font);
    EXPECT_EQ(font.lfHeight, 100);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_STREQ(font.lfFaceName, "Courier New");

    // Starts from the font just read and changes three fields, so all others have known values for
    // the comparison.
    font.lfHeight = 120;
    font.lfItalic = 1;
    std::strcpy(font.lfFaceName, "DejaVu Sans Mono");
    doc.SetPrintFont(font);
    LOGFONT back;
    doc.GetPrintFont(back);
    // Compares the whole structure, including the bytes after the end of the face name, so the
    // font has to be kept as it was given.
    EXPECT_EQ(std::memcmp(&back, &font, sizeof font), 0);

    EXPECT_FALSE(doc.m_customHeader);
    // Setting a text also turns the custom header on, and setting an empty one turns it off; no
    // separate call is needed.
    doc.SetPrintHeaderText("Invoice 7");
    EXPECT_TRUE(doc.m_customHeader);
    EXPECT_EQ(doc.GetPrintHeaderText(), "Invoice 7");
    doc.SetPrintHeaderText("");
    EXPECT_FALSE(doc.m_customHeader);
}

} // namespace
} // namespace qm::test
