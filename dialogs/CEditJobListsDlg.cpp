/*
 * Edits the job lists in m_pLists through a table that shows one list at a time. Rows are tied to
 * entries by the slot in their hidden first column, because sorting and deleting make row numbers
 * differ from slots. Changes made in the table or by import go into the entries at once, not at
 * OK; deleting only blanks a name, and OnOK later frees the blank entries of every list. The table
 * is reached by messages, so m_table has to be attached before other methods use it, and it is
 * detached when DoModal ends.
 */
#include "dialogs/CEditJobListsDlg.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FilePrompt.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "platform/docview/AtomicSave.h"
#include "platform/ui/DialogForms.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/CEditJobListsDlg.h"
#include "resources/ids/timetable.h"
#include "resources/ids/dialogs.h"
#include "ui_CEditJobListsDlg.h"

QM_DIALOG_FORM(qm::idc::editjoblists::kTemplate, Ui::CEditJobListsDlg);

namespace {

namespace ids = qm::idc::editjoblists;

// The table's columns.
enum Column { kPosition = 0, kName, kHourlyRate, kId, kActive, kInQB, kEntityType, kColumnCount };
// One table column as SetupTable sends it. The name is the fixed key by which the edit handlers
// recognise a column; the title is the text loaded for the user.
struct ColumnSpec {
    int type;
    WORD attributes;
    int maxLength; // 0: none given
    int width;     // 0: none given
    UINT titleId;
    const char* name;
};
// Indexed by Column, so the rows must stay in the order of that enum. The text lengths also have
// to agree with the cell widths in the row buffer.
constexpr ColumnSpec kColumns[kColumnCount] = {
    {DT_TYPE_KEY, DT_ATTR_HIDDEN, 0, 0, 66, "POSITION"},
    {DT_TYPE_TEXT, DT_ATTR_EDITABLE, 255, 120, 36010, "NAME"},
    {DT_TYPE_TEXT, DT_ATTR_EDITABLE | DT_ATTR_DATA_RIGHT | DT_ATTR_HEADER_CENTER, 255, 50, 109, "HOURLY_RATE"},
    {DT_TYPE_TEXT, 0, 37, 50, 299, "ID"},
    {DT_TYPE_CHECK, 0, 0, 20, 36011, "ACTIVE"},
    {DT_TYPE_CHECK, 0, 0, 20, 36012, "IN QB"},
    {DT_TYPE_TEXT, 0, 32, 50, 36013, "ENTITY TYPE"},
};
// The entity types' texts: Customer, Vendor, Employee, Other Name.
constexpr UINT kEntityTypeText[] = {167, 36014, 168, 36015};

// The row buffer: every cell at its offset, texts NUL-terminated and NUL-padded.
constexpr size_t kRowSize = 592;
// Each offset is the previous one plus that cell's width: 4 + 255 = 259, 259 + 255 = 514, and 514
// + 37 = 551, rounded up to 552 so that the integers lie on multiples of four. The last text
// starts at 560 and its 32 bytes end at 592, the row size. A changed width moves everything after
// it.
constexpr size_t kNameOffset = 4;
constexpr size_t kRateOffset = 259;
constexpr size_t kIdOffset = 514;
constexpr size_t kActiveOffset = 552;
constexpr size_t kInQBOffset = 556;
constexpr size_t kEntityOffset = 560;
using RowBuffer = std::array<char, kRowSize>;

void PutInt(RowBuffer& row, size_t offset, std::int32_t value) { std::memcpy(row.data() + offset, &value, 4); }

// At most width - 1 bytes, never splitting a character.
void PutText(RowBuffer& row, size_t offset, size_t width, const CString& text)
{
    // No terminator is written, so the row must be zeroed beforehand. A 300-byte name in a
    // 255-byte cell is cut to 254 bytes, or a little less when the cut would fall inside a
    // character.
    const std::string& bytes = text.str();
    const size_t length = qm::CharBoundaryAtOrBefore(bytes, std::min(bytes.size(), width - 1));
    std::memcpy(row.data() + offset, bytes.data(), length);
}

LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

// The framework's filter form ("Name|*.ext|...||") of a string whose parts its last character
// separates.
CString FileFilter()
{
    CString text = qm::LoadStringResource(qm::ids::kTextFileFilter);
    if (text.IsEmpty())
        return text;
    // The separator is whatever character ends the string: "Text#*.txt#" becomes "Text|*.txt|",
    // and the bar added at the end gives the closing pair.
    const char separator = text.str().back();
    std::string filter = text.str();
    for (char& c : filter)
        if (c == separator)
            c = '|';
    return CString(filter + "|");
}

} // namespace

