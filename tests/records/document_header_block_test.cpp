// The 3072-byte header: where each value lands, and the conversion of the byte-swapped variant.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "records/DocumentHeaderBlock.h"
#include "records/FileBytes.h"

using namespace qm::file;

namespace {

// Gives neighbouring fields values that differ where their types allow, so a value written to the
// wrong slot shows up as a wrong number. Array elements vary with their index, which lets a test
// read one late element and so check both the start and the stride of the array. byteOrder,
// headerLength and extraCount are not set here and keep what the type or the encoder gives them.
DocumentHeader DistinctHeader()
{
    DocumentHeader h;
    h.versionText = "2.5.1";
    h.reservedWord = 0xA1B2C3D4u;
    h.reservedByte = 0x5E;
    // The letters wrap after 'z', so the byte at index 31 is 'a' + 31 % 26, which is 'f'.
    for (size_t i = 0; i < h.reservedText.size(); ++i)
        h.reservedText[i] = static_cast<BYTE>('a' + i % 26);
    for (int k = 0; k < kJobLists; ++k)
        h.jobEntryCount[k] = k + 1;
    // 70000 does not fit in 16 bits; a count cut to that width would come back as 4464.
    h.recordCount = 70000;
    h.sortAscending = {1, 0, 1};
    h.sortNoCase = {0, 1, 1};
    h.sortUsed = {1, 1, 0};
    h.sortKey = {3, 22, 0};
    h.headerClickSort = 1;
    h.chevron = 1;
    h.placementFromWindow = 1;
    h.showState = 3;
    h.minPosition = {-1, -1};
    h.maxPosition = {-4, -5};
    h.normalRect = {10, 20, 630, 470};
    h.compact = 1;
    h.compactPosition = {11, 21};
    // The two state words stand in the block with B at 172 and A at 174, and their different
    // values expose an exchange.
    h.gridStateB = 0xFFFE;
    h.gridStateA = 0x1234;
    h.gridViewValue2 = -7;
    h.gridViewValue6 = 99;
    h.gridViewWord2 = 2;
    h.gridViewWord3 = 3;
    h.totalsMode = 2;
    for (int k = 0; k < kJobLists; ++k)
        h.budgetEntry[k] = static_cast<std::int16_t>(k * 3);
    h.budgetFilter = 4;
    h.budgetRemaining = 1;
    h.budgetExpenses = 1;
    h.budgetShow = 1;
    h.timeBudgetSeconds = 7200;
    h.chargeBudget = 123400;
    h.timeBudgetSet = 1;
    h.chargeBudgetSet = 1;
    h.roundingMode = 3;
    h.elapsedDecimal = 1;
    h.customStep = 25;
    h.pausedDecimal = 1;
    h.rateSourceList = 2;
    h.ratesInMenu = 1;
    h.alwaysSort = 1;
    for (int c = 0; c < kDocumentColumns; ++c) {
        h.columnWidth[c] = static_cast<std::int16_t>(100 + c);
        h.columnHidden[c] = static_cast<BYTE>(c % 2);
        h.columnDataAlign[c] = 0x80;
        h.columnHeaderAlign[c] = 0x200;
        h.columnTitle[c].Format("Title %d", c);
        // Positions count from 1 and run backwards here, so column 0 gets 22 and column 21 gets 1.
        h.columnPosition[c] = static_cast<BYTE>(22 - c);
        h.columnExport[c] = static_cast<BYTE>(c % 3 == 0);
        h.columnPrint[c] = static_cast<BYTE>(c % 5 == 0);
        h.columnPrintWidth[c] = static_cast<std::int16_t>(500 + c);
    }
    h.exportOption = {1, 0, 1, 0, 1, 1};
    h.notesNextLine = 1;
    h.printTotals = 1;
    h.printBlankLine = 1;
    h.printColumnNames = 1;
    h.printPageHeader = 1;
    h.printAll = 1;
    h.fontHeight = 120;
    h.fontWeight = 700;
    h.fontItalic = 1;
    h.fontFace = "Courier New";
    h.customHeader = 1;
    h.headerText = "Invoice for March";
    h.defaultsSource = 1;
    h.defaultMark = 1;
    for (int k = 0; k < kJobLists; ++k) {
        h.defaultIndex[k] = static_cast<std::uint16_t>(k + 2);
        h.templateIndex[k] = static_cast<std::int16_t>(k + 4);
    }
    h.templateMark = 1;
    h.accountingCount = 1;
    return h;
}

// The vector starts with zero bytes, so gaps between fields compare equal. Its size has to be
// kHeaderSize, because the tests index the block up to its last byte.
std::vector<BYTE> Encode(const DocumentHeader& h)
{
    std::vector<BYTE> b(kHeaderSize);
    EncodeHeaderBlock(h, b.data());
    return b;
}

// Passing means that both headers would be stored as the same 3072 bytes.
void ExpectSameHeader(const DocumentHeader& a, const DocumentHeader& b)
{
    // Byte images compare every field at once.
    EXPECT_EQ(Encode(a), Encode(b));
}

} // namespace

