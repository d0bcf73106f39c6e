// Opening documents of the older formats, from files built byte by byte and from stored ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "DocumentFixture.h"
#include "LegacyFileBuilder.h"
#include "platform/base/CException.h"
#include "platform/docview/RecoveryCopies.h"
#include "records/DocumentColumns.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

using qm::test::LegacyBytes;
using qm::test::LegacyFile;
using qm::test::LegacyRecord;
using qm::test::LegacySettings;

namespace {

// Shown first when the product and version texts name no known format. The load then also fails
// with kBadSchema, so such a file gives two messages.
constexpr const char* kNotAQuillmarkFile = "Open Error\nThis file is not a Quillmark file or the file is corrupted.";
// The tests load from bytes in memory, with no path to name, which is why these texts speak of an
// unnamed file.
constexpr const char* kEndOfFile =
    "Error reading Quillmark data. - An attempt was made to access an unnamed file past its end.";
constexpr const char* kBadSchema = "Error reading Quillmark data. - an unnamed file contains an incorrect schema.";
constexpr const char* kBadIndex =
    "Error reading Quillmark data. - an unnamed file refers to an object that is not in the file.";
constexpr const char* kBadClass =
    "Error reading Quillmark data. - an unnamed file contains an object of an unexpected type.";

// Opened in binary mode so that no byte is translated on the way in. A file that cannot be opened
// gives an empty vector, not an error.
std::vector<BYTE> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kGoldenFolder = std::filesystem::path(QM_TEST_DATA_DIR) / "legacy";

} // namespace

// Common ground for the tests of older formats. Open loads bytes into the fixture's one document
// and boxes holds the messages of that load, so a test can check both what arrived and what the
// user was told.
class LegacyFormatTest : public qm::test::DocumentTest {
protected:
    // Loads bytes into the fixture's document; answers whether it loaded (a failure has been
    // reported by then, and the test fails on any other way out).
    bool Open(const std::vector<BYTE>& bytes)
    {
        // Messages of an earlier load are dropped, so tests that call Open in a loop can compare
        // the whole list of messages each time.
        boxes.Clear();
        try {
            qm::test::Load(doc, bytes);
            return true;
        } catch (const CUserException&) {
            return false;
        }
    }
    bool Open(const LegacyBytes& b) { return Open(b.bytes()); }

    // An empty slot gives "<empty>", which keeps it distinct from the default entry, whose name is
    // a single space.
    CString Name(int list, int slot)
    {
        CProjectCost* entry = doc.GetJobEntry(list, slot);
        return entry ? entry->m_name : CString("<empty>");
    }
    // The record at that place of the document's list.
    static CTimeRec& RecordOf(CLedgerlyDoc& document, int index)
    {
        POSITION pos = document.GetFirstRecordPosition();
        // GetNext moves pos on and makes it null after the last record. With two records, index 2
        // leaves pos null and ends in the exception below instead of a null reference.
        for (int i = 0; i < index && pos; ++i)
            document.GetRecords().GetNext(pos);
        CTimeRec* record = pos ? document.GetRecordAt(pos) : nullptr;
        if (!record)
            throw std::out_of_range("no record there");
        return *record;
    }
    CTimeRec& Record(int index) { return RecordOf(doc, index); }

    qm::test::MessageBoxRecorder boxes;
};

// ---- Each format ----

class LegacyFormatNumberTest : public LegacyFormatTest, public ::testing::WithParamInterface<int> {};