CEditJobListsDlg::CEditJobListsDlg(QWidget* parent) : CDialog(ids::kTemplate, parent)
{
    // The list number is captured by value, because the loop variable is gone by the time a button
    // is clicked.
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        MapCommand(ids::kListRadio[list], BN_CLICKED, [this, list] { ShowList(list); });
    MapClicked(ids::kAdd, &CEditJobListsDlg::OnAdd);
    MapClicked(ids::kDelete, &CEditJobListsDlg::OnDelete);
    MapClicked(ids::kEdit, &CEditJobListsDlg::OnEdit);
    MapClicked(ids::kImport, &CEditJobListsDlg::OnImport);
    MapClicked(ids::kExport, &CEditJobListsDlg::OnExport);
    MapClicked(ids::kSort, &CEditJobListsDlg::SortOnce);
    MapClicked(ids::kShowUnused, &CEditJobListsDlg::OnShowUnused);
    MapClicked(ids::kShowDuplicates, &CEditJobListsDlg::OnShowDuplicates);
    MapClicked(ids::kAlwaysSort, &CEditJobListsDlg::OnAlwaysSortItems);
}

CEditJobListsDlg::~CEditJobListsDlg() = default;

// Clears both references to the table once the dialog has closed, so that ShowList, which tests
// the handle, does nothing afterwards.
INT_PTR CEditJobListsDlg::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    // The table went with the controls.
    m_table.Attach(nullptr);
    m_widget = nullptr;
    return result;
}

void CEditJobListsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kImport, m_importButton);
    DDX_Control(pDX, ids::kEdit, m_editButton);
    DDX_Control(pDX, ids::kDelete, m_deleteButton);
    DDX_Control(pDX, ids::kAdd, m_addButton);
    DDX_Check(pDX, ids::kRatesInMenu, m_ratesInMenu);
    DDX_Check(pDX, ids::kAlwaysSort, m_alwaysSort);
}