// The offsets are literal numbers, so moving a field in the encoder fails here even if the decoder
// moves with it, a change that the round trip below would not notice.
TEST(DocumentHeaderBlockTest, ValuesLandAtTheirOffsets)
{
    const std::vector<BYTE> b = Encode(DistinctHeader());
    EXPECT_EQ(b[0], 'Q');
    EXPECT_EQ(b[1], 'K');
    EXPECT_EQ(b[4], 2);
    // Six bytes take in the terminator behind the five characters.
    EXPECT_EQ(std::memcmp(&b[5], "2.5.1\0", 6), 0);
    EXPECT_EQ(GetU16(b.data(), 12), 3072);
    EXPECT_EQ(b[14], 1);
    EXPECT_EQ(GetU32(b.data(), 16), 0xA1B2C3D4u);
    EXPECT_EQ(b[20], 0x5E);
    EXPECT_EQ(b[21], 'a');
    EXPECT_EQ(b[52], 'a' + 31 % 26);
    EXPECT_EQ(GetS32(b.data(), 56), 1);
    EXPECT_EQ(GetS32(b.data(), 92), 10);
    EXPECT_EQ(GetU32(b.data(), 96), 70000u);
    EXPECT_EQ(GetU32(b.data(), 100), 0u);
    EXPECT_EQ(b[104], 1);
    EXPECT_EQ(b[105], 0);
    // The sort flags are packed as three triples from 104, 107 and 110, so 108 is sortNoCase[1]
    // and 112 is sortUsed[2]. The 16-bit keys follow from 114.
    EXPECT_EQ(b[108], 1);
    EXPECT_EQ(b[111], 1);
    EXPECT_EQ(b[112], 0);
    EXPECT_EQ(GetU16(b.data(), 116), 22);
    EXPECT_EQ(b[120], 1);
    EXPECT_EQ(b[121], 1);
    EXPECT_EQ(b[124], 1);
    EXPECT_EQ(b[125], 3);
    EXPECT_EQ(GetS32(b.data(), 128), -1);
    EXPECT_EQ(GetS32(b.data(), 140), -5);
    EXPECT_EQ(GetS32(b.data(), 144), 10);
    EXPECT_EQ(GetS32(b.data(), 156), 470);
    EXPECT_EQ(b[160], 1);
    EXPECT_EQ(GetS32(b.data(), 168), 21);
    EXPECT_EQ(GetU16(b.data(), 172), 0xFFFE);
    EXPECT_EQ(GetU16(b.data(), 174), 0x1234);
    EXPECT_EQ(GetS32(b.data(), 176), -7);
    EXPECT_EQ(GetS32(b.data(), 180), 99);
    EXPECT_EQ(GetU16(b.data(), 184), 2);
    EXPECT_EQ(GetU16(b.data(), 186), 3);
    EXPECT_EQ(b[188], 2);
    // The entries start at 190 with two bytes each, so entry 9 is at 208 and holds 9 * 3 = 27.
    EXPECT_EQ(GetS16(b.data(), 208), 27);
    EXPECT_EQ(b[210], 4);
    EXPECT_EQ(b[213], 1);
    EXPECT_EQ(GetS32(b.data(), 216), 7200);
    EXPECT_EQ(GetS64(b.data(), 220), 123400);
    EXPECT_EQ(b[228], 1);
    EXPECT_EQ(b[229], 1);
    EXPECT_EQ(b[230], 3);
    EXPECT_EQ(b[232], 25);
    EXPECT_EQ(b[234], 2);
    EXPECT_EQ(b[236], 1);
    EXPECT_EQ(GetS16(b.data(), 238), 100);
    EXPECT_EQ(GetS16(b.data(), 238 + 2 * 21), 121);
    EXPECT_EQ(GetS16(b.data(), 238 + 2 * 22), 0); // room for 30 columns, 22 used
    EXPECT_EQ(b[299], 1);
    EXPECT_EQ(GetU16(b.data(), 328), 0x80);
    EXPECT_EQ(GetU16(b.data(), 388 + 2 * 21), 0x200);
    // Each title takes 32 bytes from 448, which puts title 21 at 1120.
    EXPECT_EQ(std::memcmp(&b[448 + 32 * 21], "Title 21\0", 9), 0);
    EXPECT_EQ(b[1408], 22);
    EXPECT_EQ(b[1429], 1);
    // The positions have thirty slots too; 1430 is the first one behind the 22 in use and stays
    // zero.
    EXPECT_EQ(b[1430], 0);
    EXPECT_EQ(b[1438], 1);
    EXPECT_EQ(b[1468], 1);
    EXPECT_EQ(b[1473], 1);
    EXPECT_EQ(b[1474], 1);
    EXPECT_EQ(b[1475], 1);
    EXPECT_EQ(b[1505], 1);
    EXPECT_EQ(b[1509], 1);
    EXPECT_EQ(GetS32(b.data(), 1512), 120);
    EXPECT_EQ(GetS32(b.data(), 1516), 700);
    EXPECT_EQ(b[1520], 1);
    EXPECT_EQ(std::memcmp(&b[1521], "Courier New\0", 12), 0);
    EXPECT_EQ(b[1553], 1);
    EXPECT_EQ(std::memcmp(&b[1554], "Invoice for March\0", 18), 0);
    EXPECT_EQ(GetS16(b.data(), 2578), 500);
    EXPECT_EQ(b[2638], 1);
    EXPECT_EQ(b[2639], 1);
    EXPECT_EQ(GetU16(b.data(), 2640), 2);
    EXPECT_EQ(b[2660], 1);
    EXPECT_EQ(GetS16(b.data(), 2662 + 18), 13);
    EXPECT_EQ(b[2682], 1);
    // The rest of the block must be zero. ASSERT stops at the first wrong byte instead of
    // reporting up to 389 of them.
    for (size_t i = 2683; i < kHeaderSize; ++i)
        ASSERT_EQ(b[i], 0) << i;
}

