// CFormDlg: in-place editing of Time Table cells and the grid's other notifications. The view
// decides whether an edit may open, gives a date or time edit its editable text, filters typed
// characters, completes a typed time, and hands the accepted value to the document's commit for
// the column; it also answers clicks on the header corner and row headers, the context menu, the
// Edit Time Table Cell command and the Export command.
#include <cstring>
#include <vector>

#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "app/LocaleFormats.h"
#include "app/TimeTableColumns.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/DataTableEdit.h"
#include "platform/datatable/DosDateTime.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "resources/ids/celledits.h"
#include "resources/ids/columns.h"
#include "resources/ids/commands.h"

namespace {

// These sizes bound the text exchanged with the grid. CommitCellEdit reads notes into kNotesBuffer
// bytes and other text cells into kTextBuffer, and forces the last byte to zero, so at most 999
// and 1023 bytes of text reach the document.
constexpr int kTextBuffer = 1024;
constexpr int kNotesBuffer = 1000;
constexpr int kEditTextLimit = 1023;
constexpr UINT kUnselectRowMessage = WM_USER + 1;

// These three tests take document columns, not grid columns. Pass them the result of DocColumnOf,
// because a reordered grid gives its columns other numbers.
bool IsTimeColumn(int column) { return column == START_TIME || column == STOP_TIME; }
bool IsDateColumn(int column) { return column == START_DATE || column == STOP_DATE; }
bool IsMoneyColumn(int column) { return column == HOURLY_RATE || column == EXPENSE; }

// Whether a time pattern shows a 12-hour clock: hours "h" or a designator "P"/"PM", outside
// quoted literals.
bool IsTwelveHourPattern(const CString& pattern)
{
    // Each quote flips the flag, so letters inside a literal don't count: HH'h'mm gives false,
    // while h:mm gives true at its first character. A doubled quote flips it twice and leaves the
    // state as it was.
    bool quoted = false;
    for (char c : pattern.str()) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'P' || c == 'h'))
            return true;
    }
    return false;
}

// The first character of a UTF-8 text as one code point (0 for an empty text).
char32_t FirstCodePoint(const CString& text)
{
    const std::string first = qm::FirstCharacter(text.str());
    if (first.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(first[0]);
    if (first.size() == 1)
        return lead;
    // The lead byte of an n-byte sequence keeps its low 7 - n bits, and each following byte adds
    // six. For the two bytes D9 AB the mask is 0x1F, which leaves 0x19; shifted by six and joined
    // with 0x2B, that gives U+066B.
    char32_t cp = lead & (0x3F >> (first.size() - 1));
    for (size_t i = 1; i < first.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(first[i]) & 0x3F);
    return cp;
}

} // namespace

// Translates by name, because the user can move grid columns: the grid names the column, and the
// index of the equal entry in the document's name list is the answer. Without a grid, or for a
// negative column, the answer is NOTES and not -1, so callers that must tell the cases apart check
// the grid first.
int CFormDlg::DocColumnOf(int gridColumn) const
{
    if (!m_grid || gridColumn < 0)
        return NOTES;
    char name[DT_NAME_BUFFER] = {};
    m_grid->SendTableMessage(DTBM_GETCOLNAME, static_cast<WORD>(gridColumn), reinterpret_cast<LPARAM>(name));
    for (int k = 0; k < DOC_COLUMN_COUNT; ++k)
        if (qm::app::TimeTableColumnName(k) == name)
            return k;
    return -1;
}

int CFormDlg::GetClickedDocColumn()
{
    if (!m_grid)
        return NOTES;
    // Both answers are cut to 16 bits before they are compared. An answer of -1 thus becomes
    // 65535, fails the test against the column count and ends as NOTES.
    const LONG count = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
    const LONG column = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    const int k = column < count ? DocColumnOf(column) : -1;
    return k < 0 ? NOTES : k;
}

// Most edit handlers start here to learn which cell they are working on. The outputs count only
// when the result is true: row and column may already hold out-of-range answers when it is false,
// and docColumn is then not written. A true result can still carry docColumn -1.
bool CFormDlg::GetFocusCell(int& row, int& column, int& docColumn) const
{
    if (!m_grid)
        return false;
    row = m_grid->SendTableMessage(DTBM_GETFOCUSROW, 0, 0);
    column = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETFOCUSCOL, 0, 0));
    const auto rows = static_cast<ULONG>(m_grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0));
    const LONG columns = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCOLCOUNT, 0, 0));
    // The unsigned comparison covers both ends of the range: a negative row turns into a huge
    // number and fails like a row past the end. An empty grid has no valid row at all.
    if (static_cast<ULONG>(row) >= rows || column >= columns)
        return false;
    docColumn = DocColumnOf(column);
    return true;
}