BOOL CEditJobListsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_widget = dynamic_cast<qm::datatable::CDataTableWidget*>(Control(ids::kTable));
    // Without the table or the lists nothing here can work, so the dialog ends before the first
    // message is sent.
    if (!m_widget || !m_pLists) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The id given here is the one OnTableNotify compares with before it acts on a notification.
    m_widget->SetOwner(this, ids::kTable);
    m_table.Attach(m_widget->TableWindow());

    // An unusable list number falls back to the project list, which keeps the array accesses below
    // in range.
    if (m_currentList < 0 || m_currentList >= JOB_LIST_COUNT)
        m_currentList = JOB_PROJECT;
    CheckRadioButton(ids::kListRadio[0], ids::kListRadio[JOB_LIST_COUNT - 1], ids::kListRadio[m_currentList]);
    if (auto* rates = dynamic_cast<CComboBox*>(GetDlgItem(ids::kRateSource)))
        rates->SetCurSel(m_rateSource);

    // The columns must exist before rows are added. The sorting bit comes after SetupTable, which
    // writes whole attribute words and would wipe it out.
    SetupTable();
    ShowList(m_currentList);
    SetColumnBit(kName, DT_ATTR_KEEP_SORTED, m_alwaysSort != FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CEditJobListsDlg::SetupTable()
{
    CDataTable& t = m_table;
    // Adds to the present style instead of replacing it.
    t.SendTableMessage(DTBM_SETSTYLE, 0, t.SendTableMessage(DTBM_GETSTYLE, 0, 0) | DT_SETUP_STYLE);
    t.SendTableMessage(DTBM_SETOPTIONS, 0, DT_JOB_LISTS_OPTIONS);
    t.SendTableMessage(DTBM_SETOPTION209, DT_JOB_LISTS_OPTION209, 0);
    t.SendTableMessage(DTBM_SETCOLCOUNT, kColumnCount, 0);
    t.SendTableMessage(DTBM_SETCOLWIDTH, DT_ROW_HEADER_COL, 10);
    for (int column = 0; column < kColumnCount; ++column) {
        const ColumnSpec& spec = kColumns[column];
        const auto c = static_cast<WPARAM>(column);
        t.SendTableMessage(DTBM_SETCOLTYPE, c, spec.type);
        t.SendTableMessage(DTBM_SETCOLATTR, c, spec.attributes);
        if (column == kPosition)
            t.SendTableMessage(DTBM_SETOPTIONTEXT, 0, Text("-1"));
        // Zero means that the table's own default stays in force, so no message is sent.
        if (spec.maxLength)
            t.SendTableMessage(DTBM_SETCOLMAXLEN, c, spec.maxLength);
        if (spec.width)
            t.SendTableMessage(DTBM_SETCOLWIDTH, c, spec.width);
        const CString title = qm::LoadStringResource(spec.titleId);
        t.SendTableMessage(DTBM_SETCOLTITLE, c, Text(title.GetString()));
        t.SendTableMessage(DTBM_SETCOLNAME, c, Text(spec.name));
    }
}

// Slot 0 and negative slots give null, so the -1 of a failed RowSlot can be passed in without a
// check of its own.
CProjectCost* CEditJobListsDlg::EntryAt(int slot) const
{
    return slot >= 1 ? m_pLists->GetJobEntry(m_currentList, slot) : nullptr;
}

// Rebuilds the table from the entries of one list. PutRow leaves out blank names, so entries
// deleted earlier do not come back when the user returns to a list before OK.
void CEditJobListsDlg::ShowList(int list)
{
    if (!m_table.GetSafeHwnd() || list < 0 || list >= JOB_LIST_COUNT)
        return;
    m_currentList = list;
    m_table.SendTableMessage(DTBM_DELETEALLROWS, 0, 0);
    // The new rows start unselected, so the next click on the corner has to select them all.
    m_selectAll = FALSE;
    const int size = m_pLists->m_jobLists[list].GetSize();
    for (int slot = 1; slot < size; ++slot)
        if (EntryAt(slot))
            PutRow(slot, true);
    const LONG first = m_table.SendTableMessage(DTBM_GETVIEWVALUE, 0, 0);
    m_table.SendTableMessage(DTBM_REDRAWROW, 0, first + m_table.SendTableMessage(DTBM_GETVISIBLEROWS, 0, 0));
    ApplyListRules(list);
}

// Changes one bit and keeps the others; the table gets a message only when the attributes really
// differ.
void CEditJobListsDlg::SetColumnBit(int column, WORD bit, bool on)
{
    const auto c = static_cast<WPARAM>(column);
    const auto attributes = static_cast<WORD>(m_table.SendTableMessage(DTBM_GETCOLATTR, c, 0));
    const auto wanted = static_cast<WORD>(on ? attributes | bit : attributes & ~bit);
    if (wanted != attributes)
        m_table.SendTableMessage(DTBM_SETCOLATTR, c, wanted);
}

// Decides what the user may see and change. With the integration on, a list from JOB_CLASS up
// shows the extra columns but cannot be edited, while the project, category and client lists stay
// editable. With it off, all lists are editable and the extra columns are hidden.
void CEditJobListsDlg::ApplyListRules(int list)
{
    const bool integration = m_pDoc && m_pDoc->IsQBIntegrationEnabled();
    const bool ownList = list == JOB_PROJECT || list == JOB_CATEGORY || list == JOB_CLIENT;
    const bool accountingList = list >= JOB_CLASS;
    // The accounting program's columns show only for its own lists while it is connected.
    const bool showAccounting = accountingList && integration;
    for (int column : {kId, kActive, kInQB, kEntityType})
        SetColumnBit(column, DT_ATTR_HIDDEN, !showAccounting);
    const bool editable = ownList || !integration;
    // The buttons and the two editable columns follow the same flag, so a list closed to the
    // buttons cannot be changed by typing in a cell either.
    for (CButton* button : {&m_addButton, &m_deleteButton, &m_importButton, &m_editButton})
        button->EnableWindow(editable);
    SetColumnBit(kName, DT_ATTR_EDITABLE, editable);
    SetColumnBit(kHourlyRate, DT_ATTR_EDITABLE, editable);
}

// Copies an entry into the table as a new row, or over the row that already carries its slot. A
// blank name is skipped in both cases, so an entry renamed to nothing keeps its row as it stands
// until the list is shown again.
void CEditJobListsDlg::PutRow(int slot, bool add)
{
    const CProjectCost* entry = EntryAt(slot);
    if (!entry || entry->m_name.IsEmpty())
        return;
    // The braces zero the whole buffer, which terminates the texts and fills the gap at byte 551.
    RowBuffer row{};
    PutInt(row, 0, slot);
    PutText(row, kNameOffset, 255, entry->m_name);
    PutText(row, kRateOffset, 255, CTimeMoneyText::FormatCurrency(entry->m_rate));
    PutText(row, kIdOffset, 37, entry->m_listID);
    PutInt(row, kActiveOffset, entry->m_active ? 1 : 0);
    PutInt(row, kInQBOffset, entry->m_inAccounting ? 1 : 0);
    // Types run from 1 to 4 and the array from 0, so type 3 takes element 2; with other values the
    // cell stays blank.
    if (entry->m_entityType >= 1 && entry->m_entityType <= 4)
        PutText(row, kEntityOffset, 32, qm::LoadStringResource(kEntityTypeText[entry->m_entityType - 1]));
    const auto buffer = reinterpret_cast<LPARAM>(row.data());
    if (add) {
        m_table.SendTableMessage(DTBM_SETCURCELL, 0, DT_NO_WINDOW);
        m_table.SendTableMessage(DTBM_ADDROW, 0, buffer);
        return;
    }
    // The slot is looked up because a sorted table may hold the row anywhere.
    const int at = FindRowOfSlot(slot);
    if (at < 0)
        return;
    m_table.SendTableMessage(DTBM_SETCURCELL, 0, at);
    m_table.SendTableMessage(DTBM_PRESETROWDATA, 0, buffer);
    m_table.SendTableMessage(DTBM_SETROWDATA, 0, buffer);
}

// Reads the key in column 0 of a row. It moves the table's current cell to that row, although it
// is const, so code that depends on the current cell must set it again afterwards. The table
// messages return nonzero on failure, which becomes -1 here.
int CEditJobListsDlg::RowSlot(int row) const
{
    LONG slot = -1;
    if (m_table.SendTableMessage(DTBM_SETCURCELL, 0, row) != 0 ||
        m_table.SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(&slot)) != 0)
        return -1;
    return static_cast<int>(slot);
}

