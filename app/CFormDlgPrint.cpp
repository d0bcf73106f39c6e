// CFormDlg: printing and previewing the Time Table as text lines, in the printer's device units:
// an optional centred header with a page number at the bottom, optional column titles, one line
// per printed record with the columns of the document's print settings, notes on lines of their
// own beneath a record, and the totals on the last page. The pages are worked out once per job
// (PaginateTimeTable) and kept until the job ends.
#include <algorithm>
#include <string>

#include <QPointer>
#include <QString>

#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/TimeTableColumns.h"
#include "dialogs/CPrintPrefsDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CPrintInfo.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/printing.h"

namespace {

// The printed columns, left to right. The ID column has no place on the page.
constexpr int kPrintOrder[] = {START_DATE, START_TIME, STOP_DATE, STOP_TIME, ELAPSED_TIME, PAUSED_TIME, HOURLY_RATE,
                               CHARGE,     PROJECT,    CATEGORY,  CLIENT,    EXPORTED,     BILLABLE,    CLASS,
                               ITEM,       CUSTOMER,   EMPLOYEE,  WAGE,      EXPENSE,      MARK,        NOTES};

// Finds which of the ten job lists a column shows: the result is the position of the column in
// kJobColumns, and RecordColumnText uses it to index m_jobIndex too. A column that belongs to no
// job list gives -1, so the result must be tested before it is used as an index.
constexpr int kJobListOf(int column)
{
    for (int list = 0; list < 10; ++list)
        if (qm::app::kJobColumns[static_cast<size_t>(list)] == column)
            return list;
    return -1;
}

// A column takes part in the layout if its print flag is set and its width is not zero; a width of
// 0 hides a flagged column. Titles, records and totals all use this test, which keeps their x
// positions in step.
bool Printable(const CLedgerlyDoc& document, int column)
{
    return document.GetColumnPrint(column) && document.GetColumnPrintWidth(column) != 0;
}

// Without m_printAll, records with no mark are left out. Pagination and drawing both ask here, so
// a record given zero lines by the one is also skipped by the other.
bool IsPrinted(const CLedgerlyDoc& document, const CTimeRec& record)
{
    return document.m_printAll || record.m_mark != 0;
}

// Whether the notes go on lines of their own and are drawn there.
bool NotesBelow(const CLedgerlyDoc& document) { return document.m_notesNextLine && Printable(document, NOTES); }

// Counts characters after decoding the UTF-8 bytes, because GetLength would count an accented
// letter such as "é" as two and push a centred text off its place.
int CharacterCount(const CString& text) { return QString::fromUtf8(text.GetString(), text.GetLength()).size(); }

// Empty text is skipped, so callers can pass the text of a column with nothing to show and just
// move x on.
void DrawText(CDC* dc, int x, int y, const CString& text)
{
    if (!text.IsEmpty())
        dc->TextOut(x, y, text.GetString(), text.GetLength());
}

// A record's text in a printed column (not NOTES); job names are cut to the column's width.
CString RecordColumnText(CLedgerlyDoc& document, const CTimeRec& record, int column, LONG width)
{
    CString text;
    // FormatDateAndTime fills two strings, date first and then time; the half that is not wanted
    // gets a null pointer.
    switch (column) {
    case START_DATE: document.FormatDateAndTime(record.m_start, FALSE, &text, nullptr); break;
    case START_TIME: document.FormatDateAndTime(record.m_start, FALSE, nullptr, &text); break;
    case STOP_DATE: document.FormatDateAndTime(record.m_stop, FALSE, &text, nullptr); break;
    case STOP_TIME: document.FormatDateAndTime(record.m_stop, FALSE, nullptr, &text); break;
    case ELAPSED_TIME: text = document.FormatElapsed(record.m_elapsed, document.m_elapsedDecimal, FALSE, FALSE); break;
    case PAUSED_TIME: text = document.FormatElapsed(record.m_paused, document.m_pausedDecimal, FALSE, FALSE); break;
    case HOURLY_RATE: text = CLedgerlyDoc::FormatCurrency(document.GetEffectiveRate(record)); break;
    case CHARGE: text = document.FormatCharge(record.m_elapsed, document.GetEffectiveRate(record)); break;
    case EXPENSE: text = CLedgerlyDoc::FormatCurrency(record.m_expense); break;
    case MARK: text = record.m_mark ? "  X" : ""; break;
    default: {
        // Columns without a case of their own end up here. Those found in kJobColumns print the
        // record's entry in that list, and for others the text stays empty.
        const int list = kJobListOf(column);
        CString name;
        // An index that names no entry prints nothing; the column still takes its width.
        if (list >= 0 && document.GetJobName(list, record.m_jobIndex[static_cast<size_t>(list)], name))
            text = name.Left(static_cast<int>(width));
        break;
    }
    }
    return text;
}

} // namespace

