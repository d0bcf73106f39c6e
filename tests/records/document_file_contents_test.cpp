// Reading and writing whole files block by block: framing, checks against the bytes that
// remain, the byte-swapped variant, and damaged files.
#include <random>

#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "platform/base/CException.h"
#include "records/FileBytes.h"

using namespace qm::file;
using qm::test::ReadContents;
using qm::test::WriteContents;

namespace {

// Builds contents that use each kind of block: two entries in list 0, one in list 9, three records
// and one accounting block. Tests below compute offsets from the lengths of these names, so
// changing a text means changing those sums.
DocumentFileContents SampleContents()
{
    DocumentFileContents c;
    c.header.versionText = "2.5.1";
    JobEntryRead project;
    project.name = "Garden design";
    // Amounts are whole ten-thousandths: 452500 stands for 45.25.
    project.block.rate = 452500;
    project.block.slot = 1;
    project.block.active = 1;
    project.block.inAccounting = 1;
    project.block.entityType = 3;
    project.block.listId = CString('L', 36); // full width
    c.entries[0].push_back(project);
    // The same object is pushed a second time, so rate, active flag and entity type carry over
    // from the first entry. The accented name is 11 characters but 13 bytes in UTF-8.
    project.name = "Pruning \xC3\xA9t\xC3\xA9";
    project.block.slot = 3;
    project.block.listId = "80000001-1234567890";
    c.entries[0].push_back(project);
    JobEntryRead wage;
    wage.name = "Overtime";
    wage.block.slot = 1;
    c.entries[9].push_back(wage);

    for (int i = 0; i < 3; ++i) {
        TimeRecordRead r;
        r.block.start = {2024, 3, static_cast<std::int16_t>(10 + i), 9, 30, 15};
        r.block.elapsedSeconds = 3600 * (i + 1);
        r.block.pausedSeconds = 60;
        r.block.jobIndex[0] = 1;
        r.block.jobIndex[9] = 1;
        r.block.mark = static_cast<BYTE>(i % 2);
        // The first record has a negative rate, -1.0, to check that the sign survives.
        r.block.rate = i == 0 ? -10000 : 11300;
        r.block.expense = 2900;
        r.block.timingState = kTimingStopped;
        r.block.id = "0F8FAD5B-D9CB-469F-A165-70867728950E";
        // The last record has 999 characters of notes, the others 15.
        r.notes = i == 2 ? CString('n', 999) : CString("Notes\twith\ttabs");
        c.records.push_back(r);
    }

    AccountingSettingsRead a;
    a.block.enabled = 1;
    a.block.employeeFromOtherNames = 1;
    a.block.messageSetId = CString('M', 25); // full width
    a.pendingIds = {"0F8FAD5B-D9CB-469F-A165-70867728950E", "7B-1234"};
    a.computerName = "ledger-pc";
    a.companyFile = "/srv/books/company.qbw";
    c.accounting.push_back(a);
    return c;
}

void ExpectSameContents(const DocumentFileContents& a, const DocumentFileContents& b)
{
    // What a file holds is its bytes: equal contents write equal files.
    EXPECT_EQ(WriteContents(a), WriteContents(b));
}

// Passes only for a file exception with the end-of-file cause. Another cause is reported by
// number, and exceptions of other types go through to the test framework.
template <typename F>
::testing::AssertionResult ThrowsEndOfFile(F f)
{
    try {
        f();
    } catch (const CFileException& e) {
        if (e.m_cause == CFileException::endOfFile)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "file exception cause " << e.m_cause;
    }
    return ::testing::AssertionFailure() << "nothing thrown";
}

} // namespace

TEST(DocumentFileContentsTest, RoundTripKeepsEveryBlockAndText)
{
    const DocumentFileContents written = SampleContents();
    const std::vector<BYTE> bytes = WriteContents(written);
    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(bytes, read));
    EXPECT_TRUE(read.native);
    ExpectSameContents(read, written);
    // A field the writer left out would be missing from both byte lists compared above, so some
    // values are also checked directly.
    EXPECT_EQ(read.entries[0][0].block.listId, CString('L', 36));
    EXPECT_EQ(read.entries[0][1].name, "Pruning \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(read.records[2].notes, CString('n', 999));
    EXPECT_EQ(read.records[0].block.rate, -10000);
    ASSERT_EQ(read.accounting.size(), 1u);
    EXPECT_EQ(read.accounting[0].block.messageSetId, CString('M', 25));
    EXPECT_EQ(read.accounting[0].pendingIds[1], "7B-1234");
    EXPECT_EQ(read.accounting[0].companyFile, "/srv/books/company.qbw");
}