// Asks row by row, so the cost grows with the table, and the current cell ends on the last row
// examined.
int CEditJobListsDlg::FindRowOfSlot(int slot) const
{
    const LONG rows = m_table.SendTableMessage(DTBM_GETROWCOUNT, 0, 0);
    for (int row = 0; row < rows; ++row)
        if (RowSlot(row) == slot)
            return row;
    return -1;
}

// Adds to the list on show and returns the new slot, or a negative number when the list did not
// take the entry.
int CEditJobListsDlg::AddEntry(const CString& name, float rate)
{
    return m_pLists->AddJobEntry(m_currentList, CProjectCost(name, rate, TRUE, CString(), FALSE, 0, 0));
}

void CEditJobListsDlg::OnAdd()
{
    const int slot = AddEntry(qm::LoadStringResource(qm::ids::kJobName), 0.0f);
    if (slot < 0)
        return;
    // The row is shown only because the loaded placeholder name is not blank; PutRow would skip it
    // otherwise.
    PutRow(slot, true);
    const LONG column = m_table.SendTableMessage(DTBM_FINDCOLUMN, 0, Text("NAME"));
    // Sorting may have moved the new row away from the end, so it is found by slot before its name
    // cell is opened for typing.
    const int row = FindRowOfSlot(slot);
    if (column >= 0 && row >= 0 && m_table.SendTableMessage(DTBM_SETFOCUSCELL, static_cast<WPARAM>(column), row) == 0)
        m_table.SendTableMessage(DTBM_EDITCELL, DT_EDIT_OPEN, 0);
}