qm::datatable::DataTableEdit* CFormDlg::InPlaceEdit() const
{
    // The editor is asked for anew on each call and not kept, since it exists only while a cell is
    // being edited. Callers must be ready for null.
    return m_grid ? qm::datatable::EditFromHandle(m_grid->SendTableMessage(DTBM_GETEDITWND, 0, 0)) : nullptr;
}

// True means that the code belongs to editing, not that the handler did anything; handlers return
// quietly when the grid, the document or the cell is missing. For a date or time, OnEndEdit notes
// a possible refusal, CommitCellEdit withdraws it and OnEditClosed reports what is left, so the
// three depend on arriving in that order.
bool CFormDlg::HandleEditingNotify(UINT code)
{
    switch (code) {
    case DTBN_CLOSEEDIT: OnCloseEditNotify(); return true;
    case DTBN_CELLEDITED: CommitCellEdit(); return true;
    case DTBN_EDITOPENED: OnEditOpened(); return true;
    case DTBN_EDITCLOSED: OnEditClosed(); return true;
    case DTBN_CLICK: OnTableClick(); return true;
    case DTBN_EDITCHAR: OnEditChar(); return true;
    case DTBN_CELLCLICK: OnCellClick(); return true;
    case DTBN_MENUCOMMAND: OnMenuCommand(); return true;
    case DTBN_BEGINEDIT: CanEditCell(); return true;
    case DTBN_ENDEDIT: OnEndEdit(); return true;
    default: return false;
    }
}

// Judges the row alone. The mark column's exemption is left to the callers, CanEditCell and
// OnUpdateEditCell, and both must grant it.
bool CFormDlg::IsEditLockedByExport(int row) const
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !document->IsQBIntegrationEnabled())
        return false;
    const CTimeRec* record = document->GetRecordAtRow(row);
    return !record || !IsNotExported(record->m_jobIndex[JOB_EXPORTED], document);
}

// Runs when the grid is about to open an edit. Doing nothing lets the edit go ahead; only an
// explicit cancel stops it.
void CFormDlg::CanEditCell()
{
    CLedgerlyDoc* document = GetTimeDocument();
    int row = 0, column = 0, k = 0;
    if (!m_grid || !document || !GetFocusCell(row, column, k))
        return;
    auto refuse = [this] { m_grid->SendTableMessage(DTBM_CANCELEDIT, 0, 1); };
    // The export checks come before the notes branch, so a locked notes cell is refused before its
    // height is changed. With the integration on, the exported column is refused even for records
    // that are not exported yet.
    if (document->IsQBIntegrationEnabled()) {
        if (k == EXPORTED)
            return refuse();
        // An exported record belongs to the accounting program now: only its mark is the user's.
        if (IsEditLockedByExport(row) && k != MARK)
            return refuse();
    }
    if (k == NOTES) {
        // The notes are edited in a cell three times its height.
        if (m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), row) == 0) {
            m_savedNotesHeight = static_cast<short>(m_grid->SendTableMessage(DTBM_GETCELLHEIGHT, 0, 0));
            m_grid->SendTableMessage(DTBM_SETCELLHEIGHT, 0, 3 * m_savedNotesHeight);
        }
        return;
    }
    // Only the stop columns are held back. The start of the running record can still be edited.
    if (k == STOP_DATE || k == STOP_TIME) {
        // The running record's stop is the clock's.
        const POSITION pos = GetRowRecordPos(row);
        if (pos && document->IsActiveRecord(pos))
            refuse();
    }
}

