// Saving and opening whole time documents in the current file format.
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "DocumentFixture.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "records/CQBSettings.h"
#include "records/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

using namespace qm::file;

namespace {

// LoadReports requires the last message box of a failed load to begin with this text.
constexpr const char* kReadError = "Error reading Quillmark data.";

using qm::test::Load;
using qm::test::Save;

// A little-endian image of the expected header, put together field by field.
class ExpectedHeader {
public:
    // Starting from zeros means that an offset no test line sets is itself expected to be zero.
    ExpectedHeader() : b(kHeaderSize, 0) {}
    // Uses at(), so a wrong offset throws instead of writing outside the image.
    void U8(size_t o, BYTE v) { b.at(o) = v; }
    void U16(size_t o, std::uint16_t v)
    {
        // Low byte first: 3072 is 0x0C00 and is stored as 00 0C.
        U8(o, static_cast<BYTE>(v));
        U8(o + 1, static_cast<BYTE>(v >> 8));
    }
    void U32(size_t o, std::uint32_t v)
    {
        U16(o, static_cast<std::uint16_t>(v));
        U16(o + 2, static_cast<std::uint16_t>(v >> 16));
    }
    // Copies the characters without their terminator; the zeros already in the image end the text.
    // Only the first offset is range checked, so the text must fit.
    void Text(size_t o, const char* t) { std::memcpy(&b.at(o), t, std::strlen(t)); }
    std::vector<BYTE> b;
};

} // namespace

// Base of the file tests: it records message boxes instead of showing them and puts the current
// folder back after each test.
class DocumentFileTest : public qm::test::DocumentTest {
protected:
    // Opening a document makes its folder current; the temporary folders go when a test ends.
    ~DocumentFileTest() override { std::filesystem::current_path(m_folder); }

    // Tests check this for the exact messages, or for none when a load should be silent.
    qm::test::MessageBoxRecorder boxes;

private:
    // Taken while the fixture is being built, before a test body can open a document and change
    // the folder.
    std::filesystem::path m_folder = std::filesystem::current_path();
};

// Pins the format itself. Round-trip tests can't notice a field that moved in both the writer and
// the reader, but this comparison with fixed offsets does.
TEST_F(DocumentFileTest, NewDocumentWithoutAViewIsWrittenByteForByte)
{
    const std::vector<BYTE> bytes = Save(doc);
    // Has to stop the test on failure, because the code below slices the header and reads the
    // accounting block from these bytes.
    ASSERT_EQ(bytes.size(), kHeaderSize + kAccountingBlockSize);

    ExpectedHeader e;
    e.Text(0, "QK");
    e.U8(4, 2);
    e.Text(5, "2.5.1");
    e.U16(12, 3072);
    e.U8(14, 1);
    e.U8(104, 1); // every level ascending, none used
    e.U8(105, 1);
    e.U8(106, 1);
    e.U8(120, 1); // header-click sorting
    e.U8(125, 1); // normal show state, placement not from a window
    e.U16(184, 1);
    e.U16(186, 1);
    e.U8(230, 1); // rounding to the minute
    e.U8(232, 5);
    const std::uint16_t widths[22] = {33, 29, 33,  29, 24, 24, 32, 32, 32, 32, 32,
                                      24, 10, 140, 32, 32, 32, 32, 32, 32, 32, 32};
    // A permutation of 1 to 22, not a simple sequence: columns 11, 12 and 13 stand at 19, 20 and
    // 22, and columns 14 to 20 move up to 12 to 18.
    const BYTE positions[22] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 22, 12, 13, 14, 15, 16, 17, 18, 21};
    const std::uint16_t printWidths[22] = {10, 10, 10,  10, 13, 13, 14, 14, 14, 14, 14,
                                           14, 6,  999, 14, 14, 14, 14, 14, 14, 14, 14};
    for (size_t c = 0; c < 22; ++c) {
        e.U16(238 + 2 * c, widths[c]);
        e.U16(328 + 2 * c, c == 6 || c == 7 ? 0x80 : c == 12 ? 0x40 : 0);
        e.U16(388 + 2 * c, c <= 3 || (c >= 6 && c <= 12) ? 0x100 : 0);
        e.U8(1408 + c, positions[c]);
        e.U8(1438 + c, 1);
        e.U8(1475 + c, 1);
        e.U16(2578 + 2 * c, printWidths[c]);
    }
    for (size_t i = 0; i < 4; ++i)
        e.U8(1468 + i, 1);
    e.U8(1474, 1);
    e.U8(1505, 1);
    e.U8(1507, 1);
    e.U8(1508, 1);
    e.U8(1509, 1);
    e.U32(1512, 100);
    e.U32(1516, 400);
    e.Text(1521, "Courier New");
    e.U8(2638, 1);
    e.U8(2682, 1);

    const std::vector<BYTE> header(bytes.begin(), bytes.begin() + kHeaderSize);
    // Stops at the first difference and names its offset, which points to the field at fault.
    for (size_t i = 0; i < kHeaderSize; ++i)
        ASSERT_EQ(header[i], e.b[i]) << "header offset " << i;

    const BYTE* acct = bytes.data() + kHeaderSize;
    // The block opens with its own length as a 16-bit word, then a byte of 1; with no accounting
    // settings the rest is zero.
    EXPECT_EQ(GetU16(acct, 0), 64);
    EXPECT_EQ(acct[2], 1);
    for (size_t i = 3; i < 64; ++i)
        EXPECT_EQ(acct[i], 0) << "accounting offset " << i;
}