// Runs once for each format number. Each check pairs the value written by LegacyFile with the
// value a document has when its format does not hold that setting, and the number in the condition
// is the first format that does. A reader that takes a group too early or too late shifts
// everything after it, so a failure far down can start in an earlier group.
TEST_P(LegacyFormatNumberTest, OpensWithItsRecordsListsAndTheSettingsItHolds)
{
    const int format = GetParam();
    // The same settings go into the file and into the expected list sizes below.
    const LegacySettings s;
    ASSERT_TRUE(Open(LegacyFile(format, s))) << boxes.Shown().size();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(doc.m_formatNumber, format);
    EXPECT_TRUE(doc.IsLegacyFileKept());

    // The records, in the layout of the format.
    ASSERT_EQ(doc.GetRecords().GetCount(), 2);
    const CTimeRec& first = Record(0);
    EXPECT_EQ(first.m_start.GetTime(), 1'100'000'000);
    EXPECT_EQ(first.m_stop.GetTime(), 1'100'005'400);
    EXPECT_EQ(first.m_paused.GetTotalSeconds(), 600);
    // Elapsed is the span less the pause: 1,100,005,400 - 1,100,000,000 = 5400 seconds, less 600
    // paused, is 4800.
    EXPECT_EQ(first.m_elapsed.GetTotalSeconds(), 4800);
    EXPECT_EQ(first.m_notes, "pruned the hedge");
    EXPECT_FALSE(first.IsActive());
    // The records of the oldest formats are start, stop, pause and notes only, so an id of this
    // length has to be given while loading.
    EXPECT_EQ(first.m_id.GetLength(), 36);
    // Up to format 7 the file has one rate for the whole document, which is copied into each
    // record. There are no job lists yet, so the indexes point to slot 0.
    if (format <= 7) {
        EXPECT_EQ(first.m_hourlyRate, 42.5f); // the document-wide rate
        EXPECT_EQ(Record(1).m_hourlyRate, 42.5f);
        EXPECT_EQ(first.m_jobIndex[JOB_PROJECT], 0);
        EXPECT_EQ(first.m_mark, 0);
    } else {
        EXPECT_EQ(first.m_hourlyRate, 30.0f);
        // -1 marks a record without a rate of its own, so it must come through as it is and not be
        // replaced by a rate.
        EXPECT_EQ(Record(1).m_hourlyRate, -1.0f);
        EXPECT_EQ(first.m_jobIndex[JOB_PROJECT], 1);
        EXPECT_EQ(first.m_jobIndex[JOB_CLIENT], 2);
        EXPECT_EQ(first.m_mark, 1);
    }
    EXPECT_EQ(first.m_expense, format >= 10 ? 4.5f : 0.0f);

    // Job lists 0 to 2 from the file from format 8 on; every other list only its default entry.
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        // Only lists 0 to JOB_CLIENT are stored. The others must still end up with one slot,
        // because index 0 has to lead to an entry.
        const int expected = format >= 8 && list <= JOB_CLIENT ? static_cast<int>(s.lists[list].size()) : 1;
        EXPECT_EQ(doc.m_jobLists[list].GetSize(), expected) << "list " << list;
        EXPECT_NE(doc.GetJobEntry(list, 0), nullptr) << "list " << list;
    }
    if (format >= 8) {
        EXPECT_EQ(Name(JOB_PROJECT, 2), "Roof");
        EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 2)->m_rate, 45.5f);
        EXPECT_EQ(Name(JOB_CLIENT, 1), "Ms Adler");
    }

    // The time display group from format 3 on, the notes option from format 5 on.
    EXPECT_EQ(doc.m_roundingMode, format >= 3 ? 3 : 1);
    EXPECT_EQ(doc.m_customStep, format >= 3 ? 25u : 5u);
    EXPECT_EQ(doc.m_elapsedDecimal, format >= 3 ? TRUE : FALSE);
    EXPECT_EQ(doc.m_notesNextLine, format >= 5 ? FALSE : TRUE);

    // List settings, widths, placement, compact flag and sorting from format 8 on.
    EXPECT_EQ(doc.m_rateSourceList, format >= 8 ? 2 : 0);
    EXPECT_EQ(doc.m_alwaysSort, format >= 8 ? TRUE : FALSE);
    EXPECT_EQ(doc.GetColumnWidth(START_DATE), format >= 8 ? 41 : 33);
    EXPECT_EQ(doc.GetColumnWidth(CLIENT), format >= 8 ? 51 : 32);
    // Formats 8 and 9 have no EXPENSE width: their twelfth width is MARK's.
    EXPECT_EQ(doc.GetColumnWidth(EXPENSE), format >= 10 ? 52 : 24);
    EXPECT_EQ(doc.GetColumnWidth(MARK), format >= 8 ? 53 : 10);
    EXPECT_EQ(doc.GetColumnWidth(NOTES), format >= 8 ? 54 : 140);
    EXPECT_EQ(doc.m_placementValid, format >= 8 ? TRUE : FALSE);
    EXPECT_EQ(doc.m_compact, format >= 8 ? TRUE : FALSE);
    EXPECT_EQ(doc.m_sortKey[2], format >= 8 ? 30 : 0); // as stored, without the key check
    EXPECT_EQ(doc.m_sortUsed[1], format >= 8 ? TRUE : FALSE);

    // Column settings from format 10 on.
    EXPECT_EQ(doc.m_compactX, format >= 10 ? 321 : 0);
    EXPECT_EQ(doc.m_gridStateB, format >= 10 ? 0x1111 : 0xFFFF);
    // 70000 does not fit in 16 bits, so this value shows that the field is read at its full width.
    EXPECT_EQ(doc.m_gridViewValue6, format >= 10 ? 70000 : 0);
    EXPECT_EQ(doc.IsColumnHidden(NOTES), format >= 10 ? TRUE : FALSE);
    EXPECT_EQ(doc.GetColumnTitle(PROJECT), format >= 10 ? "Job" : "");
    EXPECT_EQ(doc.m_columnDataAlign[STOP_DATE], format >= 10 ? 3 : 0);
    EXPECT_EQ(doc.m_columnHeaderAlign[NOTES], format >= 10 ? 34 : 0);
    EXPECT_EQ(doc.m_columnExport[STOP_TIME], format >= 10 ? FALSE : TRUE);
    EXPECT_EQ(doc.m_exportOption[0], format >= 10 ? FALSE : TRUE);
    EXPECT_EQ(doc.m_totalsMode, format >= 10 ? 2 : 0);
    EXPECT_EQ(doc.m_columnPrint[START_DATE], format >= 10 ? FALSE : TRUE);
    EXPECT_EQ(doc.m_printBlankLine, format >= 10 ? TRUE : FALSE);
    EXPECT_EQ(doc.m_printFont.lfHeight, format >= 10 ? 120 : 100);
    EXPECT_EQ(doc.m_printFont.lfItalic, format >= 10 ? 1 : 0); // the low byte
    EXPECT_STREQ(doc.m_printFont.lfFaceName, format >= 10 ? "Arial" : "Courier New");
    EXPECT_EQ(doc.GetPrintHeaderText(), format >= 10 ? "Hours for March" : "");
    // Columns 14 to 21 are in no file.
    EXPECT_EQ(doc.GetColumnWidth(EXPORTED), 32);
    EXPECT_EQ(doc.m_columnExport[ID], TRUE);

    // New-record defaults and the template from format 12 on.
    EXPECT_EQ(doc.m_exportOption[5], format >= 12 ? TRUE : FALSE);
    EXPECT_EQ(doc.m_defaultsSource, format >= 12 ? 0 : 1);
    EXPECT_EQ(doc.m_defaultIndex[JOB_CATEGORY], format >= 12 ? 2 : 0);
    EXPECT_EQ(doc.m_template.m_notes, format >= 12 ? "template" : "");
    // Before format 12 the template keeps the marker for no rate of its own.
    EXPECT_EQ(doc.m_template.m_hourlyRate, format >= 12 ? 9.5f : -1.0f);
    EXPECT_EQ(doc.m_template.m_expense, format >= 12 ? 1.25f : 0.0f);

    // Budget from format 14 on.
    EXPECT_EQ(doc.m_budgetFilter, format >= 14 ? 4 : 0);
    EXPECT_EQ(doc.m_budgetEntry[JOB_CLIENT], format >= 14 ? 2 : 0);
    EXPECT_EQ(doc.m_budgetShow, format >= 14 ? TRUE : FALSE);
    EXPECT_DOUBLE_EQ(doc.m_timeBudget.GetTotalDays(), format >= 14 ? 1.5 : 0.0);
    // Currency is held in ten-thousandths, so 12,345,600 stands for 1234.56.
    EXPECT_EQ(doc.m_chargeBudget.m_cur.int64, format >= 14 ? 12'345'600 : 0);

    // Print settings from format 15 on.
    EXPECT_EQ(doc.m_pausedDecimal, format >= 15 ? TRUE : FALSE);
    EXPECT_EQ(doc.GetColumnPrintWidth(CATEGORY), format >= 15 ? 61 : 14);
}