void CFormDlg::OnEditOpened()
{
    CLedgerlyDoc* document = GetTimeDocument();
    int row = 0, column = 0, k = 0;
    if (!m_grid || !document || !GetFocusCell(row, column, k))
        return;
    if (IsDateColumn(k) || IsTimeColumn(k)) {
        const CTimeRec* record = document->GetRecordAt(GetRowRecordPos(row));
        qm::datatable::DataTableEdit* edit = InPlaceEdit();
        std::tm tm{};
        // With no record, no open editor or no valid local time, the editor keeps the text the
        // grid gave it.
        if (!record || !edit || !(k == START_DATE || k == START_TIME ? record->m_start : record->m_stop).GetLocalTm(tm))
            return;
        // The text is in the pattern the cell shows, which is the one the grid reads back.
        const CLocaleFormatValues& formats = qm::LocaleFormats();
        // std::tm counts years from 1900 and months from 0, so tm_mon 11 is packed as month 12.
        // Seconds are passed as 0, so a time of 21:45:30 is offered for editing as 21:45.
        const std::string text =
            IsDateColumn(k)
                ? qm::datatable::FormatDosDate(qm::datatable::PackDosDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                                               formats.GetShortDatePattern().str(), formats.m_zeroDigit)
                : qm::datatable::FormatDosTime(qm::datatable::PackDosTime(tm.tm_hour, tm.tm_min, 0),
                                               formats.GetTimePattern().str(), qm::TimeTableDesignators(),
                                               formats.m_zeroDigit);
        edit->SetWindowText(text.c_str());
        // The selection runs from 0 to the text's length, so the first typed character replaces
        // the whole value. Notes get an empty selection below, so typing there adds to the text
        // instead.
        m_grid->SendTableMessage(DTBM_SETEDITSEL, 0, static_cast<LPARAM>(text.size()));
    } else if (k == NOTES) {
        m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), row);
        m_grid->SendTableMessage(DTBM_SETEDITSEL, 0, 0);
    }
}

void CFormDlg::OnEditChar()
{
    CLedgerlyDoc* document = GetTimeDocument();
    int row = 0, column = 0, k = 0;
    if (!m_grid || !document || !GetFocusCell(row, column, k))
        return;
    const auto typed = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETEDITCHAR, 0, 0));
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    // Elapsed and paused time each have their own display setting, so one may be typed as a clock
    // value while the other is typed as a decimal number.
    const bool clockDuration = (k == ELAPSED_TIME && !document->m_elapsedDecimal) ||
                               (k == PAUSED_TIME && !document->m_pausedDecimal);
    const bool decimalDuration = (k == ELAPSED_TIME && document->m_elapsedDecimal) ||
                                 (k == PAUSED_TIME && document->m_pausedDecimal);
    if (IsTimeColumn(k) || clockDuration) {
        // A time can be typed with the dot of the number pad: 9.30 arrives in the editor as 9:30.
        // Where the locale itself separates clock values with a dot, the dot stays.
        if (typed == '.' && formats.GetClockSeparator() != ".")
            m_grid->SendTableMessage(DTBM_SETEDITCHAR, ':', 0);
    } else if (IsMoneyColumn(k) || decimalDuration) {
        // Either mark the keyboard offers is read as the decimal separator the parser takes.
        const char32_t separator = FirstCodePoint(formats.GetDecimalSeparator());
        // With a comma as separator, a typed dot becomes a comma and a typed comma is left alone;
        // with a dot it is the other way round. A separator of 0 means that the locale gave none,
        // and the character passes unchanged.
        if ((typed == '.' || typed == ',') && separator != 0 && separator != typed)
            m_grid->SendTableMessage(DTBM_SETEDITCHAR, static_cast<WPARAM>(separator), 0);
    }
}

