#include "records/CLedgerlyDoc.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "platform/base/Profile.h"
#include "records/CQBSettings.h"

namespace {

// Slot of each document column in m_columnWidth (columns 0..10, 14..20, 11, 12, 13, 21).
constexpr int kWidthSlot[DOC_COLUMN_COUNT] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                              18, 19, 20, 11, 12, 13, 14, 15, 16, 17, 21};

// Positions count from 1 and use each of 1..22 once, so no two columns start in the same place:
// column 13 gets 22, behind column 21 with 21.
constexpr BYTE kDefaultPosition[DOC_COLUMN_COUNT] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                     19, 20, 22, 12, 13, 14, 15, 16, 17, 18, 21};

WORD DefaultWidth(int column)
{
    switch (column) {
    case START_DATE:
    case STOP_DATE: return 33;
    case START_TIME:
    case STOP_TIME: return 29;
    case ELAPSED_TIME:
    case PAUSED_TIME:
    case EXPENSE: return 24;
    case MARK: return 10;
    case NOTES: return 140;
    default: return 32; // 6..10, 14..20 and 21
    }
}

LONG DefaultPrintWidth(int column)
{
    if (column <= STOP_TIME)
        return 10;
    if (column == ELAPSED_TIME || column == PAUSED_TIME)
        return 13;
    if (column == MARK)
        return 6;
    if (column == NOTES)
        return 999;
    return 14;
}

} // namespace

CLedgerlyDoc::AppState& CLedgerlyDoc::Application()
{
    static AppState state;
    return state;
}

int CLedgerlyDoc::ColumnWidthSlot(int column)
{
    // GetColumnWidth and SetColumnWidth index the array with this result unchecked, so it must
    // stay in 0..21 for any input; a column outside answers slot 0.
    return column >= 0 && column < DOC_COLUMN_COUNT ? kWidthSlot[column] : 0;
}

BYTE CLedgerlyDoc::DefaultColumnPosition(int column)
{
    return column >= 0 && column < DOC_COLUMN_COUNT ? kDefaultPosition[column] : 0;
}

CLedgerlyDoc::CLedgerlyDoc() : m_pQBSettings(new CQBSettings)
{
    for (int column = 0; column < DOC_COLUMN_COUNT; ++column) {
        const auto c = static_cast<size_t>(column);
        // Widths are kept by slot, so column 11 goes to slot 18. The slots cover 0..21 once each,
        // so the loop fills the whole array, which has no initializer of its own.
        SetColumnWidth(column, DefaultWidth(column));
        m_columnDataAlign[c] = column == HOURLY_RATE || column == CHARGE ? 0x80 : column == MARK ? 0x40 : 0;
        m_columnHeaderAlign[c] = column <= STOP_TIME || (column >= HOURLY_RATE && column <= MARK) ? 0x100 : 0;
        m_columnPosition[c] = kDefaultPosition[column];
        m_columnExport[c] = TRUE;
        m_columnPrint[c] = TRUE;
        m_columnPrintWidth[c] = DefaultPrintWidth(column);
    }
    m_placement.length = 44;
    m_placement.flags = 0;
    m_placement.showCmd = 1;
    m_placement.ptMinPosition = POINT{0, 0};
    m_placement.ptMaxPosition = POINT{0, 0};
    m_placement.rcNormalPosition = RECT{0, 0, 0, 0};
    m_printFont.lfHeight = 100;
    m_printFont.lfWeight = 400;
    m_printFont.lfCharSet = 1;
    // sizeof counts the terminating null, so 12 bytes are copied for 11 characters.
    std::memcpy(m_printFont.lfFaceName, "Courier New", sizeof "Courier New");
}

CLedgerlyDoc::~CLedgerlyDoc()
{
    // A document deleted without being closed still owns its records and entries.
    DeleteContents();
    delete m_pQBSettings;
}

ILedgerlyView* CLedgerlyDoc::GetLedgerlyView() const { return dynamic_cast<ILedgerlyView*>(GetFirstView()); }

void CLedgerlyDoc::DeleteContents()
{
    while (!m_records.IsEmpty())
        delete static_cast<CTimeRec*>(m_records.RemoveHead());
    // Both positions referred to nodes of the list just emptied and must not outlive them.
    m_activePos = nullptr;
    m_lastActivePos = nullptr;
    m_timerStopped = TRUE;
    m_timerPaused = FALSE;
    for (CObArray& list : m_jobLists)
        ClearJobList(list);
}

void CLedgerlyDoc::ResetJobReferences(int list, int index)
{
    CJobLists::ResetJobReferences(list, index, m_records, m_defaultIndex.data(), &m_template);
}

BOOL CLedgerlyDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // Add appends, so the default entry becomes slot 0 only when the lists are empty at this
    // point.
    for (CObArray& list : m_jobLists)
        list.Add(new CProjectCost);
    return TRUE;
}

BOOL CLedgerlyDoc::OnOpenDocument(LPCTSTR path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    // An empty file is not read at all and opens as a new document, default entries included.
    EnsureDefaultEntries();
    // The folder of an opened document becomes the current folder, for the next file dialog.
    std::error_code error;
    // Made absolute first, so a bare file name still yields a folder. A failure here lands in
    // error and does not fail the open.
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    if (!error && !folder.empty())
        std::filesystem::current_path(folder, error);
    return TRUE;
}

void CLedgerlyDoc::OnCloseDocument()
{
    AppState& app = Application();
    // Runs before the base class closes the document, which may delete this object. Documents
    // without a path take no number, so the entries run on without gaps.
    if (app.closing && !GetPathName().IsEmpty()) {
        ++app.counter;
        CString entry;
        entry.Format("DocFileName%d", app.counter);
        qm::WriteProfileString("Quillmark", entry, GetPathName());
    }
    CDocument::OnCloseDocument();
}

BOOL CLedgerlyDoc::SaveModified()
{
    // Closing a document does not ask when it can be saved without asking: with auto-save on and
    // a file name (not one of an older format) it is saved. A modified document is never dropped
    // silently, so otherwise the usual question comes.
    if (!IsModified() || qm::IsEndingUnattended())
        return CDocument::SaveModified();
    if (CanSaveWithoutAsking())
        return DoFileSave();
    return CDocument::SaveModified();
}

BOOL CLedgerlyDoc::CanSaveWithoutAsking() { return Application().autoSaveOn && MaySaveWithoutAsking() ? TRUE : FALSE; }

BOOL CLedgerlyDoc::DoFileSave()
{
    // The file of an older format stays unless the user chooses to replace it.
    if (m_legacyFileKept && !GetPathName().IsEmpty())
        return DoSave(nullptr);
    return CDocument::DoFileSave();
}

BOOL CLedgerlyDoc::OnSaveDocument(LPCTSTR path)
{
    if (!CDocument::OnSaveDocument(path))
        return FALSE;
    m_legacyFileKept = FALSE; // from now on the document is in a file of the current format
    return TRUE;
}

void CLedgerlyDoc::SetPrintHeaderText(const CString& text)
{
    m_headerText = text;
    m_customHeader = text.IsEmpty() ? FALSE : TRUE;
}

BOOL CLedgerlyDoc::IsQBIntegrationEnabled() const { return m_pQBSettings && m_pQBSettings->IsIntegrationEnabled(); }