// The upper end of Range is exclusive, so this covers formats 0 to 18.
INSTANTIATE_TEST_SUITE_P(EveryFormat, LegacyFormatNumberTest, ::testing::Range(0, 19));

// Product and version are matched as a pair and character by character. A known version under the
// wrong product, a difference in case or a trailing space makes the file unknown.
TEST_F(LegacyFormatTest, FormatNumbersFollowTheProductAndVersionExactly)
{
    struct Case {
        const char* product;
        const char* version;
        int format; // -1: not a known format
    };
    // clang-format off
    const Case cases[] = {
        {"Ravenmarker", "1.0.1", 0},          {"Ravenmarker", "1.2.0", 4},
        {"Quillmark Lite", "2.0.0", 5},       {"Quillmark Lite", "2.0.2", 7},
        {"Quillmark Windows", "1.0.0", 8},    {"Quillmark Windows", "1.4.1", 16},
        {"Quillmark Windows", "1.5.0", 18},   {"Ravenmarker", "1.3.0", -1},
        {"Quillmark Lite", "1.0.1", -1},      {"quillmark windows", "1.0.0", -1},
        {"Quillmark Windows", "1.5.0 ", -1},  {"Quillmark Windows", "1.6.0", -1},
        {"Ledgerly", "1.0.0", -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The two texts, then the rest of a file of the expected format (of format 0 for none).
        LegacyBytes texts;
        // Written only to measure how long the two texts are, so that they can be cut off the
        // complete file and replaced by those of the case.
        qm::test::LegacyTexts(texts, c.format < 0 ? 0 : c.format);
        const std::vector<BYTE> whole = LegacyFile(c.format < 0 ? 0 : c.format).bytes();
        LegacyBytes b;
        // An unknown pair is followed by a valid format 0 body, so only the two texts can be the
        // cause of the failure.
        b.Text(c.product).Text(c.version).Raw(
            std::string(whole.begin() + static_cast<std::ptrdiff_t>(texts.size()), whole.end()));
        const bool loaded = Open(b);
        if (c.format < 0) {
            EXPECT_FALSE(loaded) << c.product << " " << c.version;
            // The order matters: the message about the file comes first, then the error that ends
            // the load.
            ASSERT_EQ(boxes.Texts(), (std::vector<CString>{kNotAQuillmarkFile, kBadSchema}));
        } else {
            ASSERT_TRUE(loaded) << c.product << " " << c.version;
            EXPECT_EQ(doc.m_formatNumber, c.format);
        }
    }
}

TEST_F(LegacyFormatTest, Ravenmarker130ShowsNotAQuillmarkFileThenTheReadingError)
{
    LegacyBytes b;
    // After the texts come a rate and an empty record list, the layout of format 0. The file is
    // therefore complete, and it is refused for its version alone.
    b.Text("Ravenmarker").Text("1.3.0").F32(10.0f).Count(0);
    EXPECT_FALSE(Open(b));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, kNotAQuillmarkFile);
    // MB_OK is zero, so this also says that the box carries no icon flag.
    EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes.Shown()[1].text, kBadSchema);
}

TEST_F(LegacyFormatTest, OneByteFileGivesOnlyTheEndOfFileError)
{
    // The single byte is the length of the first text and promises ten characters that do not
    // follow. The product was never read, so there is no message about an unknown file.
    EXPECT_FALSE(Open(std::vector<BYTE>{10}));
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{kEndOfFile});
}