// Saving the loaded document again must give the same bytes, so a setting changed on the way in
// shows up without being listed here.
TEST_F(DocumentFileTest, NewDocumentReadBackHasTheSameSettings)
{
    const std::vector<BYTE> first = Save(doc);
    CLedgerlyDoc loaded;
    // The document lives on the stack, so the framework must not delete it when it closes.
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, first);
    EXPECT_EQ(Save(loaded), first);
    // The one entry is the default in slot 0, which a new document already has; loading must not
    // add a second one.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        EXPECT_EQ(loaded.m_jobLists[list].GetSize(), 1) << list;
    EXPECT_TRUE(boxes.Shown().empty());
}

namespace {

// A document with entries in two lists, three records and accounting settings.
void FillDocument(CLedgerlyDoc& doc)
{
    // The 36-character list ID and, further down, the 999-character notes and 1024-character
    // header text make the round trip cover long strings as well as short ones.
    doc.AddJobEntry(JOB_PROJECT, CProjectCost("Garden design", 45.25f, TRUE, CString('L', 36), TRUE, 1, 0));
    doc.AddJobEntry(JOB_PROJECT, CProjectCost("Pruning", 1.13f, FALSE, "80000001-99", FALSE, 0, 0));
    doc.AddJobEntry(JOB_CLIENT, CProjectCost("Acme", 0.39f, TRUE, CString(), FALSE, 0, 0));
    const float rates[] = {-1.0f, 1.13f, 0.29f};
    const float expenses[] = {0.0f, 0.39f, 12.34f};
    // The records differ in date, times, rate, mark and job indexes so that a mix-up shows. For i
    // = 1: start 5 March 08:15:30, elapsed 3601 s, paused 60 s, so the stop is 09:16:31.
    for (int i = 0; i < 3; ++i) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        r->m_start = CTime(2024, 3, 4 + i, 8, 15, 30);
        r->m_elapsed = CTimeSpan(3600 + i);
        r->m_paused = CTimeSpan(60 * i);
        r->m_stop = r->m_start + r->m_elapsed + r->m_paused;
        r->m_hourlyRate = rates[i];
        r->m_expense = expenses[i];
        r->m_mark = i % 2;
        r->m_jobIndex[JOB_PROJECT] = 1 + i % 2;
        r->m_jobIndex[JOB_CLIENT] = i == 2 ? 1 : 0;
        // The middle record has the long notes; the other two have 13 characters with a tab
        // inside, a length the offset arithmetic of later tests relies on.
        r->m_notes = i == 1 ? CString('n', 999) : CString("Hedge\ttrimmed");
    }
    doc.m_columnTitle[3] = CString('T', 32);
    doc.m_headerText = CString('H', 1024);
    doc.m_customHeader = TRUE;
    doc.m_roundingMode = 3;
    doc.m_customStep = 25;
    doc.m_budgetFilter = 4;
    doc.m_budgetEntry[JOB_CLIENT] = 1;
    doc.m_budgetShow = TRUE;
    doc.m_timeBudget = COleDateTimeSpan(0, 2, 0, 0);
    // Twelve units and 3400 ten-thousandths, that is 12.34, held as the integer 123400.
    doc.m_chargeBudget = COleCurrency(12, 3400);
    doc.m_defaultsSource = 0;
    doc.m_defaultIndex[JOB_PROJECT] = 2;
    // Values that nothing else here produces, to show that the reserved fields are carried through
    // a load and a save.
    doc.m_reservedWord = 0xCAFEF00D;
    doc.m_reservedByte = 7;
    CQBSettings& qb = *doc.GetQBSettings();
    qb.m_bEnabled = TRUE;
    qb.m_bVendorList = TRUE;
    qb.SetPendingExport(CString('M', 25), {"0F8FAD5B-D9CB-469F-A165-70867728950E", "7B-1234"});
    qb.SetQBComputerName("ledger-pc");
    qb.SetCompanyFile("/srv/books/company.qbw");
}

// Walks the list from its head, since records are reached by position and not by number. The index
// must be below the record count, or the walk runs off the end; callers check the count first
// where a load could have changed it.
const CTimeRec& RecordAt(const CLedgerlyDoc& doc, int index)
{
    POSITION pos = doc.GetFirstRecordPosition();
    const CObject* obj = nullptr;
    // GetNext returns the current record and moves on, so index + 1 steps leave obj at the wanted
    // record.
    for (int i = 0; i <= index; ++i)
        obj = doc.GetRecords().GetNext(pos);
    return *static_cast<const CTimeRec*>(obj);
}

} // namespace

