// In-cell edits: the value of an accepted Time Table cell becomes a change of its record. Each
// commit checks the value, changes the record through its locked setter with the adjust option the
// general preferences choose, marks the document modified and has the view show the result.
//
// A value that cannot be taken is refused with a message that says why; the row is then rewritten
// from the record, so the cell shows the stored value again. A record whose lock cannot be had
// stays as it was and does not make the document modified.
#include <ctime>

#include "platform/base/LocaleFormatValues.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/DosDateTime.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/celledits.h"
#include "records/TimeLimits.h"

namespace {

int LocalYear(const CTime& time)
{
    std::tm tm{};
    return time.GetLocalTm(tm) ? tm.tm_year + 1900 : 0;
}

// The lock of a record is held elsewhere for a whole minute: say so, since nothing changed.
void ReportBusy() { AfxMessageBox(qm::ids::kRecordBusy, MB_OK); }

// The answer of a record's locked setter: a change it made makes the document modified.
void TakeSetterResult(CDocument& doc, int result)
{
    if (result == CTimeRec::kNotLocked)
        ReportBusy();
    else
        doc.SetModifiedFlag(TRUE);
}

void ReportDuration(const CString& text, BOOL decimal)
{
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    const CString example = decimal ? CString("1") + formats.GetDecimalSeparator() + "5"
                                    : CString("1") + formats.GetClockSeparator() + "30";
    CString message;
    AfxFormatString2(message, decimal ? qm::ids::kNotADecimalDuration : qm::ids::kNotAClockDuration, text, example);
    AfxMessageBox(message, MB_OK);
}

// The Time Table turns a typed '.' or ',' into the decimal separator, so "1,250.00" arrives as
// "1.250.00": when the separator occurs more than once, only the last is the decimal one.
CString AmountText(const CString& text)
{
    const CString separator = qm::LocaleFormats().GetDecimalSeparator();
    std::string out = text.str();
    const std::string& mark = separator.str();
    if (mark.empty())
        return text;
    const size_t last = out.rfind(mark);
    if (last == std::string::npos || out.find(mark) == last)
        return text;
    std::string kept;
    for (size_t i = 0; i < out.size();) {
        if (i != last && out.compare(i, mark.size(), mark) == 0) {
            i += mark.size();
            continue;
        }
        kept += out[i++];
    }
    return CString(kept);
}

} // namespace

BOOL CLedgerlyDoc::ValidateDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const struct {
        bool failed;
        UINT message;
    } checks[] = {
        {year < LocalYear(qm::TimeLimitLow()), qm::ids::kYearTooSmall},
        {year > LocalYear(qm::TimeLimitHigh()), qm::ids::kYearTooLarge},
        {month < 1, qm::ids::kMonthTooSmall},
        {month > 12, qm::ids::kMonthTooLarge},
        {day < 1, qm::ids::kDayTooSmall},
        {day > 31, qm::ids::kDayTooLarge},
        {hour < 0, qm::ids::kHourTooSmall},
        {hour > 23, qm::ids::kHourTooLarge},
        {minute < 0, qm::ids::kMinuteTooSmall},
        {minute > 59, qm::ids::kMinuteTooLarge},
        {second < 0, qm::ids::kSecondTooSmall},
        {second > 59, qm::ids::kSecondTooLarge},
    };
    for (const auto& check : checks) {
        if (check.failed) {
            AfxMessageBox(check.message, MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}

void CLedgerlyDoc::RefreshCommittedRow(POSITION pos, CTimeRec& record, int row, unsigned refresh)
{
    ILedgerlyView* view = GetLedgerlyView();
    if (!view)
        return;
    view->UpdateTableRow(&record, TRUE, pos, row, TRUE);
    // The next tick redraws the running record only when its shown minute changes from the new value.
    if ((refresh & kRefreshTimer) && IsActiveRecord(pos))
        IsElapsedDisplayChanged(record.m_elapsed);
    if (refresh & kRefreshTime)
        view->UpdateTotalTime();
    if (refresh & kRefreshCharge)
        view->UpdateTotalCharge();
    if (refresh & kRefreshExpense)
        view->UpdateTotalExpense();
    view->UpdateBudgetDisplay();
    view->UpdateTitles();
    view->UpdateFormFields();
}

void CLedgerlyDoc::CommitMoment(POSITION pos, DWORD value, int row, bool stop, bool date)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    std::tm now{};
    (stop ? record->m_stop : record->m_start).GetLocalTm(now);
    int year = now.tm_year + 1900, month = now.tm_mon + 1, day = now.tm_mday;
    int hour = now.tm_hour, minute = now.tm_min;
    const int second = now.tm_sec;
    const auto packed = static_cast<WORD>(value);
    if (date) {
        year = qm::datatable::DosDateYear(packed);
        month = qm::datatable::DosDateMonth(packed);
        day = qm::datatable::DosDateDay(packed);
    } else {
        hour = qm::datatable::DosTimeHour(packed);
        minute = qm::datatable::DosTimeMinute(packed);
    }
    if (ValidateDateTime(year, month, day, hour, minute, second)) {
        // A day the month lacks rolls into the next month, as the calendar does.
        const CTime moment(year, month, day, hour, minute, second);
        const AppState& app = Application();
        const BOOL wholeMinutes = m_roundingMode != 0;
        const int result = stop ? record->SetStop(moment, app.stopAdjust, wholeMinutes)
                                : record->SetStart(moment, app.startAdjust, wholeMinutes);
        TakeSetterResult(*this, result);
    }
    RefreshCommittedRow(pos, *record, row, kRefreshTimer | kRefreshTime | kRefreshCharge);
}

void CLedgerlyDoc::CommitStartDate(POSITION pos, DWORD value, int row) { CommitMoment(pos, value, row, false, true); }
void CLedgerlyDoc::CommitStartTime(POSITION pos, DWORD value, int row) { CommitMoment(pos, value, row, false, false); }
void CLedgerlyDoc::CommitStopDate(POSITION pos, DWORD value, int row) { CommitMoment(pos, value, row, true, true); }
void CLedgerlyDoc::CommitStopTime(POSITION pos, DWORD value, int row) { CommitMoment(pos, value, row, true, false); }

void CLedgerlyDoc::CommitElapsed(POSITION pos, const CString& text, int row)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    LONG seconds = static_cast<LONG>(record->m_elapsed.GetTotalSeconds());
    if (!ParseDuration(text, &seconds, m_elapsedDecimal))
        ReportDuration(text, m_elapsedDecimal);
    else
        TakeSetterResult(*this,
                         record->SetElapsed(CTimeSpan(seconds), Application().elapsedAdjust, m_roundingMode != 0));
    RefreshCommittedRow(pos, *record, row, kRefreshTimer | kRefreshTime | kRefreshCharge);
}