// The layout counts from the page's own corner, so when a print job is on (info is set) the
// viewport origin left by the base class is put back to 0,0. Without info the base class's origin
// stays in force.
void CFormDlg::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CFormView::OnPrepareDC(dc, info);
    if (info && dc)
        dc->SetViewportOrg(0, 0);
}

BOOL CFormDlg::OnPreparePrinting(CPrintInfo* info)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !info)
        return FALSE;
    m_nothingToPrintShown = false;
    // The dialog comes before DoPreparePrinting so that the page count and layout are worked out
    // later from the settings just chosen. Cancelling it returns FALSE and the job does not start.
    if (!RunPrintPreferences(*document))
        return FALSE;
    return DoPreparePrinting(info);
}

void CFormDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    // The page count depends on the font, since wrapped notes are measured with it. With no rows
    // in the table the maximum page is set to 0.
    SelectPrinterFont(dc);
    info->SetMaxPage(static_cast<UINT>(PaginateTimeTable(dc, info)));
    if (info->m_bPreview)
        info->m_nCurPage = 1;
}

// Drops the page starts and line counts of the finished job and gives the memory of the line
// counts back. Until OnBeginPrinting fills them again, OnPrint sees a page count of 0.
void CFormDlg::OnEndPrinting(CDC*, CPrintInfo*)
{
    while (!m_pageStarts.empty())
        m_pageStarts.pop_back();
    m_lineCounts.clear();
    m_lineCounts.shrink_to_fit();
}

void CFormDlg::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, QWidget* previewWindow)
{
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return;
    // The frame handles its size again, which fits the Time Table to the view.
    WINDOWPLACEMENT placement;
    frame->GetWindowPlacement(placement);
    UINT sizeType = 2; // maximised
    if (placement.showCmd != SW_SHOWMAXIMIZED) {
        if (frame->IsIconic())
            frame->showNormal();
        sizeType = 0; // restored
    }
    // The resize is queued, so it runs after this method and the base class call below have
    // finished. The frame could be closed before then, hence the QPointer, which turns null when
    // its object is deleted.
    QPointer<CChildFrame> target(frame);
    QMetaObject::invokeMethod(
        frame,
        [target, sizeType] {
            if (!target)
                return;
            const QSize client = target->widget() ? target->widget()->size() : target->size();
            target->OnSize(sizeType, client.width(), client.height());
        },
        Qt::QueuedConnection);
    CFormView::OnEndPrintPreview(dc, info, point, previewWindow);
}

// Builds the document's print font at the size this device needs and leaves it selected. The font
// lives in m_printerFont because the device context goes on using it after this method returns.
void CFormDlg::SelectPrinterFont(CDC* dc)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !dc)
        return;
    LOGFONT font;
    document->GetPrintFont(font);
    // The stored height is in tenths of a point; the printer wants whole points in its units.
    font.lfHeight = -MulDiv(font.lfHeight / 10, dc->GetDeviceCaps(LOGPIXELSY), 72);
    m_printerFont.DeleteObject();
    m_printerFont.CreateFontIndirect(&font);
    dc->SelectObject(&m_printerFont);
}