// Equal bytes alone would also result if saving and loading both ignored a field, so single values
// are checked as well.
TEST_F(DocumentFileTest, DocumentRoundTripsExactly)
{
    FillDocument(doc);
    const std::vector<BYTE> first = Save(doc);
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, first);
    EXPECT_EQ(Save(loaded), first);
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_EQ(loaded.GetRecords().GetCount(), 3);
    const CTimeRec& r = RecordAt(loaded, 1);
    EXPECT_EQ(r.m_start, CTime(2024, 3, 5, 8, 15, 30));
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 3601);
    EXPECT_EQ(r.m_paused.GetTotalSeconds(), 60);
    EXPECT_EQ(r.m_notes, CString('n', 999));
    EXPECT_EQ(r.m_jobIndex[JOB_PROJECT], 2);
    EXPECT_EQ(r.m_mark, 1);
    EXPECT_EQ(r.m_id, RecordAt(doc, 1).m_id);
    EXPECT_EQ(RecordAt(loaded, 0).m_hourlyRate, -1.0f);
    // Slot 0 is the default entry, so the first entry added is in slot 1.
    const auto* entry = static_cast<const CProjectCost*>(loaded.m_jobLists[JOB_PROJECT].GetAt(1));
    EXPECT_EQ(entry->m_name, "Garden design");
    EXPECT_EQ(entry->m_listID, CString('L', 36));
    EXPECT_EQ(entry->m_entityType, 1);
    EXPECT_EQ(loaded.m_columnTitle[3], CString('T', 32));
    EXPECT_EQ(loaded.m_headerText, CString('H', 1024));
    EXPECT_EQ(loaded.m_roundingMode, 3);
    EXPECT_EQ(loaded.m_budgetEntry[JOB_CLIENT], 1);
    EXPECT_EQ(loaded.m_chargeBudget.m_cur.int64, 123400);
    // Two hours: 2 * 3600 = 7200 seconds.
    EXPECT_EQ(loaded.m_timeBudget.GetRoundedSeconds(), 7200);
    EXPECT_EQ(loaded.m_reservedWord, 0xCAFEF00Du);
    EXPECT_EQ(loaded.m_reservedByte, 7);
    const CQBSettings& qb = *loaded.GetQBSettings();
    EXPECT_TRUE(qb.m_bEnabled);
    EXPECT_TRUE(qb.m_bVendorList);
    EXPECT_EQ(qb.GetPendingExportID(), CString('M', 25));
    EXPECT_EQ(qb.GetPendingRecordIDs().size(), 2u);
    EXPECT_EQ(qb.GetQBComputerName(), "ledger-pc");
    EXPECT_EQ(qb.GetCompanyFile(), "/srv/books/company.qbw");
}

// Each pass loads what the previous one saved, so a rounding error of even one float step per load
// would add up and break the exact comparisons.
TEST_F(DocumentFileTest, RatesAndExpensesSurviveThreeSavesUnchanged)
{
    FillDocument(doc);
    std::vector<BYTE> bytes = Save(doc);
    for (int save = 0; save < 3; ++save) {
        CLedgerlyDoc next;
        next.m_bAutoDelete = FALSE;
        Load(next, bytes);
        bytes = Save(next);
        EXPECT_EQ(RecordAt(next, 1).m_hourlyRate, 1.13f);
        EXPECT_EQ(RecordAt(next, 2).m_hourlyRate, 0.29f);
        EXPECT_EQ(RecordAt(next, 1).m_expense, 0.39f);
        EXPECT_EQ(RecordAt(next, 2).m_expense, 12.34f);
        EXPECT_EQ(static_cast<const CProjectCost*>(next.m_jobLists[JOB_PROJECT].GetAt(2))->m_rate, 1.13f);
        EXPECT_EQ(static_cast<const CProjectCost*>(next.m_jobLists[JOB_CLIENT].GetAt(1))->m_rate, 0.39f);
    }
    // Steps over the header, three 128-byte entry blocks and their names of 13, 7 and 4 characters
    // ("Garden design", "Pruning", "Acme") to the first record block.
    const BYTE* record = bytes.data() + kHeaderSize + 3 * 128 + 13 + 7 + 4;
    // Amounts are stored as 64-bit counts of ten-thousandths: -1.0 is -10000, and in the next
    // record 1.13 is 11300 and 0.39 is 3900.
    EXPECT_EQ(GetS64(record, 52), -10000);
    // The next record follows this 256-byte block and its 13 characters of notes.
    record += 256 + 13;
    EXPECT_EQ(GetS64(record, 52), 11300);
    EXPECT_EQ(GetS64(record, 60), 3900);
}