void CEditJobListsDlg::OnDelete()
{
    if (m_table.SendTableMessage(DTBM_GETSELCOUNT, 0, 0) <= 0) {
        AfxMessageBox(qm::ids::kSelectRowsToDelete);
        return;
    }
    // Takes the first selected row and counts again on each round, since a deletion renumbers the
    // rows below: with rows 2 and 4 selected, deleting row 2 turns row 4 into row 3.
    while (m_table.SendTableMessage(DTBM_GETSELCOUNT, 0, 0) > 0) {
        const LONG row = m_table.SendTableMessage(DTBM_GETFIRSTSEL, 0, 0);
        // The slot has to be read first, because the key disappears with the row.
        const int slot = RowSlot(row);
        if (row < 0 || m_table.SendTableMessage(DTBM_DELETEROW, 0, 0) != 0)
            break;
        CProjectCost* entry = EntryAt(slot);
        // Leaves the loop instead of trying again, so a row that cannot be handled does not keep
        // it running forever.
        if (!entry)
            break;
        // The entry keeps its slot until OK, so that the records' slots stay valid.
        entry->SetName(CString());
    }
}

void CEditJobListsDlg::OnEdit()
{
    // A nonzero answer means that an editor is already open, so there is nothing to start.
    if (m_table.SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0) != 0)
        return;
    const LONG column = m_table.SendTableMessage(DTBM_GETFOCUSCOL, 0, 0);
    char name[DT_NAME_BUFFER] = {};
    if (column < 0 || m_table.SendTableMessage(DTBM_GETCOLNAME, static_cast<WPARAM>(column), Text(name)) != 0)
        return;
    // Only these two columns can be edited by hand; the test goes by name, so it does not depend
    // on the column order.
    if (std::strcmp(name, "NAME") == 0 || std::strcmp(name, "HOURLY_RATE") == 0)
        m_table.SendTableMessage(DTBM_EDITCELL, DT_EDIT_OPEN, 0);
}

void CEditJobListsDlg::OnTableNotify(UINT code, UINT controlId)
{
    if (controlId != ids::kTable)
        return;
    switch (code) {
    case DTBN_CELLEDITED: OnCellEdited(); break;
    case DTBN_CLOSEEDIT: OnCloseEdit(); break;
    case DTBN_CLICK: OnTableClick(); break;
    default: break;
    }
}