void CFormDlg::CalcPrintMetrics(CDC* dc)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!dc)
        return;
    // The font must be selected before GetTextMetrics, which reports on the font currently in the
    // device context. Line height and average character width, the units of the whole layout, come
    // from it.
    SelectPrinterFont(dc);
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    const bool header = document && document->m_printPageHeader;
    const bool names = document && document->m_printColumnNames;
    m_print = qm::app::ComputePrintMetrics(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES),
                                           dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY),
                                           metrics.tmHeight, metrics.tmAveCharWidth, header, names);
}

// Measures the notes twice without drawing (DT_CALCRECT), wrapped and on a single line, and
// divides the heights: 249 units wrapped against 83 for one line makes 3 lines. Needs m_print and
// the printer font in place, so CalcPrintMetrics must have run on this device context.
int CFormDlg::CountNotesLines(CDC* dc, const CString& notes)
{
    if (notes.IsEmpty() || !dc)
        return 0;
    RECT wrapped = m_print.notesLine;
    dc->DrawText(notes.GetString(), notes.GetLength(), &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    RECT single = m_print.notesLine;
    dc->DrawText(notes.GetString(), notes.GetLength(), &single,
                 DT_CALCRECT | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX);
    const LONG lineHeight = RectHeight(single);
    // A single-line height of zero would mean dividing by zero, so such notes count as no lines.
    return lineHeight > 0 ? static_cast<int>(RectHeight(wrapped) / lineHeight) : 0;
}

// Fills m_lineCounts with the lines each row needs and m_pageStarts with the page breaks, and
// returns the number of pages, 0 if there are no rows. PrintRecordRow later reads the same counts,
// so both must describe the same rows in the same order.
int CFormDlg::PaginateTimeTable(CDC* dc, CPrintInfo*)
{
    // Comes first because LinesPerPage and CountNotesLines below work from m_print.
    CalcPrintMetrics(dc);
    m_pageStarts.clear();
    m_lineCounts.clear();
    CLedgerlyDoc* document = GetTimeDocument();
    const int rows = GetRowCount();
    if (!document || rows <= 0)
        return 0;
    const int perPage = qm::app::LinesPerPage(m_print);
    const bool notesBelow = document->m_notesNextLine && document->GetColumnPrint(NOTES);
    std::vector<bool> splittable(static_cast<size_t>(rows), false);
    m_lineCounts.assign(static_cast<size_t>(rows), 0);
    for (int row = 0; row < rows; ++row) {
        const CTimeRec* record = document->GetRecordAtRow(row);
        // A count of 0 stands for a row that is not printed. A printed record has 1 line, plus its
        // notes lines if these go beneath: notes wrapped to 3 lines make 4.
        int count = 0;
        if (record && IsPrinted(*document, *record))
            count = notesBelow ? 1 + CountNotesLines(dc, record->m_notes) : 1;
        m_lineCounts[static_cast<size_t>(row)] = count;
        // Only notes that are drawn can go on over the next page.
        splittable[static_cast<size_t>(row)] = NotesBelow(*document);
    }
    m_pageStarts = qm::app::PaginateRows(m_lineCounts, splittable, perPage, document->m_printBlankLine != 0,
                                         document->m_printTotals != 0);
    return static_cast<int>(m_pageStarts.size());
}

void CFormDlg::OnPrint(CDC* dc, CPrintInfo* info)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document || !dc || !info)
        return;
    // The font is selected for each page, as the device context handed in need not have it.
    SelectPrinterFont(dc);
    const int pageCount = static_cast<int>(m_pageStarts.size());
    if (info->m_bPreview) {
        info->SetMaxPage(static_cast<UINT>(pageCount));
        // A preview page can be drawn under a changed page set-up, so the metrics are worked out
        // again from the current device context. A real print run keeps those from
        // OnBeginPrinting.
        CalcPrintMetrics(dc);
    }
    const qm::app::PrintMetrics& m = m_print;
    // The left margin also serves on the right, and the top margin at the bottom. Long text is cut
    // off there instead of running into the margin.
    dc->IntersectClipRect(m.leftMargin, m.topMargin, m.pageWidth - m.leftMargin, m.pageHeight - m.topMargin);
    const bool header = document->m_printPageHeader != 0;
    const bool names = document->m_printColumnNames != 0;
    if (header) {
        PrintPageHeader(dc, info, m.topMargin);
        // The number fills the last line above the bottom margin: with a page of 6600, a line of
        // 100 and a margin of 300 it starts at 6200.
        PrintPageNumber(dc, info, m.pageHeight - m.lineHeight - m.topMargin);
    }
    if (names)
        PrintColumnTitles(dc, info, m.topMargin + (header ? 2 * m.lineHeight : 0));
    info->m_rectDraw = m.body;
    if (pageCount != 0)
        PrintPageRows(dc, info);

    // A header, titles or totals would put something on the paper, so the message is considered
    // only when all three are off.
    if (!header && !names && !document->m_printTotals) {
        bool anyColumn = false;
        for (int column = 0; column < DOC_COLUMN_COUNT; ++column)
            anyColumn = anyColumn || document->GetColumnPrint(column);
        // The preview draws its pages again whenever the user changes its page set-up: the
        // message is shown once for the whole preview.
        if ((pageCount == 0 || !anyColumn) && !(info->m_bPreview && m_nothingToPrintShown)) {
            // Set before the box opens: a repaint of the preview while the box is up would
            // otherwise come back here and open another.
            m_nothingToPrintShown = true;
            AfxMessageBox(qm::ids::kNothingToPrint, MB_OK);
        }
    }
}

