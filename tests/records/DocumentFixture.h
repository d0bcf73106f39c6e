// A new time document at a pinned clock and GUID sequence, and a view that records what the
// document asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/docview/CView.h"
#include "records/CLedgerlyDoc.h"
#include "support/ScopedClock.h"

namespace qm::test {

// The date is the same for each value, so two times differ only by the time of day; At(9, 30) is
// half past nine on 4 March 2024.
inline CTime At(int h, int m, int s = 0) { return CTime(2024, 3, 4, h, m, s); }
inline CTimeSpan Seconds(std::int64_t s) { return CTimeSpan(s); }
inline CTimeSpan Minutes(std::int64_t m) { return CTimeSpan(m * 60); }

// Works without a grid: row lookups go through rows, which a test fills itself, while GetRowCount
// stays 0 whatever rows holds.
class FakeLedgerlyView : public CView, public ILedgerlyView {
public:
    int GetRowCount() override { return 0; }
    POSITION GetRowRecordPos(int row) override
    {
        // The test for a negative row must come before the cast, which would turn -1 into a huge
        // index. A row out of range gives an empty position.
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : POSITION();
    }
    int FindRecordRow(POSITION pos) override
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == pos)
                return static_cast<int>(i);
        // No row holds the position. If rows lists a position twice, the lower row has already
        // been returned.
        return -1;
    }
    BOOL UpdateTableRow(CTimeRec*, BOOL, POSITION, int, BOOL) override { return TRUE; }
    BOOL RefreshAllRows() override { return TRUE; }
    void UpdateDropDownLists() override { calls.push_back("UpdateDropDownLists"); }
    void HighlightActiveRow() override {}
    void SelectRecordByID(const CTimeRec*, BOOL) override {}
    void SelectNone() override {}
    void SetColumnHidden(int, BOOL) override {}
    void SetColumnDataAlign(int, UINT) override {}
    void SetColumnHeaderAlign(int, UINT) override {}
    void SetColumnTitle(int, const CString&) override {}
    void SetColumnEditable(BOOL editable, int column) override
    {
        // Making column 5 editable is logged as "editable 5", so a test can compare the requests
        // and their order as plain strings.
        calls.push_back((editable ? "editable " : "read-only ") + std::to_string(column));
    }
    void UpdateTotalTime() override {}
    void UpdateTotalCharge() override {}
    void UpdateTotalExpense() override {}
    void UpdateTotalsLabels(int) override {}
    void UpdateBudgetDisplay() override {}
    void SetBudgetCaptions(const CString&, const CString&) override {}
    void ShowBudgetArea(BOOL) override {}
    void UpdateTitles() override {}
    void UpdateFormFields() override {}
    CDataTable* GetDataTable() override { return nullptr; }
    void SaveGridSortToDoc() override {}
    BOOL GetFramePlacement(WINDOWPLACEMENT&, BOOL&, RECT&) override { return FALSE; }

    std::vector<POSITION> rows;
    std::vector<std::string> calls;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        // The document is a member of the fixture and dies with it; deleting itself on close would
        // free it twice.
        doc.m_bAutoDelete = FALSE;
        EXPECT_TRUE(doc.OnNewDocument());
    }

    // Adds an entry to a job list; answers its slot.
    int AddEntry(int list, const char* name, float rate = 0.0f)
    {
        return doc.AddJobEntry(list, CProjectCost(name, rate, TRUE, CString(), FALSE, 0, 0));
    }
    // Adds a stopped record of the given elapsed seconds; answers its position.
    POSITION AddRecord(std::int64_t elapsedSeconds, float rate = -1.0f, int mark = 0, float expense = 0.0f)
    {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        r->m_elapsed = CTimeSpan(elapsedSeconds);
        // Stop is derived from start, so the three times agree: a record started at 09:00 with
        // 3600 seconds stops at 10:00.
        r->m_stop = r->m_start + r->m_elapsed;
        r->m_hourlyRate = rate;
        r->m_mark = mark;
        r->m_expense = expense;
        return pos;
    }

    // Declared before doc on account of construction order: the pinned clock and the GUID sequence
    // are in force before the document is built, and stay so until it is destroyed.
    ScopedClock clock{At(9, 0).GetTime()};
    ScopedGuidSequence guids;
    CLedgerlyDoc doc;
};

} // namespace qm::test
