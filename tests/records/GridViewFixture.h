// A time document shown in a real grid core: a fake of the form view that owns the core, writes
// one row per record (the key column holds the record's position) and records what the document
// asks of it; the grid's messages pass through a recorder.
#pragma once

#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "platform/base/WaitCursor.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"

namespace qm::test {

// Grid column numbers of the fake's columns (column 0 is the hidden key column).
enum FakeGridColumn { kNotesColumn = 1, kMarkColumn = 2, kClientColumn = 3, kGridColumnCount = 23 };

// Forwards every message to the core and remembers it.
class MessageRecorder : public IDataTableWindow {
public:
    explicit MessageRecorder(IDataTableWindow& target) : m_target(target) {}
    LONG SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before it is forwarded, so a message that the core refuses is counted too.
        sent.push_back({message, wParam, lParam});
        return m_target.SendMessage(message, wParam, lParam);
    }
    struct Message {
        UINT message;
        WPARAM wParam;
        // Kept as the raw value. Where it carried a pointer to a text or a key, the target may be
        // gone by the time a test looks, so compare it but don't follow it.
        LPARAM lParam;
    };
    int Count(UINT message) const
    {
        int n = 0;
        for (const Message& m : sent)
            n += m.message == message ? 1 : 0;
        return n;
    }
    std::vector<Message> sent;

private:
    IDataTableWindow& m_target;
};

// Stands in for the form view with a working grid: document calls arrive at the overrides, which
// turn them into table messages that pass through the recorder to the core. Many helpers move the
// grid's current cell, so a test must not rely on it staying put between calls.
class GridLedgerlyView : public FakeLedgerlyView {
public:
    GridLedgerlyView() : recorder(core), table(&recorder)
    {
        // The column count comes first because the messages after it address columns by number.
        // These setup messages are recorded as well, so a test that counts messages may have to
        // clear the recorder first.
        Send(DTBM_SETCOLCOUNT, kGridColumnCount, 0);
        Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
        Send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
        SendText(DTBM_SETCOLNAME, 0, "POSITION");
        for (int c = 1; c < kGridColumnCount; ++c) {
            Send(DTBM_SETCOLTYPE, static_cast<WPARAM>(c), DT_TYPE_TEXT);
            // The limit of 999 characters fits the 1024-byte buffer that CellText reads into.
            Send(DTBM_SETCOLMAXLEN, static_cast<WPARAM>(c), 999);
        }
    }

    // The cast is unchecked, so the attached document must be a CLedgerlyDoc.
    CLedgerlyDoc& Doc() const { return *static_cast<CLedgerlyDoc*>(GetDocument()); }
    LONG Send(UINT message, WPARAM wParam, LPARAM lParam) { return table.SendTableMessage(message, wParam, lParam); }
    LONG SendText(UINT message, WPARAM wParam, const char* text)
    {
        return Send(message, wParam, reinterpret_cast<LPARAM>(text));
    }