TEST_F(DocumentFileTest, EverySettingOfTheHeaderRoundTrips)
{
    // Each setting away from its default, so that a field dropped or mixed up between the
    // document and the header shows as a difference in the second save.
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // Two entries per list make indexes 1 and 2 valid everywhere; an index to an empty slot
        // would be reset to 0 by the load and spoil the comparison.
        AddEntry(list, "first");
        AddEntry(list, "second");
    }
    // The sort keys 22, 3 and 9 all lie within the 22 columns; a used level with a key beyond them
    // would be switched off on loading.
    doc.SetSortSettings(FALSE, TRUE, FALSE, TRUE, FALSE, TRUE, TRUE, TRUE, TRUE, 22, 3, 9);
    doc.m_headerClickSort = FALSE;
    doc.m_chevron = TRUE;
    doc.m_totalsMode = 2;
    doc.m_roundingMode = 4;
    doc.m_elapsedDecimal = TRUE;
    doc.m_customStep = 37;
    doc.m_pausedDecimal = TRUE;
    doc.m_rateSourceList = 3;
    doc.m_ratesInMenu = TRUE;
    doc.m_alwaysSort = TRUE;
    for (int c = 0; c < DOC_COLUMN_COUNT; ++c) {
        const auto i = static_cast<size_t>(c);
        doc.SetColumnWidth(c, static_cast<WORD>(100 + c));
        doc.m_columnHidden[i] = c % 3 == 0;
        // The cycle of three gives neighbouring columns different values, so a table read one
        // column off would show.
        doc.m_columnDataAlign[i] = c % 3 == 0 ? 0 : c % 3 == 1 ? 0x40 : 0x80;
        doc.m_columnHeaderAlign[i] = c % 3 == 0 ? 0x200 : c % 3 == 1 ? 0 : 0x100;
        doc.m_columnTitle[i] = CString("Title ") + CString(std::to_string(c).c_str());
        // Reversed, but still a permutation ending at 1. An order with a position used twice would
        // not be kept by the load.
        doc.m_columnPosition[i] = static_cast<BYTE>(DOC_COLUMN_COUNT - c);
        doc.m_columnExport[i] = c % 2;
        doc.m_columnPrint[i] = c % 2 == 0;
        doc.m_columnPrintWidth[i] = 900 + c;
    }
    doc.m_exportOption = {FALSE, TRUE, FALSE, TRUE, TRUE, TRUE};
    doc.m_notesNextLine = FALSE;
    doc.m_printTotals = FALSE;
    doc.m_printBlankLine = TRUE;
    doc.m_printColumnNames = FALSE;
    doc.m_printPageHeader = FALSE;
    doc.m_printAll = FALSE;
    LOGFONT font{};
    font.lfHeight = 135;
    font.lfWeight = 700;
    font.lfItalic = 1;
    std::strcpy(font.lfFaceName, "DejaVu Sans Mono");
    doc.SetPrintFont(font);
    doc.SetPrintHeaderText("Invoice for March");
    doc.m_defaultsSource = 0;
    doc.m_defaultMark = 1;
    doc.m_template.m_mark = 1;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // Defaults run 1, 2, 1 and so on while the template indexes below run 2, 1, 2, so the two
        // tables can't be swapped unnoticed.
        doc.m_defaultIndex[static_cast<size_t>(list)] = static_cast<WORD>(1 + list % 2);
        doc.m_template.m_jobIndex[static_cast<size_t>(list)] = 2 - list % 2;
        doc.m_budgetEntry[static_cast<size_t>(list)] = 1 + list % 2;
    }
    doc.m_budgetFilter = 11;
    doc.m_budgetRemaining = TRUE;
    doc.m_budgetExpenses = TRUE;
    doc.m_budgetShow = TRUE;
    // One day, 2 hours, 3 minutes and 4 seconds, 93784 seconds in all; the days must survive too.
    doc.m_timeBudget = COleDateTimeSpan(1, 2, 3, 4);
    // A negative amount, -5.67, checks that the sign is kept.
    doc.m_chargeBudget = COleCurrency(-5, -6700);

    const std::vector<BYTE> first = Save(doc);
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, first);
    const std::vector<BYTE> second = Save(loaded);
    ASSERT_EQ(second.size(), first.size());
    // Goes offset by offset first, so that a failure names the header field; the comparison of the
    // whole files follows.
    for (size_t i = 0; i < kHeaderSize; ++i)
        ASSERT_EQ(second[i], first[i]) << "header offset " << i;
    EXPECT_EQ(second, first);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(DocumentFileTest, AmountsComeBackAsTheFloatsThatWereSaved)
{
    // Amounts typed in cents, many of which a single-precision 0.0001 factor would move by one
    // step of the float on every load (1.20 coming back as 1.1999999).
    const float amounts[] = {0.05f, 0.10f, 0.30f, 1.07f, 1.20f, 45.30f, 1234.56f, 99999.99f};
    for (float amount : amounts) {
        // The same amount is used as rate, expense and entry rate, so all three conversions are
        // tested with it.
        AddRecord(60, amount, 0, amount);
        AddEntry(JOB_CATEGORY, std::to_string(amount).c_str(), amount);
    }
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, Save(doc));
    ASSERT_EQ(loaded.GetRecords().GetCount(), static_cast<int>(std::size(amounts)));
    for (int i = 0; i < static_cast<int>(std::size(amounts)); ++i) {
        SCOPED_TRACE(amounts[i]);
        // An exact float comparison on purpose: a tolerance would hide the one-step drift this
        // test looks for.
        EXPECT_EQ(RecordAt(loaded, i).m_hourlyRate, amounts[i]);
        EXPECT_EQ(RecordAt(loaded, i).m_expense, amounts[i]);
        // Slot 0 holds the default entry, so amount i is in slot i + 1.
        EXPECT_EQ(static_cast<const CProjectCost*>(loaded.m_jobLists[JOB_CATEGORY].GetAt(i + 1))->m_rate, amounts[i]);
    }
}

