/*
 * Edits the settings of many columns through one set of controls, with the per-column arrays as
 * the store and m_currentColumn naming the column on show. KeepColumn copies the controls' state
 * into the arrays and ShowColumn copies it back, so each change of column is a keep followed by a
 * show. The hide check and the title travel through UpdateData and members, while the alignment
 * radio buttons are read and set directly. That split fixes the order: UpdateData(TRUE) before
 * KeepColumn, and UpdateData(FALSE) after ShowColumn.
 */
#include "dialogs/CDocPrefColSetting.h"

#include "dialogs/TextByteLimit.h"
#include "platform/base/StringResource.h"
#include "platform/ui/DialogForms.h"
#include "records/DocumentFileLayout.h"
#include "resources/ids/CDocPrefColSetting.h"
#include "ui_CDocPrefColSetting.h"

QM_DIALOG_FORM(qm::idc::colsetting::kTemplate, Ui::CDocPrefColSetting);

namespace {

namespace ids = qm::idc::colsetting;

// Data and header use different bits, and left has no bit of its own: it is the value 0 in both.
constexpr WORD kDataCenter = 0x40;
constexpr WORD kDataRight = 0x80;
constexpr WORD kHeaderCenter = 0x100;
constexpr WORD kHeaderRight = 0x200;

// The column list: each column's default title and its document column.
struct ColumnItem {
    UINT stringId;
    int column;
};
// The order here is the order in which items are added to the list, not the column numbering. Each
// item carries its column as item data, so entries can be moved without changing what they select.
constexpr ColumnItem kColumnItems[DOC_COLUMN_COUNT] = {
    {14, START_DATE},   {15, START_TIME}, {74, STOP_DATE}, {16, STOP_TIME}, {17, ELAPSED_TIME}, {75, PAUSED_TIME},
    {109, HOURLY_RATE}, {18, CHARGE},     {100, PROJECT},  {102, CATEGORY}, {104, CLIENT},      {158, EXPORTED},
    {164, BILLABLE},    {165, CLASS},     {166, ITEM},     {167, CUSTOMER}, {168, EMPLOYEE},    {176, WAGE},
    {144, EXPENSE},     {93, MARK},       {299, ID},       {19, NOTES},
};

bool IsColumn(int column) { return column >= 0 && column < DOC_COLUMN_COUNT; }

} // namespace

// clang-format off
const WORD CDocPrefColSetting::kDefaultAlign[2 * DOC_COLUMN_COUNT] = {
    // Data.
    0, 0, 0, 0, 0, 0, kDataRight, kDataRight, 0, 0, 0, 0, kDataCenter, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // Header.
    kHeaderCenter, kHeaderCenter, kHeaderCenter, kHeaderCenter, 0, 0, kHeaderCenter, kHeaderCenter, kHeaderCenter,
    kHeaderCenter, kHeaderCenter, kHeaderCenter, kHeaderCenter, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

CDocPrefColSetting::CDocPrefColSetting() : CPropertyPage(ids::kTemplate), m_hide(FALSE), m_currentColumn(0)
{
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column) {
        // The defaults hold all data alignments first: column 7 takes its data alignment from
        // index 7 and its header alignment from index 22 + 7 = 29.
        m_hidden[column] = 0;
        m_dataAlign[column] = kDefaultAlign[column];
        m_headerAlign[column] = kDefaultAlign[DOC_COLUMN_COUNT + column];
    }
    MapClicked(ids::kSetToDefault, &CDocPrefColSetting::OnResetColumn);
    MapCommand(ids::kColumnList, CBN_SELENDOK, &CDocPrefColSetting::OnColumnSelEndOk);
    MapCommand(ids::kColumnList, CBN_SELENDCANCEL, &CDocPrefColSetting::OnColumnSelEndCancel);
}

CDocPrefColSetting::~CDocPrefColSetting() = default;

void CDocPrefColSetting::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kColumnList, m_columnList);
    DDX_Text(pDX, ids::kHeaderText, m_headerText);
    // No more than the document file keeps of a title.
    qm::dialogs::DDV_MaxBytes(pDX, m_headerText, qm::file::kColumnTitleWidth);
    DDX_Check(pDX, ids::kHideColumn, m_hide);
}

// Fails when either the text or its column number cannot be stored, because an item without its
// number could not be traced back to a column.
BOOL CDocPrefColSetting::AddColumnItem(UINT stringId, int column)
{
    const int index = m_columnList.AddString(qm::LoadStringResource(stringId).GetString());
    return index >= 0 && m_columnList.SetItemData(index, static_cast<DWORD_PTR>(column)) != CB_ERR;
}

BOOL CDocPrefColSetting::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const ColumnItem& item : kColumnItems) {
        if (!AddColumnItem(item.stringId, item.column)) {
            EndDialog(IDCANCEL);
            return FALSE;
        }
    }
    // Column 0 is shown and item 0 is selected separately, so the first item of the list has to be
    // the one for column 0.
    m_currentColumn = 0;
    ShowColumn(0);
    m_columnList.SetCurSel(0);
    UpdateData(FALSE);
    return TRUE;
}