void CFormDlg::PrintPageHeader(CDC* dc, CPrintInfo*, int y)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    // The user's own header text replaces the document title when m_customHeader is set. Centring
    // goes by the number of characters, not by the measured width of the text.
    const CString text = document->m_customHeader ? document->GetPrintHeaderText() : document->GetTitle();
    DrawText(dc, qm::app::CenteredTextX(m_print, CharacterCount(text)), y, text);
}

void CFormDlg::PrintPageNumber(CDC* dc, CPrintInfo* info, int y)
{
    CString text = qm::LoadStringResource(qm::ids::kPageNumberPrefix);
    text += CString(std::to_string(info->m_nCurPage).c_str());
    DrawText(dc, m_print.leftMargin + 10 * m_print.aveCharWidth, y, text);
}

void CFormDlg::PrintColumnTitles(CDC* dc, CPrintInfo*, int y)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    const auto& columns = qm::app::TimeTableColumns();
    int x = m_print.leftMargin;
    for (int column : kPrintOrder) {
        if (!Printable(*document, column))
            continue;
        // Notes printed beneath the records have no column to head, so their title is left out.
        if (column != NOTES || !document->m_notesNextLine)
            DrawText(dc, x, y, document->GetColumnTitleOrDefault(columns[static_cast<size_t>(column)].titleId, column));
        // The step is the width in characters plus one as a gap: width 10 with an average
        // character of 40 units moves x by 440. PrintRecordRow and PrintTotalsRow use the same
        // step, and a change in one of the three would put titles, values and sums out of line.
        x += (document->GetColumnPrintWidth(column) + 1) * m_print.aveCharWidth;
    }
}