TEST(DocumentHeaderBlockTest, DecodeGivesBackWhatWasEncoded)
{
    const DocumentHeader h = DistinctHeader();
    const std::vector<BYTE> b = Encode(h);
    ExpectSameHeader(DecodeHeaderBlock(b.data()), h);
}

TEST(DocumentHeaderBlockTest, FullWidthTitlesAndHeaderTextComeBackWhole)
{
    DocumentHeader h;
    // Thirty-two characters fill the title slot and leave no terminator, so the decoder has to end
    // the text by the slot's width. The header text does the same with its 1024 bytes from 1554 to
    // 2577, while the face name keeps one zero byte.
    h.columnTitle[4] = CString('T', 32);
    h.headerText = CString('H', 1024);
    h.fontFace = CString('F', 31);
    const std::vector<BYTE> b = Encode(h);
    const DocumentHeader back = DecodeHeaderBlock(b.data());
    EXPECT_EQ(back.columnTitle[4], CString('T', 32));
    EXPECT_EQ(back.columnTitle[5], "");
    EXPECT_EQ(back.headerText, CString('H', 1024));
    EXPECT_EQ(back.fontFace, CString('F', 31));
}

// SwapHeaderBlock changes the block in place and must run before the decoder: the length 3072 is
// stored here as 0C 00, which reads as 12 in the native order.
TEST(DocumentHeaderBlockTest, ByteSwappedHeaderIsConverted)
{
    // Built by hand in big-endian order, independent of the converter.
    std::vector<BYTE> b(kHeaderSize, 0);
    auto be16 = [&](size_t o, std::uint16_t v) {
        b[o] = static_cast<BYTE>(v >> 8);
        b[o + 1] = static_cast<BYTE>(v);
    };
    auto be32 = [&](size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[o + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (24 - 8 * i));
    };
    b[0] = 'Q';
    b[1] = 'K';
    b[4] = 1;
    be16(12, 3072);
    b[14] = 1;
    be32(16, 0x01020304);
    be32(56 + 4 * 3, 3);
    be32(96, 2);
    be32(100, 1);
    be16(114, 5);
    be16(118, 22);
    be16(172, 0x0102);
    be32(176, 0xFFFFFFFEu);
    be16(190 + 2 * 9, 7);
    be32(216, 3600);
    const double budget = 250.75;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &budget, sizeof bits);
    // The budget is a double in this variant, with its high half at 220 and its low half at 224.
    be32(220, static_cast<std::uint32_t>(bits >> 32));
    be32(224, static_cast<std::uint32_t>(bits));
    be16(238 + 2 * 29, 0x0203); // the last of the thirty width slots is swapped too
    be32(1516, 400);
    be16(2662 + 2 * 9, 0xFFFF);

    SwapHeaderBlock(b.data());
    const DocumentHeader h = DecodeHeaderBlock(b.data());
    EXPECT_EQ(h.headerLength, 3072);
    EXPECT_EQ(h.reservedWord, 0x01020304u);
    EXPECT_EQ(h.jobEntryCount[3], 3);
    EXPECT_EQ(h.recordCount, 2u);
    EXPECT_EQ(h.extraCount, 1u);
    EXPECT_EQ(h.sortKey[0], 5);
    EXPECT_EQ(h.sortKey[2], 22);
    EXPECT_EQ(h.gridStateB, 0x0102);
    EXPECT_EQ(h.gridViewValue2, -2);
    EXPECT_EQ(h.budgetEntry[9], 7);
    EXPECT_EQ(h.timeBudgetSeconds, 3600);
    // The double has become a whole number of ten-thousandths: 250.75 * 10000 = 2507500.
    EXPECT_EQ(h.chargeBudget, 2507500);
    // Slot 29 lies beyond the 22 columns in use, so the test reads it from the block itself.
    EXPECT_EQ(GetU16(b.data(), 238 + 2 * 29), 0x0203);
    EXPECT_EQ(h.fontWeight, 400);
    EXPECT_EQ(h.templateIndex[9], -1);
}