TEST_F(LegacyFormatTest, Version141HoldsTheExtraBlockAfterThePrintSettingsAnd142DoesNot)
{
    const LegacyBytes v141 = LegacyFile(16);
    const LegacyBytes v142 = LegacyFile(17);
    // Version 1.4.1 is format 16 and 1.4.2 is format 17. With the same settings the two differ by
    // the 120 bytes of the extra block.
    ASSERT_EQ(v141.size(), v142.size() + 120);
    ASSERT_TRUE(Open(v141));
    // Taken before the next Open, which loads over the same document.
    const auto widths141 = doc.m_columnPrintWidth;
    const auto budget141 = doc.m_chargeBudget.m_cur.int64;
    ASSERT_TRUE(Open(v142));
    EXPECT_EQ(doc.m_columnPrintWidth, widths141);
    EXPECT_EQ(doc.m_chargeBudget.m_cur.int64, budget141);

    // Each read as the other's layout runs short or has bytes over where the next value should be.
    std::vector<BYTE> without = v141.bytes();
    // The length now fits format 17, but the version text still says 1.4.1. The reader goes by the
    // text, expects the extra block and runs out of bytes.
    without.resize(without.size() - 120);
    EXPECT_FALSE(Open(without));
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{kEndOfFile});
}

TEST_F(LegacyFormatTest, PrintWidthsArriveInTheOrderOfTheColumnNames)
{
    ASSERT_TRUE(Open(LegacyFile(18)));
    // The file stores the widths in this order and not in that of the column numbers. It is not
    // strictly alphabetical, as EXPENSE comes after HOURLY_RATE, so it cannot be produced by
    // sorting the names.
    const int order[] = {CATEGORY, CHARGE,      CLIENT,  ELAPSED_TIME, HOURLY_RATE, EXPENSE,   MARK,
                         NOTES,    PAUSED_TIME, PROJECT, START_DATE,   START_TIME,  STOP_DATE, STOP_TIME};
    // The widths count up from 61, so each one reveals its place in the file: CATEGORY is first
    // with 61 and STOP_TIME last with 74.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(doc.GetColumnPrintWidth(order[i]), 61 + i) << "column " << order[i];
}

TEST_F(LegacyFormatTest, SettingsRulesOfTheOlderFormats)
{
    struct Case {
        std::uint16_t rounding, step, totals;
        const char* face;
        int roundingLoaded;
        unsigned stepLoaded;
        int totalsLoaded;
        const char* faceLoaded;
    };
    // Out-of-range values are handled differently for each setting. The custom step is clamped to
    // 5 to 100, so 3 becomes 5 and 250 becomes 100. An unknown rounding mode such as 7 falls back
    // to 1, and an unknown totals mode such as 3 to 0. The face name is cut to 31 characters,
    // which leaves room for the terminator in the font structure's 32.
    const Case cases[] = {
        {0, 3, 1, "Arial", 0, 5, 1, "Arial"},
        {4, 250, 3, "Arial", 4, 100, 0, "Arial"},
        {7, 100, 0, "Arial", 1, 100, 0, "Arial"},
        {1, 5, 2, "0123456789012345678901234567890123456789", 1, 5, 2, "0123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        LegacySettings s;
        s.rounding = c.rounding;
        s.customStep = c.step;
        s.totalsMode = c.totals;
        s.fontFace = c.face;
        ASSERT_TRUE(Open(LegacyFile(18, s)));
        EXPECT_EQ(doc.m_roundingMode, c.roundingLoaded) << c.rounding;
        EXPECT_EQ(doc.m_customStep, c.stepLoaded) << c.step;
        EXPECT_EQ(doc.m_totalsMode, c.totalsLoaded) << c.totals;
        EXPECT_STREQ(doc.m_printFont.lfFaceName, c.faceLoaded);
    }
}

TEST_F(LegacyFormatTest, PlacementIsTakenOnlyWhenItsFlagIsSet)
{
    LegacySettings s;
    ASSERT_TRUE(Open(LegacyFile(12, s)));
    EXPECT_EQ(doc.m_placement.showCmd, 2u);
    EXPECT_EQ(doc.m_placement.flags, static_cast<UINT>(WPF_SETMINPOSITION));
    EXPECT_EQ(doc.m_placement.ptMaxPosition.y, 8);
    EXPECT_EQ(doc.m_placement.rcNormalPosition.right, 700);

    s.placement[0] = s.placement[1] = -1; // minimised, without a position of its own
    // A separate document carries nothing over from the first load, whose placement flag was set.
    CLedgerlyDoc second;
    // A CDocument deletes itself when closed unless this is cleared, and this one lives on the
    // stack.
    second.m_bAutoDelete = FALSE;
    qm::test::Load(second, LegacyFile(12, s).bytes());
    // The placement still counts as valid without a minimised position. Only the flag that would
    // apply that position is left out.
    EXPECT_TRUE(second.m_placementValid);
    EXPECT_EQ(second.m_placement.flags, 0u);

    s.placementFlag = 0; // the 34 bytes after the flag are passed over
    CLedgerlyDoc third;
    third.m_bAutoDelete = FALSE;
    qm::test::Load(third, LegacyFile(12, s).bytes());
    EXPECT_FALSE(third.m_placementValid);
    EXPECT_EQ(third.m_placement.showCmd, 1u);
    // This setting is stored after the placement. Its right value shows that the skipped block was
    // passed over at its exact length.
    EXPECT_EQ(third.m_compactX, 321);
}

TEST_F(LegacyFormatTest, Format5RecordsTakeTheDocumentRateAndFormat12RecordsTheirOwn)
{
    LegacySettings s;
    s.documentRate = 27.25f;
    ASSERT_TRUE(Open(LegacyFile(5, s)));
    EXPECT_EQ(Record(0).m_hourlyRate, 27.25f);
    // Both records received the document's rate while loading, so the second one has an effective
    // rate too.
    EXPECT_EQ(doc.GetEffectiveRate(Record(1)), 27.25f);
    EXPECT_GT(doc.CalcTotalCharge(), 0.0f);

    // The settings still hold a document rate of 27.25, but from format 8 on the records bring
    // their own.
    ASSERT_TRUE(Open(LegacyFile(12, s)));
    EXPECT_EQ(Record(0).m_hourlyRate, 30.0f);
    EXPECT_EQ(Record(0).m_expense, 4.5f);
}

TEST_F(LegacyFormatTest, Windows100LoadsJobListsFromTheFileAndTheOthersHoldTheirDefaultEntry)
{
    ASSERT_TRUE(Open(LegacyFile(8)));
    EXPECT_EQ(Name(JOB_PROJECT, 1), "Garden");
    EXPECT_EQ(Name(JOB_CATEGORY, 1), "Labour");
    EXPECT_EQ(Name(JOB_CLIENT, 2), "Mr Brandt");
    // The file stops at the client list, so JOB_EXPORTED is the first list that has to be filled
    // in.
    for (int list = JOB_EXPORTED; list < JOB_LIST_COUNT; ++list) {
        ASSERT_EQ(doc.m_jobLists[list].GetSize(), 1) << list;
        EXPECT_EQ(Name(list, 0), " ");
    }
}

TEST_F(LegacyFormatTest, RecordTimesAreRepairedAndIndexesTakenAsStored)
{
    LegacySettings s;
    // The span is 100 seconds but the pause is 400. The pause is cut to the span, 100, which
    // leaves an elapsed time of 0.
    s.records = {{1'100'000'000, 1'100'000'100, 400, "paused longer than the record", 77, 0, 0, 0, 1.0f, 0.0f},
                 {1'100'000'000, 1'000, 0, "stop before the date limits", 0, 0, 0, 0, 1.0f, 0.0f}};
    ASSERT_TRUE(Open(LegacyFile(12, s)));
    const CTimeRec& r = Record(0);
    EXPECT_EQ(r.m_paused.GetTotalSeconds(), 100);
    EXPECT_EQ(r.m_elapsed.GetTotalSeconds(), 0);
    // The legacy reader stores the index unchecked, unlike the CTimeRec constructor that is given
    // the lists and replaces an unusable index with 0. Code that uses an index has to allow for a
    // look-up that finds nothing.
    EXPECT_EQ(r.m_jobIndex[JOB_PROJECT], 77); // names no entry; the lists' look-ups find none
    EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 77), nullptr);
    const CTimeRec& cut = Record(1);
    EXPECT_GE(cut.m_start, CTime(1980, 1, 1, 0, 0, 0));
    EXPECT_LE(cut.m_start, cut.m_stop);
    // Whatever the repair moves, the span must equal elapsed plus paused.
    EXPECT_EQ((cut.m_stop - cut.m_start).GetTotalSeconds(),
              cut.m_elapsed.GetTotalSeconds() + cut.m_paused.GetTotalSeconds());
}