void CEditJobListsDlg::OnCellEdited()
{
    const LONG row = m_table.SendTableMessage(DTBM_GETCLICKROW, 0, 0);
    // As a WORD, a column of -1 becomes 65535 and fails the column count test below, so one
    // comparison covers both ends of the range.
    const auto column = static_cast<WORD>(m_table.SendTableMessage(DTBM_GETCLICKCOL, 0, 0));
    if (row < 0 || row >= m_table.SendTableMessage(DTBM_GETROWCOUNT, 0, 0) ||
        column >= m_table.SendTableMessage(DTBM_GETCOLCOUNT, 0, 0))
        return;
    char name[DT_NAME_BUFFER] = {};
    if (m_table.SendTableMessage(DTBM_GETCOLNAME, column, Text(name)) != 0)
        return;
    const int slot = RowSlot(row);
    if (slot == -1)
        return;
    std::array<char, 1024> text{};
    // RowSlot has left the current cell on the key column, so it must go back to the edited cell
    // before the text is read.
    if (m_table.SendTableMessage(DTBM_SETCURCELL, column, row) != 0 ||
        m_table.SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(text.data())) != 0)
        return;
    CProjectCost* entry = EntryAt(slot);
    if (!entry)
        return;
    if (std::strcmp(name, "NAME") == 0) {
        entry->SetName(CString(text.data()));
        // Rewriting the row from the entry shows what was really stored; a typed rate reappears in
        // the program's own currency format.
        PutRow(slot, false);
    } else if (std::strcmp(name, "HOURLY_RATE") == 0) {
        entry->SetRate(CTimeMoneyText::ParseCurrency(text.data()));
        PutRow(slot, false);
    }
}

// Only a click on the corner, where the header row meets the row header column, counts. It selects
// all rows and the next one clears them, with m_selectAll holding the state between clicks.
void CEditJobListsDlg::OnTableClick()
{
    if (m_table.SendTableMessage(DTBM_GETCLICKROW, 0, 0) != DT_HEADER_ROW ||
        static_cast<WORD>(m_table.SendTableMessage(DTBM_GETCLICKCOL, 0, 0)) != DT_ROW_HEADER_COL)
        return;
    m_selectAll = !m_selectAll;
    m_table.SendTableMessage(DTBM_SELECTALL, m_selectAll ? 1 : 0, 0);
}

void CEditJobListsDlg::OnCloseEdit()
{
    // Closes the editor only when one is open.
    if (m_table.SendTableMessage(DTBM_EDITCELL, DT_EDIT_QUERY, 0) != 0)
        m_table.SendTableMessage(DTBM_EDITCELL, DT_EDIT_CLOSE, 0);
}

// Reads one entry per line as name, tab, rate: "Design\t50" gives the name "Design" and parses
// "50" as its rate. The result is the number of entries really added. Names that the list already
// holds are not looked for here; SelectDuplicates can find them afterwards.
int CEditJobListsDlg::ImportText(const CString& text)
{
    std::string bytes = text.str();
    // A UTF-8 byte-order mark is no part of the first name.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    int added = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The last line may lack a line feed; start then passes the end of the text and the loop
        // stops.
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Files with CR LF line ends would otherwise leave the carriage return in the rate text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        // Skips lines without a tab, without a name or with nothing after the tab, which covers
        // blank lines too.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        // Only the first tab separates; later ones stay in the text passed to the rate parser.
        const std::string rate = line.substr(tab + 1);
        const int slot = AddEntry(CString(line.substr(0, tab)), CTimeMoneyText::ParseCurrency(rate.c_str()));
        if (slot < 0)
            continue;
        PutRow(slot, true);
        ++added;
    }
    return added;
}