TEST(DocumentFileContentsTest, LayoutOfTheBlocksAfterTheHeader)
{
    DocumentFileContents c;
    JobEntryRead e;
    e.name = "Ab";
    e.block.slot = 1;
    c.entries[2].push_back(e);
    TimeRecordRead r;
    r.notes = "xyz";
    c.records.push_back(r);
    AccountingSettingsRead a;
    a.pendingIds = {"id1"};
    a.computerName = "pc";
    c.accounting.push_back(a);
    const std::vector<BYTE> b = WriteContents(c);
    // The sum follows the file: header, entry with its 2-byte name, record with 3 bytes of notes,
    // then the accounting block with one 37-byte ID and a 2-byte computer name.
    ASSERT_EQ(b.size(), kHeaderSize + 128 + 2 + 256 + 3 + 64 + 37 + 2);
    // The list counts start at offset 56 with four bytes each, so list 2 is at 56 + 8.
    EXPECT_EQ(GetS32(b.data(), 56 + 8), 1);
    EXPECT_EQ(GetU32(b.data(), 96), 1u);
    EXPECT_EQ(b[2682], 1);
    const BYTE* entry = b.data() + kHeaderSize;
    EXPECT_EQ(GetU16(entry, 0), 128);
    EXPECT_EQ(entry[2], 1);
    EXPECT_EQ(GetU32(entry, 4), 2u);
    EXPECT_EQ(std::memcmp(entry + 128, "Ab", 2), 0);
    // Each text directly follows its block without padding: 128 + 2 = 130 here, and 256 + 3 = 259
    // for the accounting block.
    const BYTE* record = entry + 130;
    EXPECT_EQ(GetU16(record, 0), 256);
    EXPECT_EQ(GetU32(record, 24), 3u);
    const BYTE* acct = record + 259;
    EXPECT_EQ(GetU16(acct, 0), 64);
    EXPECT_EQ(GetU32(acct, 36), 1u);
    EXPECT_EQ(GetU16(acct, 40), 2);
    // An ID takes 37 bytes whatever its length, with zeros after the text.
    EXPECT_EQ(std::memcmp(acct + 64, "id1\0", 4), 0);
    EXPECT_EQ(acct[64 + 36], 0);
    EXPECT_EQ(std::memcmp(acct + 64 + 37, "pc", 2), 0);
}

TEST(DocumentFileContentsTest, HeaderLengthSaysWhereTheFirstBlockStarts)
{
    DocumentFileContents c = SampleContents();
    std::vector<BYTE> b = WriteContents(c);
    PutU16(b.data(), 12, 4096);
    // The stated header length grows to 4096 and the same 1024 bytes are put in after the header.
    // A reader that used its own header size would take the filler for a block.
    b.insert(b.begin() + kHeaderSize, 1024, 0xEE);
    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(b, read));
    EXPECT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.accounting[0].computerName, "ledger-pc");
}

TEST(DocumentFileContentsTest, LongerBlockIsSkippedToItsEnd)
{
    DocumentFileContents c = SampleContents();
    std::vector<BYTE> b = WriteContents(c);
    // The first entry block grows to 160 bytes: 32 more bytes before its name.
    PutU16(b.data(), kHeaderSize, 160);
    // The extra bytes go between the 128 known ones and the name, so the name is found only by
    // following the stated length.
    b.insert(b.begin() + kHeaderSize + 128, 32, 0xAB);
    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(b, read));
    EXPECT_EQ(read.entries[0][0].name, "Garden design");
    EXPECT_EQ(read.entries[0][1].name, "Pruning \xC3\xA9t\xC3\xA9");
}

TEST(DocumentFileContentsTest, ShorterBlockIsReadOnFromItsEnd)
{
    DocumentFileContents c;
    JobEntryRead e;
    e.name = "Zed";
    c.entries[0].push_back(e);
    std::vector<BYTE> b = WriteContents(c);
    // A 100-byte block: its name starts at offset 100 of the 128 fixed bytes read; what
    // follows the name is not part of any block.
    PutU16(b.data(), kHeaderSize, 100);
    std::memcpy(b.data() + kHeaderSize + 100, "Zed", 3);
    // The reader takes 128 fixed bytes even though the block claims 100, so the file must still
    // hold them; only the old copy of the name behind them is cut off.
    b.resize(kHeaderSize + 128);
    b[2682] = 0;
    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(b, read));
    EXPECT_EQ(read.entries[0][0].name, "Zed");
}

