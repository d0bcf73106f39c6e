// The record text line of Copy and Export: fields in line order, the export flags, the notes'
// line breaks, empty fields and the fixed date and time forms.
#include <numeric>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "platform/base/StringResource.h"
#include "resources/ids/export.h"
#include "support/PinnedLocales.h"

namespace qm::test {
namespace {

// Document columns in the order their fields appear in the line.
constexpr int kLineOrder[DOC_COLUMN_COUNT] = {START_DATE,  START_TIME, STOP_DATE, STOP_TIME, ELAPSED_TIME, PAUSED_TIME,
                                              HOURLY_RATE, CHARGE,     PROJECT,   CATEGORY,  CLIENT,       EXPORTED,
                                              BILLABLE,    CLASS,      ITEM,      CUSTOMER,  EMPLOYEE,     WAGE,
                                              EXPENSE,     MARK,       ID,        NOTES};

class RecordTextLineTest : public DocumentTest {
protected:
    RecordTextLineTest()
    {
        const int design = AddEntry(JOB_PROJECT, "Design", 60.0f);
        const int acme = AddEntry(JOB_CLIENT, "Acme", 90.0f);
        AddEntry(JOB_CUSTOMER, "Acme Corp");
        pos = AddRecord(5400, -1.0f, 1, 12.5f);
        CTimeRec& r = *doc.GetRecordAt(pos);
        r.m_start = CTime(2024, 3, 4, 9, 5, 0);
        r.m_paused = Minutes(5);
        r.m_stop = r.m_start + r.m_elapsed + r.m_paused; // 10:40
        r.SetProjectIndex(design);
        r.SetClientIndex(acme);
        r.SetCustomerIndex(1);
        r.SetNotes("a\r\nb");
        r.SetID("ID-1");
    }
    std::string Line(BOOL lineBreaks = TRUE, BOOL fixed = FALSE)
    {
        CString text("left over");
        doc.BuildExportLine(text, *doc.GetRecordAt(pos), lineBreaks, fixed);
        return text.str();
    }
    void ExportOnly(std::initializer_list<int> columns)
    {
        doc.m_columnExport.fill(FALSE);
        for (int c : columns)
            doc.m_columnExport[static_cast<size_t>(c)] = TRUE;
    }

    ScopedLocale locale{"en_US"};
    POSITION pos;
};

// The record's fields with every flag on, in line order.
const std::vector<std::string> kFields = {
    "3/4/2024", "9:05 AM", "3/4/2024", "10:40 AM", "01:30",     "00:05", "$60.00", "$90.00", "Design", " ",    "Acme",
    " ",        " ",       " ",        " ",        "Acme Corp", " ",     " ",      "$12.50", "X",      "ID-1", "a  b"};

std::string Join(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    return line + "\n";
}

TEST_F(RecordTextLineTest, AllFlagsOnGiveTwentyTwoFieldsEndingWithTheNotes)
{
    const std::string line = Line();
    EXPECT_EQ(line, Join(kFields));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 21);
}

TEST_F(RecordTextLineTest, EachColumnOffRemovesExactlyItsField)
{
    for (size_t k = 0; k < DOC_COLUMN_COUNT; ++k) {
        doc.m_columnExport.fill(TRUE);
        doc.m_columnExport[static_cast<size_t>(kLineOrder[k])] = FALSE;
        std::vector<std::string> expected = kFields;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k));
        EXPECT_EQ(Line(), Join(expected)) << "column " << kLineOrder[k] << " off";
    }
}

TEST_F(RecordTextLineTest, EachColumnAloneGivesOnlyItsFieldWithoutATab)
{
    for (size_t k = 0; k < DOC_COLUMN_COUNT; ++k) {
        ExportOnly({kLineOrder[k]});
        EXPECT_EQ(Line(), kFields[k] + "\n") << "column " << kLineOrder[k] << " alone";
    }
}

TEST_F(RecordTextLineTest, NoFlagGivesALineFeedAlone)
{
    doc.m_columnExport.fill(FALSE);
    EXPECT_EQ(Line(), "\n");
}