void CEditJobListsDlg::OnImport()
{
    qm::OpenFileRequest request;
    request.filter = FileFilter();
    request.defaultExtension = "txt";
    request.title = qm::LoadStringResource(qm::ids::kJobListImportTitle);
    CString path;
    // A cancelled prompt ends the import without a message.
    if (!qm::PromptForOpenFile(request, path) || path.IsEmpty())
        return;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        error.ReportError();
        return;
    }
    CString text;
    try {
        const auto length = static_cast<size_t>(file.GetLength());
        std::string bytes(length, '\0');
        // Cuts the buffer to the bytes really read, so a short read leaves no NUL bytes at the end
        // of the text.
        bytes.resize(file.Read(bytes.data(), static_cast<UINT>(length)));
        text = CString(std::move(bytes));
    } catch (const CException& failure) {
        failure.ReportError();
        return;
    }
    // Reached only after the whole file is in memory, so a failed read adds no entries.
    ImportText(text);
}

// Writes the lines in the form ImportText reads. With m_alwaysSort set they pass through
// m_exportLines and come out in that box's order; otherwise they follow the slots.
CString CEditJobListsDlg::BuildExportText()
{
    // Lines of an earlier export would otherwise be written again.
    m_exportLines.ResetContent();
    std::string text;
    const int size = m_pLists->m_jobLists[m_currentList].GetSize();
    for (int slot = 1; slot < size; ++slot) {
        const CProjectCost* entry = EntryAt(slot);
        // Blank entries are those deleted in this session, which still hold their slots until OK.
        if (!entry || entry->m_name.IsEmpty())
            continue;
        const CString line = entry->m_name + "\t" + CTimeMoneyText::FormatCurrency(entry->m_rate);
        if (m_alwaysSort)
            m_exportLines.AddString(line);
        else
            text += line.str() + "\r\n";
    }
    for (int index = 0; m_alwaysSort && index < m_exportLines.GetCount(); ++index)
        text += m_exportLines.GetText(index).str() + "\r\n";
    return CString(std::move(text));
}

void CEditJobListsDlg::OnExport()
{
    qm::SaveFileRequest request;
    request.filter = FileFilter();
    request.defaultExtension = "txt";
    request.title = qm::LoadStringResource(qm::ids::kJobListExportTitle);
    // The picker starts in the document's folder.
    CString path = m_pDoc ? m_pDoc->GetPathName() : CString();
    // Keeps the slash: "/home/docs/a.dat" gives "/home/docs/". Without a slash, or without a
    // document, the path is empty and suggests no folder.
    const int slash = path.ReverseFind('/');
    path = slash >= 0 ? path.Left(slash + 1) : CString();
    if (!qm::PromptForSaveFile(request, path) || path.IsEmpty())
        return;
    // The text is complete before the file is touched, and the atomic write replaces the target
    // only when the writing succeeds.
    const CString text = BuildExportText();
    try {
        qm::WriteFileAtomically(
            path, [&text](CFile& file) { file.Write(text.GetString(), static_cast<UINT>(text.GetLength())); });
    } catch (const CException& failure) {
        failure.ReportError();
    }
}

// Turning the sorting bit on makes the table sort, and writing back the old attributes ends it. If
// the list is always kept sorted, the bit is already among those attributes and stays set.
void CEditJobListsDlg::SortOnce()
{
    const LONG attributes = m_table.SendTableMessage(DTBM_GETCOLATTR, kName, 0);
    m_table.SendTableMessage(DTBM_SETCOLATTR, kName, attributes | DT_ATTR_KEEP_SORTED);
    m_table.SendTableMessage(DTBM_SETCOLATTR, kName, attributes);
}

// Replaces the selection with the rows whose slot is flagged. The flags are indexed by slot, not
// by row, so the table's order does not matter.
void CEditJobListsDlg::SelectRowsWhere(const std::vector<bool>& bySlot)
{
    m_table.SendTableMessage(DTBM_SELECTALL, 0, 0);
    const LONG rows = m_table.SendTableMessage(DTBM_GETROWCOUNT, 0, 0);
    for (int row = 0; row < rows; ++row) {
        const int slot = RowSlot(row);
        // A failed RowSlot gives -1 and is rejected before it could be used as an index.
        if (slot >= 1 && static_cast<size_t>(slot) < bySlot.size() && bySlot[static_cast<size_t>(slot)])
            m_table.SendTableMessage(DTBM_SELECTROW, 1, row);
    }
}