void CLedgerlyDoc::CommitPaused(POSITION pos, const CString& text, int row)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    LONG seconds = static_cast<LONG>(record->m_paused.GetTotalSeconds());
    if (!ParseDuration(text, &seconds, m_pausedDecimal))
        ReportDuration(text, m_pausedDecimal);
    else
        TakeSetterResult(*this, record->SetPaused(CTimeSpan(seconds), Application().pausedAdjust, m_roundingMode != 0));
    RefreshCommittedRow(pos, *record, row, kRefreshTimer | kRefreshTime | kRefreshCharge);
}

void CLedgerlyDoc::CommitHourlyRate(POSITION pos, const CString& text, int row)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    // A cleared cell is a rate of 0 (not the rate-source entry's rate), and a rate is never negative.
    TakeSetterResult(*this, record->SetHourlyRate(ParseCurrency(AmountText(text))));
    RefreshCommittedRow(pos, *record, row, kRefreshCharge);
}

void CLedgerlyDoc::CommitExpense(POSITION pos, const CString& text, int row)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    TakeSetterResult(*this, record->SetExpense(ParseCurrency(AmountText(text))));
    RefreshCommittedRow(pos, *record, row, kRefreshExpense);
}

void CLedgerlyDoc::CommitMark(POSITION pos, DWORD value, int row)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    TakeSetterResult(*this, record->SetMark(static_cast<int>(value)));
    RefreshCommittedRow(pos, *record, row, kRefreshTime | kRefreshCharge | kRefreshExpense);
}

void CLedgerlyDoc::CommitNotes(POSITION pos, const CString& text)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record)
        return;
    if (record->SetNotes(text) == CTimeRec::kNotLocked) {
        ReportBusy();
        // The cell shows what was typed: give it the stored notes back.
        if (ILedgerlyView* view = GetLedgerlyView())
            if (const int row = view->FindRecordRow(pos); row >= 0)
                view->UpdateTableRow(record, TRUE, pos, row, FALSE);
        return;
    }
    SetModifiedFlag(TRUE);
    // The cell already shows the text; only the titles may show that the document changed.
    if (ILedgerlyView* view = GetLedgerlyView())
        view->UpdateTitles();
}

void CLedgerlyDoc::CommitJobByName(POSITION pos, const CString& text, int row, int list)
{
    CTimeRec* record = GetRecordAt(pos);
    if (!record || list < 0 || list >= JOB_LIST_COUNT)
        return;
    int slot = -1;
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty() && GetJobEntry(list, 0)) {
        // A cleared cell means the list's default entry, never a new entry without a name.
        slot = 0;
    } else {
        const int count = static_cast<int>(m_jobLists[list].GetSize());
        CString display;
        for (int index = 0; index < count && slot < 0; ++index) {
            if (GetJobDisplayText(list, index, display) && display.CompareNoCase(text) == 0)
                slot = index;
        }
    }
    bool added = false;
    if (slot < 0) {
        CProjectCost entry;
        entry.SetName(text);
        entry.SetRate(0.0f);
        entry.SetActive(TRUE);
        slot = AddJobEntry(list, entry);
        if (slot < 0) {
            CString message;
            AfxFormatString1(message, qm::ids::kJobEntryNotAdded, text);
            AfxMessageBox(message, MB_OK);
            if (ILedgerlyView* view = GetLedgerlyView())
                view->UpdateTableRow(record, TRUE, pos, row, TRUE);
            return;
        }
        added = true;
    }
    // A new entry changes the list even when the record could not take it.
    const bool set = record->SetJobIndex(list, slot) != CTimeRec::kNotLocked;
    if (!set)
        ReportBusy();
    if (set || added)
        SetModifiedFlag(TRUE);
    ILedgerlyView* view = GetLedgerlyView();
    if (added && view) {
        // The new entry may fill a slot other rows name, and every drop-down offers it now.
        view->UpdateDropDownLists();
        view->RefreshAllRows();
        row = view->FindRecordRow(pos);
    }
    if (row >= 0)
        RefreshCommittedRow(pos, *record, row, kRefreshCharge);
}