void CFormDlg::PrintPageRows(CDC* dc, CPrintInfo* info)
{
    CLedgerlyDoc* document = GetTimeDocument();
    const int rowCount = GetRowCount();
    if (!document || rowCount <= 0)
        return;
    // Turns the current page number into a range of rows, together with the lines at which the
    // first row starts and the last row stops if a record is split between pages.
    const qm::app::PageRows rows = qm::app::RowsOfPage(m_pageStarts, static_cast<int>(info->m_nCurPage), rowCount);
    // Nothing is drawn past the body's last whole line, so that a record going on over the next
    // page never shows part of a line here.
    const RECT& body = info->m_rectDraw;
    dc->IntersectClipRect(body.left, body.top, body.right,
                          body.top + qm::app::LinesPerPage(m_print) * m_print.lineHeight);
    int y = body.top;
    if (rows.hasRows) {
        for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
            // A first line above 0 means the record began on an earlier page, which can be so just
            // for the first row here. For rows before the last, -1 asks for the record to its end.
            const int firstLine = row == rows.firstRow ? rows.firstLine : 0;
            const int lastLine = row == rows.lastRow ? rows.lastRowLines : -1;
            // y is passed by reference and moves down with each record. The blank line is held
            // back after the last row of a page, except on the last page.
            PrintRecordRow(dc, row, y, row < rows.lastRow || rows.lastPage, firstLine, lastLine);
        }
    }
    if (rows.lastPage && document->m_printTotals)
        PrintTotalsRow(dc, y);
}

// Draws the part of one record that belongs to this page and moves y below it. firstLine is the
// first line to show; lastLine is the number of lines at which to stop, or -1 for the whole
// record.
void CFormDlg::PrintRecordRow(CDC* dc, int row, int& y, BOOL moreRows, int firstLine, int lastLine)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!m_grid || !document)
        return;
    CTimeRec* record = document->GetRecordAtRow(row);
    // Rows that are not printed leave y as it is, matching their line count of 0.
    if (!record || !IsPrinted(*document, *record))
        return;
    const int lineHeight = m_print.lineHeight;
    // For a continued record the top lies above the visible area. With y at 500, lines of 100 and
    // firstLine 3 it is 200, so the notes start at 300 and their third line falls on 500; the clip
    // region hides what comes before.
    const int recordTop = y - firstLine * lineHeight;
    int lines = 1;
    int x = m_print.leftMargin;
    for (int column : kPrintOrder) {
        if (!Printable(*document, column))
            continue;
        const LONG width = document->GetColumnPrintWidth(column);
        if (column == NOTES) {
            const int count = row < static_cast<int>(m_lineCounts.size()) ? m_lineCounts[static_cast<size_t>(row)] : 1;
            // The first counted line holds the columns, and the rest are notes.
            const int notesLines = count - 1;
            if (document->m_notesNextLine && notesLines > 0) {
                RECT rect = m_print.notesLine;
                rect.top = recordTop + lineHeight;
                // The rectangle is one line taller than the counted notes, so their last line is
                // not cut off by its lower edge.
                rect.bottom = rect.top + lineHeight + notesLines * lineHeight;
                dc->DrawText(record->m_notes.GetString(), record->m_notes.GetLength(), &rect,
                             DT_WORDBREAK | DT_NOPREFIX);
                lines = 1 + notesLines;
            } else if (!document->m_notesNextLine && firstLine == 0) {
                // Notes in their own column are drawn on one line and not cut to the column's
                // width. As NOTES comes last in kPrintOrder, no other column stands to the right
                // of them.
                DrawText(dc, x, recordTop, record->m_notes);
            }
        } else if (firstLine == 0) {
            // The columns belong to the record's first line, so they are not repeated when it goes
            // on over the next page.
            DrawText(dc, x, recordTop, RecordColumnText(*document, *record, column, width));
        }
        x += (width + 1) * m_print.aveCharWidth;
    }
    // A record of 6 lines with lastLine 4 is unfinished: y moves to 4 lines below its top and no
    // blank line follows. With -1, or 6 and above, y moves past all 6.
    const bool finished = lastLine < 0 || lastLine >= lines;
    y = recordTop + (finished ? lines : lastLine) * lineHeight;
    if (finished && moreRows && document->m_printBlankLine)
        y += lineHeight;
}