TEST_F(LegacyFormatTest, TextsInEveryLengthFormAndSixteenBitCharacters)
{
    const std::string longNotes(300, 'n'); // 0xFF and a u16 length
    LegacyBytes b;
    qm::test::LegacyTexts(b, 2);
    b.F32(1.0f).Count(3);
    // 300 characters do not fit the one-byte length, where 0xFF announces a longer form.
    b.Object("CTimeRec").S32(1'100'000'000).S32(1'100'000'060).S32(0).Text(longNotes);
    // Sixteen-bit text is converted to UTF-8 on loading, so the e with an acute accent becomes C3
    // A9 and the euro sign E2 82 AC.
    b.Object("CTimeRec").S32(1'100'000'000).S32(1'100'000'060).S32(0).WideText(u"Caf\u00e9 \u20ac5");
    // A length in the u32 form: 0xFF, 0xFFFF and the length.
    b.Object("CTimeRec").S32(1'100'000'000).S32(1'100'000'060).S32(0).U8(0xFF).U16(0xFFFF).U32(3).Raw("abc");
    ASSERT_TRUE(Open(b));
    EXPECT_EQ(Record(0).m_notes.GetLength(), 300);
    // The literal is split because a hex escape takes as many hex digits as follow. Written
    // together, the 5 would become part of the escape.
    EXPECT_EQ(Record(1).m_notes, "Caf\xc3\xa9 \xe2\x82\xac"
                                 "5");
    EXPECT_EQ(Record(2).m_notes, "abc");
}

TEST_F(LegacyFormatTest, CountsInTheirLongFormAndNullRecordsDropped)
{
    LegacyBytes b;
    qm::test::LegacyTexts(b, 1);
    b.F32(1.0f).U16(0xFFFF).U32(4); // the count's long form
    // Null objects count as elements: the count is 4, two are null, and two records remain.
    b.NullObject();
    b.Object("CTimeRec").S32(1'100'000'000).S32(1'100'000'060).S32(0).Text("one");
    b.NullObject();
    b.Object("CTimeRec").S32(1'100'000'000).S32(1'100'000'120).S32(0).Text("two");
    ASSERT_TRUE(Open(b));
    ASSERT_EQ(doc.GetRecords().GetCount(), 2);
    EXPECT_EQ(Record(0).m_notes, "one");
    EXPECT_EQ(Record(1).m_notes, "two");
    // GetNext advances pos, so the loop header has no step of its own.
    for (POSITION pos = doc.GetFirstRecordPosition(); pos;)
        EXPECT_NE(doc.GetRecords().GetNext(pos), nullptr);
}