// Works on the editor while it is still open, before the grid's value is read for the commit.
// Changes to the text must therefore be made here, as CommitCellEdit sees only the resulting cell
// value.
void CFormDlg::OnEndEdit()
{
    int row = 0, column = 0, k = 0;
    if (!m_grid || !GetFocusCell(row, column, k))
        return;
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    // Both designators must exist, since an empty one could neither be searched for nor appended.
    // A 24-hour pattern skips this step, so a typed 12:30 stays as it is there.
    if (IsTimeColumn(k) && !formats.GetAMDesignator().IsEmpty() && !formats.GetPMDesignator().IsEmpty() &&
        IsTwelveHourPattern(formats.GetTimePattern()) &&
        m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), row) == 0) {
        if (qm::datatable::DataTableEdit* edit = InPlaceEdit()) {
            char buffer[kEditTextLimit + 1] = {};
            edit->GetWindowText(buffer, sizeof buffer);
            CString text(buffer);
            // A typed 12 without a designator means noon: the clock is read as a 12-hour one.
            const std::string am = qm::FirstCharacter(formats.GetAMDesignator().str());
            const std::string pm = qm::FirstCharacter(formats.GetPMDesignator().str());
            const std::string& t = text.str();
            // With AM and PM as designators, 12:30 becomes 12:30 PM, while 12:30a and 12:30 PM
            // already carry a letter and stay. A plain a or p counts too, whatever letters the
            // locale uses. Text such as 1:20 does not start with 12 and is left alone.
            if (t.rfind("12", 0) == 0 && t.find(am) == std::string::npos && t.find('a') == std::string::npos &&
                t.find(pm) == std::string::npos && t.find('p') == std::string::npos) {
                text += " " + formats.GetPMDesignator();
                edit->SetWindowText(text);
            }
            m_grid->SendTableMessage(DTBM_SETEDITSEL, 0, text.GetLength());
        }
    } else if (k == NOTES) {
        if (m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), row) == 0)
            m_grid->SendTableMessage(DTBM_SETCELLHEIGHT, 0, m_savedNotesHeight);
    }
    // A date or time the grid cannot read is not stored: when no commit follows, the user is told.
    if (IsDateColumn(k) || IsTimeColumn(k)) {
        // The text is copied now because the editor no longer exists when OnEditClosed builds its
        // message. It is taken after the completion above, so the message quotes the completed
        // time.
        if (qm::datatable::DataTableEdit* edit = InPlaceEdit()) {
            m_pendingRefusal.text = CString(edit->Text());
            m_pendingRefusal.column = k;
            m_pendingRefusal.waiting = true;
        }
    }
}

void CFormDlg::OnEditClosed()
{
    int row = 0, column = 0, k = 0;
    // OnEndEdit may have restored the height already. Both set the saved height itself rather than
    // dividing the current one by three, so doing it twice gives the same result.
    if (m_grid && GetFocusCell(row, column, k) && k == NOTES &&
        m_grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(column), row) == 0)
        m_grid->SendTableMessage(DTBM_SETCELLHEIGHT, 0, m_savedNotesHeight);
    if (!m_pendingRefusal.waiting)
        return;
    // Cleared before the message opens: the message box runs its own event loop, and a
    // notification handled meanwhile must not report the same refusal again.
    m_pendingRefusal.waiting = false;
    // The edit is gone by now, so the message cannot end it a second time.
    const CLocaleFormatValues& formats = qm::LocaleFormats();
    const bool date = IsDateColumn(m_pendingRefusal.column);
    // The sample follows the user's own patterns. Day 31 cannot be mistaken for a month, so the
    // order of the parts is plain, and 21:45 shows whether the clock has 12 or 24 hours.
    const std::string example = date ? qm::datatable::FormatDosDate(qm::datatable::PackDosDate(2026, 12, 31),
                                                                    formats.GetShortDatePattern().str())
                                     : qm::datatable::FormatDosTime(qm::datatable::PackDosTime(21, 45, 0),
                                                                    formats.GetTimePattern().str(),
                                                                    qm::TimeTableDesignators());
    CString message;
    AfxFormatString2(message, date ? qm::ids::kNotADate : qm::ids::kNotATime, m_pendingRefusal.text, example.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

void CFormDlg::CommitCellEdit()
{
    // This comes before every early return. The notification itself means that the grid took the
    // value, so no refusal may be reported even if nothing is stored below.
    m_pendingRefusal.waiting = false;
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    CDataTable& grid = *m_grid;
    // The edited cell is read from the notification's row and column, not from the focus cell that
    // the other edit handlers use.
    const LONG r = grid.SendTableMessage(DTBM_GETCLICKROW, 0, 0);
    const auto c = static_cast<WORD>(grid.SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    if (static_cast<ULONG>(r) >= static_cast<ULONG>(grid.SendTableMessage(DTBM_GETROWCOUNT, 0, 0)) ||
        c >= static_cast<WORD>(grid.SendTableMessage(DTBM_GETCOLCOUNT, 0, 0)))
        return;
    const int k = DocColumnOf(c);
    const POSITION pos = GetRowRecordPos(r);
    // A row without a record has nowhere to store a value, and the key column, the charge and the
    // ID have no commit operation.
    if (!pos || k < 0 || k == CHARGE || k == ID)
        return;
    if (grid.SendTableMessage(DTBM_SETCURCELL, c, r) != 0)
        return;
    // The general preferences may have changed since the document last heard of them.
    if (CQuillmarkApp* app = QuillmarkApp())
        app->PublishDocumentState();

    // The kind of column decides what the grid writes through the pointer: a DWORD for dates,
    // times and the mark, characters for the rest. A new column must be sorted correctly here and
    // given a matching case in the switch below.
    const bool number = IsDateColumn(k) || IsTimeColumn(k) || k == MARK;
    std::vector<char> buffer(static_cast<size_t>(k == NOTES ? kNotesBuffer : kTextBuffer), '\0');
    DWORD value = 0;
    if (grid.SendTableMessage(DTBM_GETCELLVALUE, 0,
                              number ? reinterpret_cast<LPARAM>(&value) : reinterpret_cast<LPARAM>(buffer.data())) != 0)
        return;
    buffer.back() = '\0';
    const CString text(buffer.data());
    // The record is addressed by its POSITION, taken from the row before anything is committed.
    switch (k) {
    case START_DATE: document->CommitStartDate(pos, value, r); break;
    case START_TIME: document->CommitStartTime(pos, value, r); break;
    case STOP_DATE: document->CommitStopDate(pos, value, r); break;
    case STOP_TIME: document->CommitStopTime(pos, value, r); break;
    case ELAPSED_TIME: document->CommitElapsed(pos, text, r); break;
    case PAUSED_TIME: document->CommitPaused(pos, text, r); break;
    case HOURLY_RATE: document->CommitHourlyRate(pos, text, r); break;
    case EXPENSE: document->CommitExpense(pos, text, r); break;
    case MARK: document->CommitMark(pos, value, r); break;
    case NOTES: document->CommitNotes(pos, text); break;
    case PROJECT: document->CommitProject(pos, text, r); break;
    case CATEGORY: document->CommitCategory(pos, text, r); break;
    case CLIENT: document->CommitClient(pos, text, r); break;
    case EXPORTED: document->CommitExported(pos, text, r); break;
    case BILLABLE: document->CommitBillable(pos, text, r); break;
    case CLASS: document->CommitClass(pos, text, r); break;
    case ITEM: document->CommitItem(pos, text, r); break;
    case CUSTOMER: document->CommitCustomer(pos, text, r); break;
    case EMPLOYEE: document->CommitEmployee(pos, text, r); break;
    case WAGE: document->CommitWage(pos, text, r); break;
    default: break;
    }
}

void CFormDlg::OnCloseEditNotify()
{
    // The query answers nonzero while an edit is open, so the close is sent only when there is
    // something to close.
    if (m_grid && m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0) != 0)
        m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_CLOSE, 0);
}