void CFormDlg::PrintTotalsRow(CDC* dc, int& y)
{
    CLedgerlyDoc* document = GetTimeDocument();
    if (!document)
        return;
    // Leaves one line free above the totals.
    y += m_print.lineHeight;
    // The sums cover the same records as the printout: all of them, or the marked ones.
    const bool all = document->m_printAll != 0;
    int x = m_print.leftMargin;
    int afterExpense = x;
    for (int column : kPrintOrder) {
        if (!Printable(*document, column)) {
            if (column == EXPENSE)
                afterExpense = x;
            continue;
        }
        CString text;
        if (column == ELAPSED_TIME)
            text = document->FormatElapsed(all ? document->CalcTotalElapsed() : document->CalcMarkedElapsed(),
                                           document->m_elapsedDecimal, FALSE, FALSE);
        else if (column == CHARGE)
            text = CLedgerlyDoc::FormatCurrency(all ? document->CalcTotalCharge() : document->CalcMarkedCharge());
        else if (column == EXPENSE)
            text = CLedgerlyDoc::FormatCurrency(all ? document->CalcTotalExpense() : document->CalcMarkedExpense());
        DrawText(dc, x, y, text);
        x += (document->GetColumnPrintWidth(column) + 1) * m_print.aveCharWidth;
        if (column == EXPENSE)
            afterExpense = x;
    }
    // Without the date and time columns the label stands after the amounts.
    bool dates = false;
    for (int column : {START_DATE, START_TIME, STOP_DATE, STOP_TIME})
        dates = dates || document->GetColumnPrint(column);
    // The date and time columns come first in kPrintOrder and have no sums, so with one of them
    // chosen the label can stand at the left margin.
    DrawText(dc, dates ? m_print.leftMargin : afterExpense, y, qm::LoadStringResource(qm::ids::kTotalLabel));
}

// Copies the document's settings into the dialog and, on OK, back again. On Cancel the document
// has not been touched.
BOOL CFormDlg::RunPrintPreferences(CLedgerlyDoc& document)
{
    CPrintPrefsDlg dialog;
    dialog.m_recordsChoice = document.m_printAll ? 1 : 0;
    dialog.m_notesNextLine = document.m_notesNextLine;
    document.GetPrintFont(dialog.m_printFont);
    dialog.m_totals = document.m_printTotals;
    dialog.m_blankLine = document.m_printBlankLine;
    dialog.m_columnNames = document.m_printColumnNames;
    dialog.m_pageHeader = document.m_printPageHeader;
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column) {
        const auto c = static_cast<size_t>(column);
        dialog.m_columnCaptions[c] = document.GetColumnHeaderText(column);
        dialog.m_columnPrint[c] = document.GetColumnPrint(column) ? TRUE : FALSE;
        // The dialog holds widths as unsigned numbers, where a negative one would turn into a huge
        // value; hence the limit to 0 to 999.
        dialog.m_columnWidth[c] = static_cast<UINT>(std::clamp<LONG>(document.GetColumnPrintWidth(column), 0, 999));
    }
    dialog.m_headerChoice = document.m_customHeader ? 1 : 0;
    dialog.m_customHeaderText = document.GetPrintHeaderText();
    if (dialog.DoModal() != IDOK)
        return FALSE;

    // The choice 1 stands for all records, and other values for marked ones.
    document.m_printAll = dialog.m_recordsChoice == 1;
    document.m_notesNextLine = dialog.m_notesNextLine;
    document.SetPrintFont(dialog.m_printFont);
    document.m_printTotals = dialog.m_totals;
    document.m_printBlankLine = dialog.m_blankLine;
    document.m_printColumnNames = dialog.m_columnNames;
    document.m_printPageHeader = dialog.m_pageHeader;
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column)
        document.SetColumnPrint(column, dialog.m_columnPrint[static_cast<size_t>(column)]);
    document.SetPrintHeaderText(dialog.m_customHeaderText);
    document.m_customHeader = dialog.m_headerChoice == 1;
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column)
        document.SetColumnPrintWidth(column, static_cast<LONG>(dialog.m_columnWidth[static_cast<size_t>(column)]));
    // OK marks the document as modified even if no setting was changed.
    document.SetModifiedFlag(TRUE);
    return TRUE;
}