// A value that is none of the three alignments checks nothing and leaves the buttons as they were.
void CDocPrefColSetting::SetDataAlignRadios(WORD align)
{
    const UINT checked = align == 0             ? ids::kDataLeft
                         : align == kDataCenter ? ids::kDataCenter
                         : align == kDataRight  ? ids::kDataRight
                                                : 0;
    if (checked != 0)
        CheckRadioButton(ids::kDataLeft, ids::kDataRight, checked);
}

void CDocPrefColSetting::SetHeaderAlignRadios(WORD align)
{
    const UINT checked = align == 0               ? ids::kHeaderLeft
                         : align == kHeaderCenter ? ids::kHeaderCenter
                         : align == kHeaderRight  ? ids::kHeaderRight
                                                  : 0;
    if (checked != 0)
        CheckRadioButton(ids::kHeaderLeft, ids::kHeaderRight, checked);
}

// Right is the fallback when neither of the other two buttons is checked.
WORD CDocPrefColSetting::GetDataAlignRadios() const
{
    if (IsDlgButtonChecked(ids::kDataCenter))
        return kDataCenter;
    if (IsDlgButtonChecked(ids::kDataLeft))
        return 0;
    return kDataRight;
}

// Unlike the data alignment, a header with no button checked counts as centred.
WORD CDocPrefColSetting::GetHeaderAlignRadios() const
{
    if (IsDlgButtonChecked(ids::kHeaderCenter))
        return kHeaderCenter;
    if (IsDlgButtonChecked(ids::kHeaderLeft))
        return 0;
    if (IsDlgButtonChecked(ids::kHeaderRight))
        return kHeaderRight;
    return kHeaderCenter;
}

// Sets the radio buttons at once, but the check and the title only in their members; they appear
// when the caller runs UpdateData(FALSE).
void CDocPrefColSetting::ShowColumn(int column)
{
    if (!IsColumn(column))
        return;
    m_hide = m_hidden[column];
    SetDataAlignRadios(m_dataAlign[column]);
    SetHeaderAlignRadios(m_headerAlign[column]);
    m_headerText = m_title[column];
}

// The counterpart of ShowColumn: m_hide and m_headerText must already hold what the controls show,
// so callers exchange the data first.
void CDocPrefColSetting::KeepColumn(int column)
{
    if (!IsColumn(column))
        return;
    m_hidden[column] = m_hide;
    m_dataAlign[column] = GetDataAlignRadios();
    m_headerAlign[column] = GetHeaderAlignRadios();
    m_title[column] = m_headerText;
}

void CDocPrefColSetting::OnColumnSelEndOk()
{
    if (!UpdateData(TRUE))
        return;
    // The old column has to be kept before m_currentColumn changes, or its edits would land in the
    // new column's settings.
    KeepColumn(m_currentColumn);
    const int selected = m_columnList.GetCurSel();
    if (selected >= 0) {
        const DWORD_PTR data = m_columnList.GetItemData(selected);
        if (data != static_cast<DWORD_PTR>(CB_ERR)) {
            m_currentColumn = static_cast<int>(data);
            ShowColumn(m_currentColumn);
        }
    }
    UpdateData(FALSE);
}

// Closing the list without a choice keeps the edits and puts the selection back on the item whose
// column the page still shows.
void CDocPrefColSetting::OnColumnSelEndCancel()
{
    if (!UpdateData(TRUE))
        return;
    KeepColumn(m_currentColumn);
    for (int index = 0; index < m_columnList.GetCount(); ++index) {
        if (m_columnList.GetItemData(index) == static_cast<DWORD_PTR>(m_currentColumn)) {
            m_columnList.SetCurSel(index);
            ShowColumn(m_currentColumn);
            UpdateData(FALSE);
            return;
        }
    }
    // Reached when no item carries the current column; the page then moves to the first item's
    // column.
    m_currentColumn = static_cast<int>(m_columnList.GetItemData(0));
    m_columnList.SetCurSel(0);
    ShowColumn(m_currentColumn);
    UpdateData(FALSE);
}

// Resets only what the page shows. The arrays take the defaults at the next KeepColumn, when
// another column is chosen or the sheet is accepted.
void CDocPrefColSetting::OnResetColumn()
{
    if (!UpdateData(TRUE))
        return;
    m_hide = FALSE;
    if (IsColumn(m_currentColumn)) {
        SetDataAlignRadios(kDefaultAlign[m_currentColumn]);
        SetHeaderAlignRadios(kDefaultAlign[DOC_COLUMN_COUNT + m_currentColumn]);
    }
    m_headerText.Empty();
    UpdateData(FALSE);
}

// No exchange happens here: the page's values were already taken when it was left for OK, and only
// the column on show still has to reach the arrays.
void CDocPrefColSetting::OnOK() { KeepColumn(m_currentColumn); }
