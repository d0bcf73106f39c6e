/*
 * Edits a set of print settings held in the members: options, font, header and, by column, a print
 * flag and a width. The column controls are driven by the rows of kColumnRows, each of which ties
 * a document column to its check box, width field and arrows. Handlers keep the custom header text
 * and the width fields enabled in step with the choices they depend on. The font is held in tenths
 * of a point and converted to pixels just for the font dialog.
 */
#include "dialogs/CPrintPrefsDlg.h"

#include <algorithm>
#include <cstring>

#include "dialogs/TextByteLimit.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFontDialog.h"
#include "platform/ui/DialogForms.h"
#include "records/DocumentFileLayout.h"
#include "resources/ids/PrintPrefsDlg.h"
#include "resources/ids/dialogs.h"
#include "ui_PrintPrefsDlg.h"

QM_DIALOG_FORM(qm::idc::printprefs::kTemplate, Ui::PrintPrefsDlg);

namespace {

using namespace qm::idc::printprefs;

} // namespace

CPrintPrefsDlg::CPrintPrefsDlg(QWidget* parent) : CDialog(kTemplate, parent)
{
    MapClicked(kChangeFont, &CPrintPrefsDlg::OnChangeFont);
    MapClicked(kFileNameHeader, &CPrintPrefsDlg::OnFileNameHeader);
    MapClicked(kCustomHeader, &CPrintPrefsDlg::OnCustomHeader);
    for (const ColumnRow& row : kColumnRows) {
        // Copied so that the handler holds the column number itself and not a reference to the
        // loop's row.
        const int column = row.column;
        MapCommand(row.check, BN_CLICKED, [this, column] { OnColumnCheck(column); });
    }
}

// Bold counts at exactly FW_BOLD, which is what OnChangeFont stores. The size is cut to whole
// points: a height of 120 gives ", 12 point", and 105 gives ", 10 point".
CString CPrintPrefsDlg::FontDescription(const LOGFONT& font)
{
    UINT style = qm::ids::kRegular;
    if (font.lfWeight == FW_BOLD)
        style = font.lfItalic ? qm::ids::kBoldItalic : qm::ids::kBold;
    else if (font.lfItalic)
        style = qm::ids::kItalic;
    CString text = qm::LoadStringResource(style);
    CString size;
    size.Format(", %d point", static_cast<int>(font.lfHeight / 10));
    text += size;
    return text;
}

void CPrintPrefsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const ColumnRow& row : kColumnRows) {
        DDX_Control(pDX, row.width, m_widthEdits[static_cast<size_t>(row.column)]);
        DDX_Control(pDX, row.spin, m_widthSpins[static_cast<size_t>(row.column)]);
    }
    DDX_Control(pDX, kCustomHeaderText, m_customHeaderEdit);
    DDX_Check(pDX, kNotesNextLine, m_notesNextLine);
    DDX_Check(pDX, kBlankLine, m_blankLine);
    DDX_Check(pDX, kColumnNames, m_columnNames);
    DDX_Check(pDX, kPageHeader, m_pageHeader);
    DDX_Check(pDX, kTotals, m_totals);
    for (const ColumnRow& row : kColumnRows)
        DDX_Check(pDX, row.check, m_columnPrint[static_cast<size_t>(row.column)]);
    // Names the first button of each group; the members receive the position within the group,
    // counted from 0.
    DDX_Radio(pDX, kFileNameHeader, m_headerChoice);
    DDX_Radio(pDX, kPrintMarked, m_recordsChoice);
    DDX_Text(pDX, kFontFace, m_fontFace);
    DDX_Text(pDX, kFontDescription, m_fontDescription);
    DDX_Text(pDX, kCustomHeaderText, m_customHeaderText);
    // No more than the document file keeps of the header.
    qm::dialogs::DDV_MaxBytes(pDX, m_customHeaderText, qm::file::kHeaderTextWidth);
    // The widths come last. A refused one ends the exchange, so the widths after it are not read,
    // but the options, print flags and header above have already been taken.
    for (const ColumnRow& row : kColumnRows) {
        UINT& width = m_columnWidth[static_cast<size_t>(row.column)];
        DDX_Text(pDX, row.width, width);
        DDV_MinMaxUInt(pDX, width, 0, 999);
    }
}