// The count in the header must cover the entries actually written and not be worked out as list
// size minus one default, or the reader would take the wrong number of blocks.
TEST_F(DocumentFileTest, ListWithoutItsDefaultEntryStillWritesTheRightCount)
{
    doc.AddJobEntry(JOB_CATEGORY, CProjectCost("Design", 0, TRUE, CString(), FALSE, 0, 0));
    doc.AddJobEntry(JOB_CATEGORY, CProjectCost("Build", 0, TRUE, CString(), FALSE, 0, 0));
    // The list holds plain pointers, so the slot has to be cleared after the delete or the save
    // would follow a dangling one.
    delete doc.m_jobLists[JOB_CATEGORY].GetAt(0);
    doc.m_jobLists[JOB_CATEGORY].SetAt(0, nullptr);
    const std::vector<BYTE> bytes = Save(doc);
    // Entry counts start at offset 56, four bytes per list.
    EXPECT_EQ(GetS32(bytes.data(), 56 + 4), 2);
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, bytes);
    // Three slots, because the loaded document has its own default entry in slot 0 beside the two
    // from the file.
    EXPECT_EQ(loaded.m_jobLists[JOB_CATEGORY].GetSize(), 3);
    EXPECT_EQ(static_cast<const CProjectCost*>(loaded.m_jobLists[JOB_CATEGORY].GetAt(2))->m_name, "Build");
    EXPECT_TRUE(boxes.Shown().empty());
}

// Patches a good file so that some references point to nothing. CLIENT has slots 0 and 1, PROJECT
// only slot 0; a reference to an existing slot must be kept, and one to a missing or negative slot
// must become 0.
TEST_F(DocumentFileTest, LoadedReferencesToEmptySlotsAreReset)
{
    doc.AddJobEntry(JOB_CLIENT, CProjectCost("Acme", 0, TRUE, CString(), FALSE, 0, 0));
    std::vector<BYTE> bytes = Save(doc);
    PutU16(bytes.data(), 2640 + 2 * JOB_CLIENT, 1);  // default entry: exists
    PutU16(bytes.data(), 2640 + 2 * JOB_PROJECT, 5); // default entry: no such slot
    PutS16(bytes.data(), 2662 + 2 * JOB_CLIENT, 2);  // template index: no such slot
    PutS16(bytes.data(), 190 + 2 * JOB_CLIENT, 1);   // budget entry: exists
    PutS16(bytes.data(), 190 + 2 * JOB_WAGE, -1);    // budget entry: negative
    PutU16(bytes.data(), 114, 30);                   // a used sort level beyond column 22...
    bytes[110] = 1;                                  // ...takes no sort level
    // Column 4 already has position 5 in a new document, so the order is no longer a permutation:
    // 5 appears twice and 1 is missing.
    bytes[1408] = 5;                                 // two columns at position 5
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_defaultIndex[JOB_CLIENT], 1);
    EXPECT_EQ(loaded.m_defaultIndex[JOB_PROJECT], 0);
    EXPECT_EQ(loaded.m_template.m_jobIndex[JOB_CLIENT], 0);
    EXPECT_EQ(loaded.m_budgetEntry[JOB_CLIENT], 1);
    EXPECT_EQ(loaded.m_budgetEntry[JOB_WAGE], 0);
    EXPECT_FALSE(loaded.m_sortUsed[0]);
    // Column 0 is back at 1 instead of the 5 in the file.
    EXPECT_EQ(loaded.m_columnPosition[0], 1);
    EXPECT_EQ(loaded.m_columnPosition[13], 22);
}

TEST_F(DocumentFileTest, NativeEntryNamingAnOccupiedSlotIsDropped)
{
    // The contents are built by hand because the test needs slot numbers that clash.
    DocumentFileContents c;
    auto entry = [](const char* name, std::uint16_t slot) {
        JobEntryRead e;
        e.name = name;
        e.block.slot = slot;
        e.block.active = 1;
        return e;
    };
    // "Again one" finds slot 1 taken, "Default" finds slot 0 taken by the built-in entry, and
    // 0xFFFF is -1 as a signed slot; these three are dropped. The others go by slot and not by
    // file order, so "Two" ends up before "Four".
    c.entries[0] = {entry("One", 1),     entry("Again one", 1),     entry("Four", 4),
                    entry("Default", 0), entry("Negative", 0xFFFF), entry("Two", 2)};
    c.accounting.resize(1);
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, qm::test::WriteContents(c));
    const CObArray& list = loaded.m_jobLists[0];
    // Highest slot used plus one: 4 + 1.
    ASSERT_EQ(list.GetSize(), 5);
    EXPECT_EQ(static_cast<const CProjectCost*>(list.GetAt(0))->m_name, " ");
    EXPECT_EQ(static_cast<const CProjectCost*>(list.GetAt(1))->m_name, "One");
    EXPECT_EQ(static_cast<const CProjectCost*>(list.GetAt(2))->m_name, "Two");
    // No entry named slot 3, so it stays an empty hole. Code that walks a list has to expect null
    // entries.
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(static_cast<const CProjectCost*>(list.GetAt(4))->m_name, "Four");
}