// Null entries are treated differently in the two kinds of collection. A null record is dropped,
// but a null job entry keeps its slot, because records refer to job entries by number and dropping
// it would make index 2 point to the wrong job.
TEST_F(LegacyFormatTest, AnEmptyJobSlotStaysEmptySoLaterSlotsKeepTheirNumbers)
{
    LegacyBytes b;
    // The format 9 file is put together group by group, in the order the reader takes them,
    // because the project list needs a null entry in its middle.
    qm::test::LegacyTexts(b, 9);
    const LegacySettings s;
    qm::test::LegacyTimeDisplay(b, s);
    b.U16(1);
    qm::test::LegacyListOptions(b, s);
    b.Zeros(13 * 2);
    qm::test::LegacyPlacement(b, s);
    b.U16(0);
    qm::test::LegacySortSettings(b, s);
    b.Count(3).Object("CProjectCost").Text(" ").F32(0).NullObject().Object("CProjectCost").Text("Third").F32(3);
    // The two other job lists and the record list, all empty.
    b.Count(0).Count(0).Count(0);
    ASSERT_TRUE(Open(b));
    EXPECT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), 3);
    EXPECT_EQ(doc.GetJobEntry(JOB_PROJECT, 1), nullptr);
    EXPECT_EQ(Name(JOB_PROJECT, 2), "Third");
    EXPECT_EQ(Name(JOB_CATEGORY, 0), " "); // given its default entry after loading
}

// ---- Malformed files ----

TEST_F(LegacyFormatTest, MalformedCollectionsFailWithTheArchiveErrorAndLoadNothing)
{
    // Each after the two texts and the rate of a format-0 file.
    struct Case {
        const char* what;
        LegacyBytes tail;
        const char* report;
    };
    // Writes the body of a format 0 record: start, stop, pause and notes. The class or object tag
    // before it is left to each case, since that is what most of them get wrong.
    auto record = [](LegacyBytes& b) -> LegacyBytes& {
        return b.S32(1'100'000'000).S32(1'100'000'060).S32(0).Text("x");
    };
    std::vector<Case> cases;
    {
        LegacyBytes b; // the second element refers back to the first record (number 2)
        // Classes and objects share one numbering in the archive: the class CTimeRec takes number
        // 1 and the first record number 2. Each record must be an object of its own, so the
        // reference is refused although number 2 exists.
        b.Count(2).Object("CTimeRec");
        record(b).Reference(2);
        cases.push_back({"reference to an earlier record", b, kBadIndex});
    }
    {
        LegacyBytes b; // a reference to an object that was never read
        b.Count(1).Reference(40);
        cases.push_back({"reference to a missing object", b, kBadIndex});
    }
    {
        LegacyBytes b; // "an object of class 2", where 2 is a record, not a class
        b.Count(2).Object("CTimeRec");
        // The high bit marks a class number, so 0x8002 asks for a new object of class 2.
        record(b).U16(0x8002);
        record(b);
        cases.push_back({"class number of an object", b, kBadIndex});
    }
    {
        LegacyBytes b;
        // The class is one the program knows and its body is complete, but a record list accepts
        // only records.
        b.Count(1).Object("CProjectCost").Text("Garden").F32(1);
        cases.push_back({"job entry among the records", b, kBadClass});
    }
    {
        LegacyBytes b;
        b.Count(1).Object("CLedgerlyDoc");
        cases.push_back({"unknown class", b, kBadClass});
    }
    {
        LegacyBytes b;
        // The schema number follows the class tag. It is checked before the body, which is valid
        // here.
        b.Count(1).Object("CTimeRec", 2);
        record(b);
        cases.push_back({"schema 2", b, kBadSchema});
    }
    {
        LegacyBytes b;
        // The long form of a new class, written by hand: the 0xFFFF tag, the schema, the length of
        // the name and the name. The report is about the class and not the end of the file,
        // although nothing follows.
        b.Count(1).U16(0xFFFF).U16(1).U16(64).Raw(std::string(64, 'C'));
        cases.push_back({"class name of 64 bytes", b, kBadClass});
    }
    {
        LegacyBytes b; // a count far beyond what the file can hold
        // The count alone must not decide how much is reserved. Reading has to go element by
        // element and fail where the bytes end, after the one record that is there.
        b.U16(0xFFFF).U32(0xFFFFFFFFu).Object("CTimeRec");
        record(b);
        cases.push_back({"huge count", b, kEndOfFile});
    }
    {
        LegacyBytes b; // notes whose length runs past the end
        // The same holds for a text: the length claims about two billion characters and three
        // follow, and the result must be the end-of-file report.
        b.Count(1).Object("CTimeRec").S32(0).S32(0).S32(0).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFFu).Raw("abc");
        cases.push_back({"notes past the end", b, kEndOfFile});
    }
    {
        LegacyBytes b;
        b.Count(2).Object("CTimeRec");
        record(b);
        cases.push_back({"fewer records than counted", b, kEndOfFile});
    }
    for (const Case& c : cases) {
        LegacyBytes file;
        qm::test::LegacyTexts(file, 0);
        // Each case gets a file of its own, so object numbers start afresh and the numbers used in
        // the cases hold.
        file.F32(1.0f).Raw(std::string(c.tail.bytes().begin(), c.tail.bytes().end()));
        EXPECT_FALSE(Open(file)) << c.what;
        // The whole list is compared, so a second message would fail the test as well.
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{c.report}) << c.what;
    }
}