TEST(DocumentFileContentsTest, NotThisFormat)
{
    const std::vector<BYTE> good = WriteContents(SampleContents());
    struct Case {
        const char* what;
        size_t offset;
        BYTE value;
    } cases[] = {
        {"magic", 1, 'X'},
        {"format number", 14, 2},
        {"entry block version 2", kHeaderSize + 2, 2},
        {"record block version 2", kHeaderSize + 3 * 128 + 13 + 13 + 8 + 2, 2},
        {"entry block length 0, which would never move on", kHeaderSize, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> b = good;
        b[c.offset] = c.value;
        // The length is a 16-bit number, so both of its bytes must be 0.
        if (c.offset == kHeaderSize)
            b[c.offset + 1] = 0;
        DocumentFileContents read;
        EXPECT_FALSE(ReadContents(b, read)) << c.what;
    }
    DocumentFileContents read;
    // A file one byte short of a full header is turned down with FALSE, not with an exception.
    EXPECT_FALSE(ReadContents(std::vector<BYTE>(good.begin(), good.begin() + kHeaderSize - 1), read));
}

TEST(DocumentFileContentsTest, CountsAndLengthsAreCheckedBeforeLoopingOrAllocating)
{
    const std::vector<BYTE> good = WriteContents(SampleContents());
    // Three entry blocks and their names of 13, 13 and 8 bytes come before the first record: 384 +
    // 34 = 418 bytes after the header.
    const size_t firstRecord = kHeaderSize + 3 * 128 + 13 + 13 + 8;
    // Counted back from the end: 64 fixed bytes, two IDs of 37, a computer name of 9 and a company
    // file of 22 make 169.
    const size_t accounting = good.size() - 64 - 2 * 37 - 9 - 22;
    struct Case {
        const char* what;
        size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"record count of four billion", 96, 0xFFFFFFFFu},
        {"job-list count of two billion", 56 + 4 * 4, 0x7FFFFFFFu},
        {"384-byte block count", 100, 0x10000000u},
        {"notes running past the end", firstRecord + 24, 100000u},
        {"name running past the end", kHeaderSize + 4, 5000u},
        {"pending ID count", accounting + 36, 0x40000000u},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> b = good;
        PutU32(b.data(), c.offset, c.value);
        DocumentFileContents read;
        // Each number claims more than the remaining bytes can hold, so the read has to end with
        // the end-of-file error.
        EXPECT_TRUE(ThrowsEndOfFile([&] { ReadContents(b, read); })) << c.what;
    }

    std::vector<BYTE> b = good;
    // A length with the top bit set exceeds the largest signed 32-bit number and ends in a memory
    // exception, not in the end-of-file error.
    PutU32(b.data(), firstRecord + 24, 0x80000000u);
    DocumentFileContents read;
    EXPECT_THROW(ReadContents(b, read), CMemoryException);
}

TEST(DocumentFileContentsTest, NegativeJobListCountAnnouncesNoBlocks)
{
    DocumentFileContents c;
    std::vector<BYTE> b = WriteContents(c);
    // A count of -5 is taken as no entries, and the rest of the file still loads.
    PutS32(b.data(), 56, -5);
    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(b, read));
    EXPECT_TRUE(read.entries[0].empty());
}

TEST(DocumentFileContentsTest, FileCutAtEveryOffsetFailsWithTheEndOfFileError)
{
    const std::vector<BYTE> good = WriteContents(SampleContents());
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        DocumentFileContents read;
        // Without a whole header the file is not recognised and FALSE comes back. From the full
        // header on, the announced blocks are missing or cut, which is a reading error.
        if (n < kHeaderSize)
            ASSERT_FALSE(ReadContents(cut, read)) << n;
        else
            ASSERT_TRUE(ThrowsEndOfFile([&] { ReadContents(cut, read); })) << n;
    }
}

TEST(DocumentFileContentsTest, RandomByteFlipsLoadOrFailWithAReadingError)
{
    const std::vector<BYTE> good = WriteContents(SampleContents());
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20240317);
    std::uniform_int_distribution<size_t> where(0, good.size() - 1);
    // Draws an `int` because the standard distribution does not accept character types such as
    // BYTE.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::vector<BYTE> b = good;
        const int flips = 1 + round % 4;
        for (int i = 0; i < flips; ++i)
            b[where(random)] = static_cast<BYTE>(byte(random));
        DocumentFileContents read;
        // Either result of the read is fine; what counts is that only these two exceptions come
        // out. Any other one fails the test.
        try {
            ReadContents(b, read);
        } catch (const CFileException& e) {
            ASSERT_EQ(e.m_cause, CFileException::endOfFile) << round;
        } catch (const CMemoryException&) {
        }
    }
}