TEST_F(DocumentFileTest, ImpossibleStartLoadsAsTheFirstMomentOf1980)
{
    DocumentFileContents c;
    // A year before 1980, a month 13 and an hour 24, followed by a valid start that must come
    // through unchanged.
    for (FileDateTime start : {FileDateTime{1979, 6, 1, 10, 0, 0}, FileDateTime{2024, 13, 1, 10, 0, 0},
                               FileDateTime{2024, 2, 1, 24, 0, 0}, FileDateTime{2024, 5, 6, 7, 8, 9}}) {
        TimeRecordRead r;
        r.block.start = start;
        r.block.elapsedSeconds = 60;
        c.records.push_back(r);
    }
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, qm::test::WriteContents(c));
    ASSERT_EQ(loaded.GetRecords().GetCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RecordAt(loaded, i).m_start, CTime(1980, 1, 1, 0, 0, 0)) << i;
    EXPECT_EQ(RecordAt(loaded, 3).m_start, CTime(2024, 5, 6, 7, 8, 9));
    // A record loaded with its elapsed time is finished and must not go on running.
    EXPECT_FALSE(RecordAt(loaded, 3).IsActive());
}

// Covers files in the opposite byte order, which follow different rules: amounts are doubles, slot
// numbers are ignored, records may refer to entries by number, and many header settings are not
// taken.
TEST_F(DocumentFileTest, ByteSwappedFileLoadsWithItsOwnRules)
{
    using qm::test::Append;
    using qm::test::BigEndianBytes;
    BigEndianBytes header = qm::test::SwappedHeader();
    header.U32(56, 3);  // three Project entries
    header.U32(96, 2);  // two records
    header.U8(104, 0);  // level 1 descending...
    header.U8(110, 1);  // ...used...
    header.U16(114, 9); // ...on grid column 9
    header.U8(188, 2);  // totals of marked records
    header.U8(212, 1);
    header.U8(213, 1);
    header.U32(216, 5400);
    header.Double(220, 99.99);
    header.U8(230, 3);   // native only: not taken
    header.U16(238, 77); // native only: not taken
    // Matches the file built below, which ends after the last record.
    header.U8(2682, 0);  // no accounting block

    // Builds a 128-byte block with the name's length at 4, followed directly by the name's
    // characters without a terminator.
    auto entry = [](const char* name, double rate, std::uint16_t slot, std::uint32_t number) {
        BigEndianBytes e = qm::test::SwappedBlock(128);
        e.U32(4, static_cast<std::uint32_t>(std::strlen(name)));
        e.Double(8, rate);
        e.U16(16, slot);
        e.U32(28, number);
        std::vector<BYTE> bytes = e.bytes();
        Append(bytes, name);
        return bytes;
    };
    // Builds a 256-byte block; a nonzero skip byte at 88 makes the load leave the record out.
    auto record = [](BYTE skip, std::uint32_t projectNumber) {
        BigEndianBytes r = qm::test::SwappedBlock(256);
        const std::uint16_t start[6] = {2023, 11, 5, 14, 0, 30};
        for (size_t i = 0; i < 6; ++i)
            r.U16(4 + 2 * i, start[i]);
        r.U32(16, 5400);
        r.U16(28, 1);
        r.Double(52, 0.29);
        r.Double(60, 12.34);
        r.U32(76, projectNumber);
        r.U8(88, skip);
        r.Text(194, "ID-SWAPPED");
        return r.bytes();
    };
    std::vector<BYTE> file = header.bytes();
    // The slots 7, 7 and 1 clash on purpose: the load must number the entries 1, 2, 3 in file
    // order instead.
    Append(file, entry("Alfa", 45.67, 7, 0));
    Append(file, entry("Beta", 1.13, 7, 555));
    Append(file, entry("Gamma", 0.39, 1, 0));
    Append(file, record(1, 0));   // skipped
    Append(file, record(0, 555)); // its Project is the entry with number 555

    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, file);
    EXPECT_TRUE(boxes.Shown().empty());
    const CObArray& projects = loaded.m_jobLists[JOB_PROJECT];
    ASSERT_EQ(projects.GetSize(), 4);
    const char* names[] = {"Alfa", "Beta", "Gamma"};
    const float rates[] = {45.67f, 1.13f, 0.39f};
    for (int slot = 1; slot <= 3; ++slot) {
        const auto* e = static_cast<const CProjectCost*>(projects.GetAt(slot));
        EXPECT_EQ(e->m_name, names[slot - 1]);
        EXPECT_EQ(e->m_rate, rates[slot - 1]);
        EXPECT_TRUE(e->m_active);
        EXPECT_TRUE(e->m_listID.IsEmpty());
    }
    // The file has two records, but the first is marked as skipped.
    ASSERT_EQ(loaded.GetRecords().GetCount(), 1);
    const CTimeRec& r = RecordAt(loaded, 0);
    EXPECT_EQ(r.m_start, CTime(2023, 11, 5, 14, 0, 30));
    // Number 555 belongs to "Beta", the second entry, so the reference becomes slot 2.
    EXPECT_EQ(r.m_jobIndex[JOB_PROJECT], 2);
    EXPECT_EQ(r.m_hourlyRate, 0.29f);
    EXPECT_EQ(r.m_expense, 12.34f);
    EXPECT_EQ(r.m_id, "ID-SWAPPED");

    EXPECT_FALSE(loaded.m_sortAscending[0]);
    EXPECT_TRUE(loaded.m_sortUsed[0]);
    EXPECT_EQ(loaded.m_sortKey[0], 9);
    EXPECT_EQ(loaded.m_totalsMode, 2);
    EXPECT_TRUE(loaded.m_budgetExpenses);
    EXPECT_TRUE(loaded.m_budgetShow);
    EXPECT_EQ(loaded.m_timeBudget.GetRoundedSeconds(), 5400);
    // The double 99.99 becomes 999900 ten-thousandths.
    EXPECT_EQ(loaded.m_chargeBudget.m_cur.int64, 999900);
    // Settings only native files supply keep a new document's values.
    EXPECT_EQ(loaded.m_roundingMode, 1);
    // Width 33 is the new document's own, not the 77 in the file.
    EXPECT_EQ(loaded.GetColumnWidth(START_DATE), 33);
    EXPECT_FALSE(loaded.m_placementValid);
    EXPECT_FALSE(loaded.GetQBSettings()->m_bEnabled);
}