TEST_F(LegacyFormatTest, JobArraysAcceptOnlyJobEntries)
{
    LegacySettings s;
    std::vector<BYTE> bytes = LegacyFile(8, s).bytes();
    // The first entry's class, written as the file's first class, becomes "CTimeRec".
    const std::string name = "CProjectCost";
    const std::string other = "CTimeRec";
    const auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(found, bytes.end());
    // Kept as an offset because the erase below invalidates the iterator.
    const auto at = found - bytes.begin();
    bytes.erase(bytes.begin() + at, bytes.begin() + at + static_cast<std::ptrdiff_t>(name.size()));
    bytes.insert(bytes.begin() + at, other.begin(), other.end());
    // The length is a 16-bit value directly before the name, low byte first. Only the low byte
    // changes, from 12 to 8. Without this the reader would take four bytes too many as the name
    // and fail for another reason.
    bytes[static_cast<size_t>(at) - 2] = static_cast<BYTE>(other.size()); // the name's length
    EXPECT_FALSE(Open(bytes));
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{kBadClass});
}

TEST_F(LegacyFormatTest, AFileCutAnywhereGivesOnlyTheReadingError)
{
    for (const int format : {2, 7, 9, 16, 18}) {
        const std::vector<BYTE> whole = LegacyFile(format).bytes();
        // Tries each proper prefix, from one byte to one byte short of the whole. Even a cut
        // inside the product or version text must give the end-of-file error alone, not the
        // message for an unknown file.
        for (size_t n = 1; n < whole.size(); ++n) {
            ASSERT_FALSE(Open(std::vector<BYTE>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))))
                << "format " << format << " cut at " << n;
            ASSERT_EQ(boxes.Texts(), std::vector<CString>{kEndOfFile}) << "format " << format << " cut at " << n;
        }
    }
}

// ---- After loading ----

TEST_F(LegacyFormatTest, SavedOnceItIsAFileOfTheCurrentFormat)
{
    ASSERT_TRUE(Open(LegacyFile(14)));
    const std::vector<BYTE> saved = qm::test::Save(doc);
    ASSERT_GE(saved.size(), 2u);
    // The current format begins with these two bytes, which tell it from the older ones.
    EXPECT_EQ(saved[0], 'Q');
    EXPECT_EQ(saved[1], 'K');

    CLedgerlyDoc reopened;
    reopened.m_bAutoDelete = FALSE;
    qm::test::Load(reopened, saved);
    EXPECT_FALSE(reopened.IsLegacyFileKept());
    EXPECT_EQ(reopened.m_formatNumber, 10); // a new document's: the legacy reader did not run
    ASSERT_EQ(reopened.GetRecords().GetCount(), 2);
    // The record is taken from the reopened document, so the values have gone through the older
    // reader, the current writer and the current reader.
    const CTimeRec& r = RecordOf(reopened, 0);
    EXPECT_EQ(r.m_notes, "pruned the hedge");
    EXPECT_EQ(r.m_hourlyRate, 30.0f);
    EXPECT_EQ(r.m_expense, 4.5f);
    EXPECT_EQ(r.m_jobIndex[JOB_CLIENT], 2);
    EXPECT_EQ(reopened.GetJobEntry(JOB_PROJECT, 2)->m_name, "Roof");
    EXPECT_EQ(reopened.m_budgetFilter, 4);
    EXPECT_EQ(reopened.GetColumnTitle(PROJECT), "Job");
}

// ---- Stored files ----

TEST_F(LegacyFormatTest, StoredFilesOfEachFamilyOpen)
{
    struct Case {
        const char* file;
        int format;
        int records;
        const char* firstNotes;
        float firstRate;
    };
    const Case cases[] = {
        {"ravenmarker-1.0.1.qk", 0, 2, "pruned the hedge", 42.5f},
        {"ravenmarker-1.2.0.qk", 4, 2, "pruned the hedge", 42.5f},
        {"quillmark-lite-2.0.2.qk", 7, 2, "pruned the hedge", 42.5f},
        {"quillmark-windows-1.0.0.qk", 8, 2, "pruned the hedge", 30.0f},
        {"quillmark-windows-1.4.1.qk", 16, 2, "pruned the hedge", 30.0f},
        {"quillmark-windows-1.5.0.qk", 18, 2, "pruned the hedge", 30.0f},
    };
    for (const Case& c : cases) {
        // Read from files on disk rather than from LegacyFile, so a mistake shared by the builder
        // and the reader would still show up here.
        ASSERT_TRUE(Open(ReadFileBytes(kGoldenFolder / c.file))) << c.file;
        EXPECT_EQ(doc.m_formatNumber, c.format) << c.file;
        ASSERT_EQ(doc.GetRecords().GetCount(), c.records) << c.file;
        EXPECT_EQ(Record(0).m_notes, c.firstNotes) << c.file;
        EXPECT_EQ(Record(0).m_hourlyRate, c.firstRate) << c.file;
    }
    // The document still holds the last file of the table, format 18, so that case has to stay
    // last. 74 is the last of the fourteen widths counted up from 61.
    EXPECT_EQ(doc.GetColumnPrintWidth(STOP_TIME), 74);
}