TEST_F(RecordTextLineTest, EmptyTrailingFieldsKeepTheirTabsButTheLastTabGoes)
{
    // Empty notes: the TAB after the ID is the last character and is removed.
    doc.GetRecordAt(pos)->SetNotes("");
    std::vector<std::string> fields = kFields;
    fields.back() = "";
    std::string expected = Join(fields);
    EXPECT_EQ(Line(), expected.substr(0, expected.size() - 2) + "\n");
    EXPECT_EQ(Line().substr(Line().size() - 6), "\tID-1\n");

    // Empty fields in a row keep their TABs; only the one TAB at the very end goes.
    ExportOnly({CATEGORY, CLASS, ITEM, ID});
    doc.GetRecordAt(pos)->SetID("");
    EXPECT_EQ(Line(), " \t \t \t\n");
}

TEST_F(RecordTextLineTest, JobFieldsOfEmptySlotsAndOfIndexesOutsideTheList)
{
    ExportOnly({PROJECT, CLIENT, BILLABLE, WAGE});
    // A deleted Client entry leaves an empty slot: " ". An index past the list: nothing.
    delete doc.m_jobLists[JOB_CLIENT].GetAt(1);
    doc.m_jobLists[JOB_CLIENT].SetAt(1, nullptr);
    doc.GetRecordAt(pos)->m_jobIndex[JOB_BILLABLE] = 7;
    EXPECT_EQ(Line(), "Design\t \t\t \n");
}

TEST_F(RecordTextLineTest, NotesLineBreaksBecomeBlanksOnlyWhenAsked)
{
    ExportOnly({MARK, NOTES});
    EXPECT_EQ(Line(TRUE), "X\ta  b\n");
    EXPECT_EQ(Line(FALSE), "X\ta\r\nb\n");
    // A TAB inside the notes is written as it is; one at their very end is taken as the last TAB.
    doc.GetRecordAt(pos)->SetNotes("x\ty\t");
    EXPECT_EQ(Line(), "X\tx\ty\n");
}

TEST_F(RecordTextLineTest, FixedFormatWritesMonthDayYearAndTwentyFourHourTimes)
{
    ExportOnly({START_DATE, START_TIME, STOP_DATE, STOP_TIME});
    EXPECT_EQ(Line(TRUE, TRUE), "03/04/2024\t09:05\t03/04/2024\t10:40\n");
    ScopedLocale gb("en_GB");
    EXPECT_EQ(Line(TRUE, FALSE), "04/03/2024\t09:05\t04/03/2024\t10:40\n");
    EXPECT_EQ(Line(TRUE, TRUE), "03/04/2024\t09:05\t03/04/2024\t10:40\n");
}

TEST_F(RecordTextLineTest, TimesFollowTheDocumentsNotationAndRounding)
{
    ExportOnly({ELAPSED_TIME, PAUSED_TIME, HOURLY_RATE, CHARGE});
    CTimeRec& r = *doc.GetRecordAt(pos);
    r.m_elapsed = Seconds(5401); // a started minute counts
    r.SetHourlyRate(30.0f);      // its own rate wins over the list's
    doc.m_pausedDecimal = TRUE;
    EXPECT_EQ(Line(), "01:31\t00.08\t$30.00\t$45.50\n");
    doc.m_roundingMode = 0;
    doc.m_elapsedDecimal = TRUE;
    EXPECT_EQ(Line(), "01.50\t00.08\t$30.00\t$45.01\n");
}

TEST(ExportHeaderLineTest, TwelveFixedNamesEndingInALineFeed)
{
    const std::string header = qm::LoadStringResource(qm::ids::kExportHeaderLine).str();
    EXPECT_EQ(header, "Start Date\tStart Time\tStop Date\tStop Time\tElapsed Time\tPaused Time\tHr Rate\tCharge\t"
                      "Project\tCategory\tClient\tNotes\n");
    EXPECT_EQ(qm::LoadStringResource(qm::ids::kExportDefaultExtension), "txt");
}

} // namespace
} // namespace qm::test
