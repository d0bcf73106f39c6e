// The document's Edit Time command: the Edit Time dialog on one or more records, one after the
// other, each OK applied to its record at once.
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableProtocol.h"
#include "records/CLedgerlyDoc.h"
#include "records/EditTimeDialog.h"

namespace {

// The grid answers these instead of a row when a walk of rows ends.
bool EndsRowWalk(LONG row) { return row == -3 || row == -1 || row == -5 || row == -22; }

} // namespace

void CLedgerlyDoc::EditTimeRecords(int mode, int focusColumn)
{
    ILedgerlyView* view = GetLedgerlyView();
    CDataTable* grid = view ? view->GetDataTable() : nullptr;
    if (!grid || !grid->GetSafeHwnd())
        return;

    std::vector<POSITION> positions;
    if (mode == 0) {
        if (grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) > 0) {
            for (LONG row = grid->SendTableMessage(DTBM_GETFIRSTSEL, 0, 0); !EndsRowWalk(row);
                 row = grid->SendTableMessage(DTBM_GETNEXTSEL, 0, row)) {
                const POSITION pos = view->GetRowRecordPos(static_cast<int>(row));
                if (!pos)
                    return;
                positions.push_back(pos);
            }
        } else {
            mode = 1;
        }
    }
    if (mode == 1) {
        if (grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0) == 0)
            return;
        POSITION pos = GetActiveRecord() ? m_activePos : POSITION();
        if (!pos) {
            const LONG row = grid->SendTableMessage(DTBM_GETFOCUSROW, 0, 0);
            if (row >= 0)
                pos = view->GetRowRecordPos(static_cast<int>(row));
        }
        if (!pos)
            return;
        positions.push_back(pos);
    } else if (mode == 2) {
        const LONG row = grid->SendTableMessage(DTBM_GETCLICKROW, 0, 0);
        if (row < 0 || row >= grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0))
            return;
        const POSITION pos = view->GetRowRecordPos(static_cast<int>(row));
        if (!GetRecordAt(pos))
            return;
        positions.push_back(pos);
    } else if (mode != 0) {
        return;
    }

    // One set of copies for the whole command; the dialog may renew them.
    CJobLists copies;
    copies.CopyAllJobLists(*this);
    const BOOL single = positions.size() == 1 ? TRUE : FALSE;
    for (const POSITION pos : positions) {
        const CTimeRec* record = GetRecordAt(pos);
        if (!record)
            continue;
        AppState& app = Application();
        EditTimeValues values;
        values.focusColumn = focusColumn;
        values.notes = record->m_notes;
        values.start = record->m_start;
        values.stop = record->m_stop;
        values.paused = record->m_paused;
        values.elapsed = record->m_elapsed;
        values.jobIndex = record->m_jobIndex;
        values.mark = record->m_mark;
        values.hourlyRate = record->m_hourlyRate;
        values.expense = record->m_expense;
        values.active = IsActiveRecord(pos);
        values.pausedFlag = values.active && record->IsPaused() ? TRUE : FALSE;
        values.pausedBefore = record->m_pausedBefore;
        values.pauseStart = record->m_pauseStart;
        values.id = record->m_id;
        values.adjustOption = app.generalAdjust;
        values.autoAdjust = app.autoAdjust;

        const int answer = qm::RunEditTimeDialog(*this, copies, values);
        if (answer == kEditTimeCancelRemaining)
            break;
        if (answer != IDOK)
            continue;

        // A running record offers "Elapsed Time" where a stopped one has "Stop Date": keeping
        // that choice must not replace the user's remembered "Stop Date".
        CTimeRec::AdjustOption remembered = CTimeRec::AdjustOption(values.adjustOption);
        if (values.active && app.generalAdjust == CTimeRec::ADJUST_STOP && remembered == CTimeRec::ADJUST_ELAPSED)
            remembered = CTimeRec::ADJUST_STOP;
        app.generalAdjust = remembered;
        app.autoAdjust = values.autoAdjust;
        if (app.storeEditTimeOptions)
            app.storeEditTimeOptions(remembered, values.autoAdjust);

        // A record whose lock could not be had stays as it was, and so does the document.
        CTimeRec* edited = ApplyRecordEdit(pos, values.start, values.stop, values.elapsed, values.paused, values.notes,
                                           values.jobIndex, values.mark, values.hourlyRate, values.pauseStart,
                                           values.pausedBefore, CTimeRec::AdjustOption(values.adjustOption),
                                           values.expense);
        if (!edited)
            continue;
        const int row = view->FindRecordRow(pos);
        if (row < 0)
            continue;
        view->UpdateTableRow(edited, TRUE, pos, row, single);
        if (IsActiveRecord(pos))
            IsElapsedDisplayChanged(edited->m_elapsed);
        view->UpdateTotalTime();
        view->UpdateTotalCharge();
        view->UpdateTotalExpense();
        view->UpdateBudgetDisplay();
        view->UpdateFormFields();
    }
}