TEST_F(LegacyFormatTest, StoredMalformedFilesFailWithTheReadingError)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kGoldenFolder / "errors")) {
        ++files;
        EXPECT_FALSE(Open(ReadFileBytes(entry.path()))) << entry.path();
        // Must stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(boxes.Shown().empty()) << entry.path();
        // Only the last message is checked, as a file with an unknown version shows another one
        // before it. Find returns 0 when the text begins with the phrase.
        EXPECT_EQ(boxes.Shown().back().text.Find("Error reading Quillmark data."), 0) << entry.path();
    }
    // Without this an empty folder would pass.
    EXPECT_GT(files, 0);
}

// ---- Saving: the older file stays until the user says otherwise ----

class LegacySaveTest : public LegacyFormatTest {
protected:
    LegacySaveTest()
    {
        qm::test::WriteWholeFile(path, std::string(legacyBytes.begin(), legacyBytes.end()));
        // The prompt is global and this one captures the fixture, so the previous one is kept to
        // be put back in the destructor.
        previousPrompt = qm::SetSaveAsPrompt([this](CDocument&, CString& proposed) {
            prompted.push_back(proposed);
            return answer;
        });
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is only recorded here.
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
        // OnOpenDocument by itself does not set the document's path. FALSE keeps the file out of
        // the list of recent files.
        doc.SetPathName(path.c_str(), FALSE);
    }
    ~LegacySaveTest() override
    {
        // After this fixture is gone, the prompt would call into a destroyed object.
        qm::SetSaveAsPrompt(previousPrompt);
        // The application settings are shared by all documents, and some tests turn automatic
        // saving on.
        CLedgerlyDoc::Application() = {};
        // Members are destroyed after this body, so the current folder is moved out of the
        // temporary one before dir goes away.
        std::filesystem::current_path(folder);
    }
    std::string FileNow() const { return qm::test::ReadWholeFile(path); }
    std::string LegacyText() const { return std::string(legacyBytes.begin(), legacyBytes.end()); }

    std::filesystem::path folder = std::filesystem::current_path(); // opening makes the file's folder current
    qm::test::TempDir dir;
    std::string path = dir.File("hours.qk");
    std::vector<BYTE> legacyBytes = LegacyFile(13).bytes();
    qm::SaveAsPrompt previousPrompt;
    std::vector<CString> prompted;
    // What the prompt returns: false is the user cancelling, true is choosing the proposed name.
    bool answer = false;
};

TEST_F(LegacySaveTest, SaveAsksForTheNameAndKeepsTheOldFileWhenCancelled)
{
    ASSERT_TRUE(doc.IsLegacyFileKept());
    EXPECT_FALSE(doc.MaySaveWithoutAsking());
    doc.SetModifiedFlag(TRUE);
    // A cancelled prompt makes the save fail, and file, modified flag and kept state must all stay
    // as they were.
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(prompted, std::vector<CString>{CString(path)}); // its own name proposed
    EXPECT_EQ(FileNow(), LegacyText());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsLegacyFileKept());

    // Chosen (the chooser has asked before replacing it): written in the current format, and
    // from then on saved like any document.
    answer = true;
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(FileNow().substr(0, 2), "QK");
    EXPECT_FALSE(doc.IsLegacyFileKept());
    EXPECT_TRUE(doc.MaySaveWithoutAsking());
    // By now the file is in the current format, so this save goes through without a prompt.
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(prompted.size(), 2u); // the cancelled and the chosen one only
}

TEST_F(LegacySaveTest, ClosingWithAutoSaveOnAsksInsteadOfWritingTheOldFile)
{
    // With automatic saving on, a changed document would otherwise be written on closing without a
    // question.
    CLedgerlyDoc::Application().autoSaveOn = TRUE;
    doc.SetModifiedFlag(TRUE);
    // Answering No lets the close go on, so SaveModified returns TRUE although nothing was saved.
    boxes.ScriptAnswers({IDNO});
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Save changes to hours.qk?"});
    EXPECT_EQ(FileNow(), LegacyText());
    EXPECT_TRUE(prompted.empty());
}

TEST_F(LegacySaveTest, AnUnattendedEndKeepsARecoveryCopyAndLeavesTheOldFile)
{
    qm::test::TempDir recovery;
    qm::SetRecoveryFolder(CString(recovery.Path()));
    // Nobody is there to answer, so SaveModified may neither ask nor replace the older file. The
    // changes go into the recovery folder instead.
    qm::SetEndingUnattended(true);
    CLedgerlyDoc::Application().autoSaveOn = TRUE;
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.SaveModified());
    // The flag and the recovery folder are global. Both are reset before the first ASSERT, which
    // could leave the test early, and the copies are collected while the folder is still set.
    qm::SetEndingUnattended(false);
    const std::vector<qm::RecoveryCopy> copies = qm::FindRecoveryCopies(CString());
    qm::SetRecoveryFolder(CString());
    EXPECT_EQ(FileNow(), LegacyText());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].sourcePath, CString(path));
    EXPECT_TRUE(boxes.Shown().empty());
}