TEST(DocumentFileContentsTest, ByteSwappedFileIsConvertedBlockByBlock)
{
    using qm::test::Append;
    using qm::test::BigEndianBytes;
    BigEndianBytes header = qm::test::SwappedHeader();
    header.U32(56, 2); // two Project entries
    header.U32(96, 1);
    header.U32(100, 1);
    header.U8(2682, 1);

    BigEndianBytes entry = qm::test::SwappedBlock(128);
    entry.U32(4, 4);
    // In this variant amounts are doubles, converted on reading to ten-thousandths: 45.67 becomes
    // 456700.
    entry.Double(8, 45.67);
    entry.U16(16, 9);
    entry.U32(28, 1234);

    BigEndianBytes record = qm::test::SwappedBlock(256);
    const std::uint16_t start[6] = {2023, 11, 5, 14, 0, 30};
    for (size_t i = 0; i < 6; ++i)
        record.U16(4 + 2 * i, start[i]);
    record.U32(16, 5400);
    record.U32(20, 120);
    record.U32(24, 2);
    record.U16(28, 1);
    // Neither 0.29 nor 1.13 has an exact binary form, so cutting off instead of rounding could
    // miss 2900 or -11300 by one.
    record.Double(52, 0.29);
    record.Double(60, -1.13);
    record.U16(68, 1);
    record.U32(76, 1234);
    record.U8(88, 0);
    record.Text(194, "ID-1");

    BigEndianBytes extra = qm::test::SwappedBlock(384);
    // An amount far beyond any 32-bit integer; the file must load all the same.
    extra.Double(16, 1e300);

    BigEndianBytes acct = qm::test::SwappedBlock(64);
    acct.U8(4, 1);
    acct.Text(8, "MSG-7");
    acct.U32(36, 1);
    // The computer name has 3 bytes, matching "box" at the end of the file, and the company file
    // has none.
    acct.U16(40, 3);
    acct.U16(42, 0);

    std::vector<BYTE> file = header.bytes();
    Append(file, entry.bytes());
    Append(file, "Alfa");
    // The same block serves both entries because the two names are 4 bytes long.
    Append(file, entry.bytes());
    Append(file, "Beta");
    Append(file, record.bytes());
    Append(file, "ok");
    Append(file, extra.bytes());
    Append(file, acct.bytes());
    std::vector<BYTE> id(37, 0);
    std::memcpy(id.data(), "ID-1", 4);
    Append(file, id);
    Append(file, "box");

    DocumentFileContents read;
    ASSERT_TRUE(ReadContents(file, read));
    EXPECT_FALSE(read.native);
    ASSERT_EQ(read.entries[0].size(), 2u);
    EXPECT_EQ(read.entries[0][1].name, "Beta");
    EXPECT_EQ(read.entries[0][0].block.rate, 456700);
    EXPECT_EQ(read.entries[0][0].block.slot, 9);
    EXPECT_EQ(read.entries[0][0].block.foreignNumber, 1234);
    ASSERT_EQ(read.records.size(), 1u);
    const TimeRecordBlock& r = read.records[0].block;
    EXPECT_EQ(r.start, (FileDateTime{2023, 11, 5, 14, 0, 30}));
    EXPECT_EQ(r.elapsedSeconds, 5400);
    EXPECT_EQ(r.pausedSeconds, 120);
    EXPECT_EQ(r.jobIndex[0], 1);
    EXPECT_EQ(r.rate, 2900);
    EXPECT_EQ(r.expense, -11300);
    EXPECT_EQ(r.timingState, 1);
    EXPECT_EQ(r.foreignNumber[0], 1234);
    EXPECT_EQ(r.id, "ID-1");
    EXPECT_EQ(read.records[0].notes, "ok");
    ASSERT_EQ(read.accounting.size(), 1u);
    EXPECT_EQ(read.accounting[0].block.messageSetId, "MSG-7");
    EXPECT_EQ(read.accounting[0].pendingIds.at(0), "ID-1");
    EXPECT_EQ(read.accounting[0].computerName, "box");
}