TEST_F(DocumentFileTest, ReservedValuesAreWrittenBackAsRead)
{
    std::vector<BYTE> bytes = Save(doc);
    PutU32(bytes.data(), 16, 0x12345678);
    bytes[20] = 0x9A;
    // The literal holds text, a zero and more text, 12 bytes in all, to see what becomes of
    // characters after the terminator.
    std::memcpy(bytes.data() + 21, "kept\0dropped", 12);
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, bytes);
    const std::vector<BYTE> again = Save(loaded);
    EXPECT_EQ(GetU32(again.data(), 16), 0x12345678u);
    EXPECT_EQ(again[20], 0x9A);
    // Text is kept up to its first zero and padded with zeros, so what stood behind the terminator
    // is gone.
    EXPECT_EQ(std::memcmp(again.data() + 21, "kept\0\0\0\0", 8), 0);
}

TEST_F(DocumentFileTest, BudgetsAreWrittenInWholeSecondsAndUnits)
{
    // Two hours as a day count a hair below 2/24.
    doc.m_timeBudget = COleDateTimeSpan(2.0 / 24.0 - 1e-12);
    doc.m_chargeBudget = COleCurrency(12, 3400);
    const std::vector<BYTE> bytes = Save(doc);
    EXPECT_EQ(GetS32(bytes.data(), 216), 7200);
    EXPECT_EQ(GetS64(bytes.data(), 220), 123400);
    // Bytes 228 and 229 are 0 in a new document's header; having a time budget and a charge budget
    // sets them.
    EXPECT_EQ(bytes[228], 1);
    EXPECT_EQ(bytes[229], 1);
}

TEST_F(DocumentFileTest, AbsentAccountingBlockKeepsTheIntegrationDefaults)
{
    doc.GetQBSettings()->m_bEnabled = TRUE;
    std::vector<BYTE> bytes = Save(doc);
    // Clears only the byte that says an accounting block follows. The block with the enabled
    // setting is still in the file, so the result shows that the flag decides.
    bytes[2682] = 0;
    CLedgerlyDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    Load(loaded, bytes);
    EXPECT_FALSE(loaded.GetQBSettings()->m_bEnabled);
    EXPECT_TRUE(loaded.GetQBSettings()->GetPendingExportID().IsEmpty());
}

// ---- Failures ----

