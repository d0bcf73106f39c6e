// CPrintPrefsDlg: the modal "Print Preferences" dialog (template 172) the Time Table runs before
// every Print and Print Preview. It edits copies of a document's print settings: marked or all
// records, five print options, the print font, the page header (file name or a custom text), and
// for each of the 22 document columns whether it is printed and its width in characters. The
// caller sets the values, runs DoModal and reads them back on IDOK; the dialog itself reads and
// writes nothing of the document.
#pragma once

#include <array>

#include "platform/base/CString.h"
#include "platform/base/LogFont.h"
#include "platform/ui/CDialog.h"
#include "records/DocumentColumns.h"

class CPrintPrefsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPrintPrefsDlg(QWidget* parent = nullptr);

    // The print font; its height holds tenths of a point.
    LOGFONT m_printFont;
    // The document's custom column titles by document column; empty keeps the template's caption.
    std::array<CString, DOC_COLUMN_COUNT> m_columnCaptions;
    // The five options.
    BOOL m_notesNextLine = TRUE;
    BOOL m_blankLine = FALSE;
    BOOL m_columnNames = TRUE;
    BOOL m_pageHeader = TRUE;
    BOOL m_totals = TRUE;
    // By document column (ID included): printed, and the width in characters (0..999).
    std::array<BOOL, DOC_COLUMN_COUNT> m_columnPrint{};
    std::array<UINT, DOC_COLUMN_COUNT> m_columnWidth{};
    // The two texts under Font Selection (set from the font when the dialog starts).
    CString m_fontFace;
    CString m_fontDescription;
    CString m_customHeaderText;
    int m_headerChoice = 0;  // 0 file name, 1 custom header
    int m_recordsChoice = 1; // 0 marked records, 1 all records

    // The font texts of a font: its face, and its style with its size in points.
    static CString FontDescription(const LOGFONT& font);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnChangeFont();
    void OnFileNameHeader();
    void OnCustomHeader();
    void OnColumnCheck(int column);
    void SetFontTexts();

    std::array<CEdit, DOC_COLUMN_COUNT> m_widthEdits;
    std::array<CSpinButtonCtrl, DOC_COLUMN_COUNT> m_widthSpins;
    CEdit m_customHeaderEdit;
};