void CEditJobListsDlg::SelectUnused()
{
    if (!m_pDoc)
        return;
    // One pass over the records, not one per entry: a long list stays quick.
    const int size = m_pLists->m_jobLists[m_currentList].GetSize();
    std::vector<bool> unused(static_cast<size_t>(size), false);
    // Every existing entry starts as unused and the records then clear those they refer to; slot 0
    // is never flagged.
    for (int slot = 1; slot < size; ++slot)
        unused[static_cast<size_t>(slot)] = EntryAt(slot) != nullptr;
    const CObList& records = m_pDoc->GetRecords();
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        // GetNext has already moved pos on, so skipping an object that is not a time record does
        // not stall the loop.
        const auto* record = dynamic_cast<const CTimeRec*>(records.GetNext(pos));
        if (!record)
            continue;
        const int slot = record->m_jobIndex[static_cast<size_t>(m_currentList)];
        // A record may hold an index outside the present list; it is ignored instead of written
        // past the flags.
        if (slot >= 0 && slot < size)
            unused[static_cast<size_t>(slot)] = false;
    }
    SelectRowsWhere(unused);
}

// Flags every entry of a repeated name, the first one included: "A", "B", "A" in slots 1 to 3
// selects slots 1 and 3. "a" and "A" count as different names.
void CEditJobListsDlg::SelectDuplicates()
{
    // Names compared byte for byte; counted once each instead of pair by pair.
    const int size = m_pLists->m_jobLists[m_currentList].GetSize();
    std::unordered_map<std::string, int> count;
    count.reserve(static_cast<size_t>(size));
    for (int slot = 1; slot < size; ++slot)
        if (const CProjectCost* entry = EntryAt(slot))
            ++count[entry->m_name.str()];
    std::vector<bool> repeated(static_cast<size_t>(size), false);
    // A second pass is needed because a name's total is known only when all entries have been
    // counted.
    for (int slot = 1; slot < size; ++slot)
        if (const CProjectCost* entry = EntryAt(slot))
            repeated[static_cast<size_t>(slot)] = count[entry->m_name.str()] > 1;
    SelectRowsWhere(repeated);
}

void CEditJobListsDlg::OnShowUnused()
{
    UpdateData(TRUE);
    SelectUnused();
}

void CEditJobListsDlg::OnShowDuplicates()
{
    UpdateData(TRUE);
    SelectDuplicates();
}

void CEditJobListsDlg::OnAlwaysSortItems()
{
    UpdateData(TRUE);
    // Switching the bit off stops the sorting but does not bring back the earlier order.
    SetColumnBit(kName, DT_ATTR_KEEP_SORTED, m_alwaysSort != FALSE);
}

void CEditJobListsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const auto* rates = dynamic_cast<CComboBox*>(GetDlgItem(ids::kRateSource));
    const int chosen = rates ? rates->GetCurSel() : -1;
    // No selection, the first item or an index above 9 is stored as the project list.
    m_rateSource = chosen >= 1 && chosen <= 9 ? chosen : JOB_PROJECT;
    // Entries renamed to nothing or deleted go now; their slots stay, empty.
    for (CObArray& list : m_pLists->m_jobLists) {
        for (int slot = 0; slot < list.GetSize(); ++slot) {
            // The lists own their entries, so the slot is set to null right after the delete and
            // no pointer to freed memory remains. All lists are searched, because the user may
            // have edited several of them before pressing OK.
            auto* entry = static_cast<CProjectCost*>(list.GetAt(slot));
            if (entry && entry->m_name.IsEmpty()) {
                delete entry;
                list.SetAt(slot, nullptr);
            }
        }
    }
    EndDialog(IDOK);
}