namespace {

// Loads bytes; answers the message boxes shown, or fails the test on any exception but the
// silent failure that follows a shown report.
::testing::AssertionResult LoadReports(const std::vector<BYTE>& bytes, qm::test::MessageBoxRecorder& boxes,
                                       bool& loaded)
{
    // Drops messages from earlier calls, since the loops below use one recorder for many loads.
    boxes.Clear();
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    loaded = false;
    try {
        Load(doc, bytes);
        // Reached only if Load did not throw, so the flag separates the two outcomes checked
        // below.
        loaded = true;
    } catch (const CUserException&) {
    } catch (const std::exception& e) {
        // Any other standard exception means that damaged input got past the loader's own error
        // handling.
        return ::testing::AssertionFailure() << "escaped: " << e.what();
    }
    // A load that worked must be silent, and one that failed must have said something.
    if (loaded)
        return boxes.Shown().empty() ? ::testing::AssertionSuccess()
                                     : ::testing::AssertionFailure() << "a load that worked showed a message";
    if (boxes.Shown().empty())
        return ::testing::AssertionFailure() << "a failed load showed nothing";
    // Only the last message is checked because a more specific one may come before it, as with a
    // wrong block version.
    const CString last = boxes.Shown().back().text;
    if (last.Find(kReadError) != 0)
        return ::testing::AssertionFailure() << "last message: " << last.GetString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(DocumentFileTest, RecordCutShortReportsTheEndOfFileText)
{
    FillDocument(doc);
    std::vector<BYTE> bytes = Save(doc);
    // Keeps the header, the three entries with their 24 name characters, and 100 of the 256 bytes
    // of the first record block.
    bytes.resize(kHeaderSize + 3 * 128 + 24 + 100);
    bool loaded = false;
    ASSERT_TRUE(LoadReports(bytes, boxes, loaded));
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Error reading Quillmark data. - An attempt was made to access an unnamed file past its end.");
}

TEST_F(DocumentFileTest, BlockVersion2IsReportedAsNoQuillmarkFile)
{
    FillDocument(doc);
    std::vector<BYTE> bytes = Save(doc);
    // Byte 2 of a block is its version; the saved blocks have a version the reader accepts, and 2
    // is not one.
    bytes[kHeaderSize + 3 * 128 + 24 + 2] = 2; // the first record block
    bool loaded = false;
    ASSERT_TRUE(LoadReports(bytes, boxes, loaded));
    EXPECT_FALSE(loaded);
    // The block check reports first, then the load as a whole adds the reading error.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Open Error\nThis file is not a Quillmark file or the file is corrupted.");
    EXPECT_EQ(boxes.Shown()[1].text, "Error reading Quillmark data. - an unnamed file contains an incorrect schema.");
}

TEST_F(DocumentFileTest, FileCutAtEveryOffsetLoadsNothingButTheReadingError)
{
    FillDocument(doc);
    const std::vector<BYTE> bytes = Save(doc);
    // Starts at 1 because an empty file is valid and opens as a new document, and stops one byte
    // short of the complete file.
    for (size_t n = 1; n < bytes.size(); ++n) {
        bool loaded = true;
        ASSERT_TRUE(LoadReports(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), boxes,
                                loaded))
            << "cut at " << n;
        ASSERT_FALSE(loaded) << "cut at " << n;
    }
}

TEST_F(DocumentFileTest, RandomByteFlipsLoadOrFailWithTheReadingError)
{
    FillDocument(doc);
    const std::vector<BYTE> good = Save(doc);
    // The fixed seed repeats the same damage on each run with the same library, so a failing round
    // number can be looked into.
    std::mt19937 random(77);
    std::uniform_int_distribution<size_t> where(0, good.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 1500; ++round) {
        std::vector<BYTE> bytes = good;
        // One, two or three bytes per round. A byte may be given the value it already had, so some
        // rounds can load normally.
        for (int i = 0; i <= round % 3; ++i)
            bytes[where(random)] = static_cast<BYTE>(value(random));
        bool loaded = false;
        // Either outcome is accepted, so loaded is not looked at; what counts is that a failure is
        // reported properly and nothing else escapes.
        ASSERT_TRUE(LoadReports(bytes, boxes, loaded)) << "round " << round;
    }
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("hours.qk");
    FillDocument(doc);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::string before = qm::test::ReadWholeFile(path);
    ASSERT_FALSE(before.empty());

    // The accounting worker holds a record while the save runs: the save gives up on it.
    doc.AddJobEntry(JOB_PROJECT, CProjectCost("More", 1.0f, TRUE, CString(), FALSE, 0, 0));
    doc.SetModifiedFlag(TRUE);
    // A short cap makes the save give up on the held record quickly instead of stalling the test.
    CMutex::SetWaitCapForTesting(50);
    CTimeRec& held = const_cast<CTimeRec&>(RecordAt(doc, 2));
    std::atomic<bool> locked{false}, release{false};
    // The lock is held on another thread, so that the save on this one has to wait for it.
    std::thread worker([&] {
        held.m_mutex.Lock();
        locked = true;
        while (!release)
            std::this_thread::yield();
        held.m_mutex.Unlock();
    });
    // The save must not start before the record is really locked, or it could succeed.
    while (!locked)
        std::this_thread::yield();
    const BOOL saved = doc.OnSaveDocument(path.c_str());
    // Release and join come before any check: a check that left the test early would destroy a
    // thread still running.
    release = true;
    worker.join();
    // The cap is shared by all mutexes, so it is put back for the tests that follow.
    CMutex::SetWaitCapForTesting(0);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    // The file must still hold the first save, without the "More" entry and without a partly
    // written replacement.
    EXPECT_EQ(qm::test::ReadWholeFile(path), before);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.Find("Error saving Quillmark data. - "), 0);
}

TEST_F(DocumentFileTest, NotesPastTheEndOpenNoDocument)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("cut.qk");
    FillDocument(doc);
    std::vector<BYTE> bytes = Save(doc);
    // The first 24 is the length of the entry names, the second the offset of the notes length in
    // the first record block. It now claims 1048576 characters, far more than the file has left.
    PutU32(bytes.data(), kHeaderSize + 3 * 128 + 24 + 24, 1u << 20);
    qm::test::WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
    CLedgerlyDoc opened;
    opened.m_bAutoDelete = FALSE;
    // Opening by path turns the failure into a FALSE result with a message, where the other tests
    // see an exception from Load.
    EXPECT_FALSE(opened.OnOpenDocument(path.c_str()));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Error reading Quillmark data. - An attempt was made to access an unnamed file past its end.");
    // The failed open must not leave half-read records behind.
    EXPECT_EQ(opened.GetRecords().GetCount(), 0);
}

// A file of zero bytes is not an error: it gives an unmodified new document, and saving that
// writes a complete file with header and accounting block.
TEST_F(DocumentFileTest, EmptyFileOpensAsANewDocument)
{
    qm::test::TempDir dir;
    const std::string path = dir.File("empty.qk");
    qm::test::WriteWholeFile(path, "");
    CLedgerlyDoc opened;
    opened.m_bAutoDelete = FALSE;
    ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(opened.IsModified());
    EXPECT_TRUE(boxes.Shown().empty());
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        EXPECT_EQ(opened.m_jobLists[list].GetSize(), 1) << list;
    ASSERT_TRUE(opened.OnSaveDocument(path.c_str()));
    EXPECT_EQ(qm::test::ReadWholeFile(path).size(), kHeaderSize + kAccountingBlockSize);
}