    int GetRowCount() override { return Send(DTBM_GETROWCOUNT, 0, 0); }
    // Makes the key cell of the row current and turns its value back into a position. If either
    // message returns something other than 0, the result is an empty position.
    POSITION GetRowRecordPos(int row) override
    {
        LONG key = 0;
        if (Send(DTBM_SETCURCELL, 0, row) != 0 || Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key)) != 0)
            return POSITION();
        return POSITION::FromKey(static_cast<DWORD>(key));
    }
    // Compares the key of one row after another, so the current cell ends up on the row found, or
    // on the last row when the result is -1.
    int FindRecordRow(POSITION pos) override
    {
        for (int row = 0; row < GetRowCount(); ++row)
            if (GetRowRecordPos(row) == pos)
                return row;
        return -1;
    }
    BOOL UpdateTableRow(CTimeRec* record, BOOL rewrite, POSITION pos, int row, BOOL) override
    {
        // A rewrite uses the row passed in. For a new record that argument is ignored and replaced
        // by the row number that the grid returns.
        if (rewrite) {
            ++rewrites;
        } else {
            Send(DTBM_SETCURCELL, 0, DT_NO_WINDOW);
            row = Send(DTBM_ADDROW, 0, 0);
            // Column 0 gets the record's position as its key, which is what GetRowRecordPos later
            // reads back.
            LONG key = static_cast<LONG>(pos.ToKey());
            Send(DTBM_SETCURCELL, 0, row);
            Send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&key));
        }
        // The record holds only an index into the client list, so the name comes from the
        // document.
        CString client;
        Doc().GetJobName(JOB_CLIENT, record->m_jobIndex[JOB_CLIENT], client);
        // A key cell moves its row when the grid sorts; the current cell follows it.
        row = SetCell(row, kNotesColumn, record->m_notes);
        row = SetCell(row, kMarkColumn, record->m_mark ? "X" : " ");
        SetCell(row, kClientColumn, client);
        return TRUE;
    }
    BOOL RefreshAllRows() override
    {
        Send(DTBM_DELETEALLROWS, 0, 0);
        for (POSITION pos = Doc().GetFirstRecordPosition(); pos;) {
            // GetNext moves pos on to the following record, so the position of this one is saved
            // first; otherwise each row would carry its successor's key.
            const POSITION at = pos;
            UpdateTableRow(static_cast<CTimeRec*>(Doc().GetRecords().GetNext(pos)), FALSE, at, -1, FALSE);
        }
        return TRUE;
    }
    void UpdateTotalTime() override { calls.push_back("UpdateTotalTime"); }
    void UpdateTotalCharge() override { calls.push_back("UpdateTotalCharge"); }
    void UpdateTotalExpense() override { calls.push_back("UpdateTotalExpense"); }
    void UpdateBudgetDisplay() override { calls.push_back("UpdateBudgetDisplay"); }
    // Clearing hasGrid lets a test see how the document behaves when the view has no table.
    CDataTable* GetDataTable() override { return hasGrid ? &table : nullptr; }
    void SaveGridSortToDoc() override
    {
        SortLevels levels;
        for (size_t level = 0; level < 3; ++level) {
            // The grid numbers its sort levels 1 to 3, the settings arrays 0 to 2.
            const LPARAM gridLevel = static_cast<LPARAM>(level + 1);
            const WORD k = static_cast<WORD>(Send(DTBM_GETSORTKEY, 0, gridLevel));
            levels.used[level] = k != DT_NO_SORT_KEY;
            // An unused level is stored with key 0, which is also a column number, so only the
            // used flag tells the two apart.
            levels.key[level] = levels.used[level] ? k : 0;
            levels.ascending[level] = Send(DTBM_GETSORTASC, 0, gridLevel);
            levels.noCase[level] = Send(DTBM_GETSORTNOCASE, 0, gridLevel);
        }
        Doc().SetSortSettings(levels);
    }

    std::string CellText(int row, int column)
    {
        // Zeroed so that a cell value that is not delivered reads as an empty text.
        char buffer[1024] = {};
        Send(DTBM_SETCURCELL, static_cast<WPARAM>(column), row);
        Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // The records in the grid's row order.
    std::vector<POSITION> RowOrder()
    {
        std::vector<POSITION> order;
        for (int row = 0; row < GetRowCount(); ++row)
            order.push_back(GetRowRecordPos(row));
        return order;
    }
    void SelectRows(const std::vector<int>& selected)
    {
        // The earlier selection is dropped first, so that just the given rows end up selected.
        Send(DTBM_SELECTALL, 0, 0);
        for (int row : selected)
            Send(DTBM_SELECTROW, 1, row);
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int row = 0; row < GetRowCount(); ++row)
            if (Send(DTBM_GETROWSELECT, 0, row))
                rows.push_back(row);
        return rows;
    }

    // The order of these three members matters: the recorder refers to the core and the table
    // points to the recorder, so each must be constructed after, and destroyed before, the one it
    // uses.
    qm::datatable::CDataTableCore core;
    MessageRecorder recorder;
    CDataTable table;
    bool hasGrid = true;
    // Counts updates of existing rows only; rows added by RefreshAllRows leave it unchanged.
    int rewrites = 0;

private:
    // Returns the row where the record stands after the write, since a sorted grid may have moved
    // it. If writing row 4 moves it to row 1, the next cell must be written at row 1, so callers
    // go on with the result.
    int SetCell(int row, int column, const char* text)
    {
        Send(DTBM_SETCURCELL, static_cast<WPARAM>(column), row);
        SendText(DTBM_SETCELLVALUE, 0, text);
        return Send(DTBM_GETCURROW, 0, 0);
    }
};

// Counts how often the wait cursor goes on and whether every "on" is matched.
class WaitCursorCounter {
public:
    WaitCursorCounter()
    {
        // The handler captures this object, so the counter must stay where it is until its
        // destructor puts the earlier handler back.
        m_previous = qm::SetWaitCursorHandler([this](bool on) {
            depth += on ? 1 : -1;
            shown += on ? 1 : 0;
        });
    }
    ~WaitCursorCounter() { qm::SetWaitCursorHandler(std::move(m_previous)); }
    // Back at 0 when every "on" had its "off"; shown only grows. On, on, off, off takes depth to 2
    // and back to 0 and leaves shown at 2.
    int depth = 0;
    int shown = 0;

private:
    qm::WaitCursorHandler m_previous;
};

} // namespace qm::test