BOOL CPrintPrefsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The header text can be typed just when the custom header is chosen; the two header handlers
    // keep to the same rule later.
    EnableDlgItem(kCustomHeaderText, m_headerChoice == 1);
    for (const ColumnRow& row : kColumnRows) {
        const CString& caption = m_columnCaptions[static_cast<size_t>(row.column)];
        if (!caption.IsEmpty())
            SetDlgItemText(row.check, caption.GetString());
    }
    SetFontTexts();
    for (const ColumnRow& row : kColumnRows) {
        CSpinButtonCtrl& spin = m_widthSpins[static_cast<size_t>(row.column)];
        spin.SetPos(static_cast<int>(m_columnWidth[static_cast<size_t>(row.column)]));
        spin.SetRange(0, 999);
        if (!m_columnPrint[static_cast<size_t>(row.column)])
            m_widthEdits[static_cast<size_t>(row.column)].EnableWindow(FALSE);
    }
    // The font texts were set after the base class had filled the controls, so they need this
    // second transfer to appear.
    UpdateData(FALSE);
    return TRUE;
}

void CPrintPrefsDlg::SetFontTexts()
{
    m_fontFace = CString(m_printFont.lfFaceName);
    m_fontDescription = FontDescription(m_printFont);
}

void CPrintPrefsDlg::OnChangeFont()
{
    // A refused width is reported and the font dialog opens all the same.
    UpdateData(TRUE);
    LOGFONT font;
    // The font dialog shows the screen's fonts: the height in the screen's pixels.
    const int dpi = logicalDpiY();
    // Turns tenths of a point into pixels: 120 at 96 dpi gives 160 tenths, then 16, stored as -16.
    // The minus sign asks for character height instead of cell height. Without a usable
    // resolution, 0 leaves the height to the default.
    font.lfHeight = dpi > 0 ? -(MulDiv(m_printFont.lfHeight, dpi, 72) / 10) : 0;
    font.lfWeight = m_printFont.lfWeight;
    font.lfItalic = m_printFont.lfItalic;
    font.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(font.lfFaceName, m_printFont.lfFaceName, sizeof font.lfFaceName);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_NOSCRIPTSEL | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The face keeps whole characters within what the font and the document file hold.
    const CString face = qm::dialogs::CutToBytes(dialog.GetFaceName(), sizeof m_printFont.lfFaceName - 1);
    // Clearing the whole array first leaves no rest of a longer old name, and since the new name
    // is cut to one byte less than the array, a terminating zero remains.
    std::memset(m_printFont.lfFaceName, 0, sizeof m_printFont.lfFaceName);
    std::memcpy(m_printFont.lfFaceName, face.GetString(), static_cast<size_t>(face.GetLength()));
    // iPointSize is already in tenths of a point, the unit of m_printFont, so no conversion back
    // from pixels is needed.
    m_printFont.lfHeight = dialog.m_cf.iPointSize;
    m_printFont.lfItalic = dialog.m_lf.lfItalic ? 1 : 0;
    // Weights other than bold, such as a semibold, are stored as normal, so the print font has
    // just two weights.
    m_printFont.lfWeight = dialog.m_lf.lfWeight == FW_BOLD ? FW_BOLD : FW_NORMAL;
    SetFontTexts();
    UpdateData(FALSE);
}

void CPrintPrefsDlg::OnCustomHeader()
{
    EnableDlgItem(kCustomHeaderText, IsDlgButtonChecked(kCustomHeader) ? TRUE : FALSE);
}

// Asks its own button, so the answer is reversed compared with OnCustomHeader: file name checked
// means the text is disabled.
void CPrintPrefsDlg::OnFileNameHeader()
{
    EnableDlgItem(kCustomHeaderText, IsDlgButtonChecked(kFileNameHeader) ? FALSE : TRUE);
}

void CPrintPrefsDlg::OnColumnCheck(int column)
{
    // A refused width is reported; refilling the controls then gives it its last accepted value.
    UpdateData(TRUE);
    const ColumnRow& row = RowOf(column);
    // Unticking a column disables its width field but leaves the width in it, so ticking the
    // column again brings back the same number.
    m_widthEdits[static_cast<size_t>(column)].EnableWindow(IsDlgButtonChecked(row.check) ? TRUE : FALSE);
    UpdateData(FALSE);
}