void CFormDlg::OnTableClick()
{
    if (!m_grid)
        return;
    CDataTable& grid = *m_grid;
    const LONG r = grid.SendTableMessage(DTBM_GETCLICKROW, 0, 0);
    const auto c = static_cast<WORD>(grid.SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    if (c != DT_ROW_HEADER_COL)
        return;
    // The corner alternates by the view's own flag and doesn't ask the grid: the first click sends
    // 1 and selects all, the next sends 0 and clears.
    if (r == DT_HEADER_ROW) {
        // The header corner selects everything, or nothing when everything is selected.
        grid.SendTableMessage(DTBM_SELECTALL, m_allSelected ? 0 : 1, 0);
        m_allSelected = !m_allSelected;
        UpdateStateDisplay();
    } else if (r >= 0 && grid.SendTableMessage(DTBM_GETSELCOUNT, 0, 0) == 1 &&
               grid.SendTableMessage(DTBM_GETROWSELECT, 0, r) != 0) {
        // The only selected row's header toggles it off, once the grid has finished the click.
        PostViewMessage(kUnselectRowMessage, 0, r);
    }
}

void CFormDlg::PostViewMessage(UINT message, WPARAM, LPARAM lParam)
{
    // The call is queued with the view as its context, so Qt drops it if the view is destroyed
    // first. The grid is tested when the call runs, not when it is posted.
    QMetaObject::invokeMethod(
        this,
        [this, message, lParam] {
            if (message == kUnselectRowMessage && m_grid)
                m_grid->SendTableMessage(DTBM_SELECTROW, 0, lParam);
        },
        Qt::QueuedConnection);
}

void CFormDlg::OnCellClick()
{
    if (!m_grid)
        return;
    const LONG r = m_grid->SendTableMessage(DTBM_GETCLICKROW, 0, 0);
    const auto c = static_cast<WORD>(m_grid->SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    // Only a real cell takes the focus; headers and the area outside the cells leave it where it
    // was. The focus cell is what OnEditCell and OnUpdateEditCell act on afterwards.
    if (r != DT_HEADER_ROW && c != DT_ROW_HEADER_COL && c != DT_NO_CELL_COL)
        m_grid->SendTableMessage(DTBM_SETFOCUSCELL, c, r);
}

void CFormDlg::OnMenuCommand()
{
    if (!m_grid)
        return;
    const auto id = static_cast<UINT>(m_grid->SendTableMessage(DTBM_GETMENUCMD, 0, 0));
    // The cell command is carried out here directly, on the focus cell. Of the other ids only the
    // row command is passed on, and the rest are ignored.
    if (id == qm::cmd::kEditTimeTableCell) {
        OnEditCell();
        return;
    }
    // Edit Time Table Row is the Time menu's command: it goes the way the menu's would.
    if (CChildFrame* frame = GetChildFrame(); frame && frame->GetMainFrame() && id == qm::cmd::kEditTimeTableRow)
        frame->GetMainFrame()->RouteCommand(id, frame);
}

void CFormDlg::OnEditCell()
{
    CLedgerlyDoc* document = GetTimeDocument();
    int row = 0, column = 0, k = 0;
    // An open edit is left alone: a second command neither restarts it nor moves it to another
    // cell.
    if (!m_grid || m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0) != 0 || !GetFocusCell(row, column, k))
        return;
    switch (k) {
    case STOP_DATE:
    case STOP_TIME: {
        const POSITION pos = GetRowRecordPos(row);
        if (pos && document && document->IsActiveRecord(pos))
            return;
        break;
    }
    // These columns have no commit in CommitCellEdit, so an editor opened on them could not store
    // anything.
    case CHARGE:
    case ID:
    case -1: return;
    default: break;
    }
    // The check box of the mark is edited in one step: the command toggles it.
    m_grid->SendTableMessage(DTBM_EDITCELL, DT_EDIT_OPEN, 0);
}

void CFormDlg::OnUpdateEditCell(CCmdUI* ui)
{
    CLedgerlyDoc* document = GetTimeDocument();
    int row = 0, column = 0, k = -1;
    if (!m_grid) {
        ui->Enable(FALSE);
        return;
    }
    const bool valid = GetFocusCell(row, column, k);
    // The mark is tested before the export lock, which matches CanEditCell: an exported record's
    // mark can still be changed.
    if (valid && k == MARK) {
        ui->Enable(TRUE);
        return;
    }
    if (!document || !valid) {
        ui->Enable(FALSE);
        return;
    }
    if (document->IsQBIntegrationEnabled() && IsEditLockedByExport(row)) {
        ui->Enable(FALSE);
        return;
    }
    // These cases follow the ones in OnEditCell. If the two drift apart, the menu offers a command
    // that then does nothing, or greys one that would work.
    switch (k) {
    case STOP_DATE:
    case STOP_TIME: {
        const POSITION pos = GetRowRecordPos(row);
        ui->Enable(!(pos && document->IsActiveRecord(pos)));
        return;
    }
    case EXPORTED: ui->Enable(!document->IsQBIntegrationEnabled()); return;
    case CHARGE:
    case ID:
    case -1: ui->Enable(FALSE); return;
    default: ui->Enable(TRUE); return;
    }
}

void CFormDlg::OnExport()
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    // The selected records, or every record when none is selected; in the order the grid shows.
    const int rows = GetRowCount();
    const bool selectedOnly = m_grid->SendTableMessage(DTBM_GETSELCOUNT, 0, 0) > 0;
    std::vector<POSITION> positions;
    // The row count is checked before the cast, since a negative number would turn into an
    // enormous size to reserve.
    positions.reserve(static_cast<size_t>(rows > 0 ? rows : 0));
    for (int row = 0; row < rows; ++row) {
        // With rows 1 and 3 of five selected, only those two are collected, in that order; with
        // none selected, all five are. Rows without a record are left out either way.
        if (selectedOnly && m_grid->SendTableMessage(DTBM_GETROWSELECT, 0, row) == 0)
            continue;
        if (const POSITION pos = GetRowRecordPos(row))
            positions.push_back(pos);
    }
    document->ExportRecords(positions);
}

// The selection plays no part here, because OnExport falls back to all rows when none is selected.
void CFormDlg::OnUpdateExport(CCmdUI* ui) { ui->Enable(m_grid && GetTimeDocument() && GetRowCount() > 0); }
