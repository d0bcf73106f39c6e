// Every menu item, key and tool-bar button of both menu bars, sent the way the user sends it,
// and the class whose handler carries it out: the Time Table window, its document, the document's
// file commands, the document window, the main window or the application.
#include <set>

#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QToolBar>

#include "TimeTableFixture.h"
#include "accounting/QBOperationsInstall.h"
#include "dialogs/EditTimeRunner.h"
#include "dialogs/MarkSortRunners.h"
#include "dialogs/SettingsDialogRunners.h"
#include "platform/base/CommandRoute.h"
#include "platform/base/FilePrompt.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/PrintDriver.h"
#include "platform/ui/ShellOpen.h"
#include "resources/Menus.h"
#include "resources/ids/commands.h"

namespace {

using namespace qm::cmd;

enum class By { View, Document, DocumentFile, Child, Main, App, Nobody };

const char* Name(By by)
{
    switch (by) {
    case By::View: return "Time Table window";
    case By::Document: return "document";
    case By::DocumentFile: return "document's file commands";
    case By::Child: return "document window";
    case By::Main: return "main window";
    case By::App: return "application";
    case By::Nobody: return "nobody";
    }
    return "?";
}

By KindOf(CCmdTarget* target)
{
    if (!target)
        return By::Nobody;
    if (dynamic_cast<CFormDlg*>(target))
        return By::View;
    if (dynamic_cast<CLedgerlyDoc*>(target))
        return By::Document;
    if (dynamic_cast<CChildFrame*>(target))
        return By::Child;
    if (dynamic_cast<CMainFrame*>(target))
        return By::Main;
    if (dynamic_cast<CQuillmarkApp*>(target))
        return By::App;
    return By::DocumentFile;
}

// Who carries out each command while a document window is active.
const std::map<UINT, By>& WithDocument()
{
    // clang-format off
    static const std::map<UINT, By> table = {
        {kFileNew, By::App},            {kFileOpen, By::App},           {kFileClose, By::DocumentFile},
        {kFileSave, By::DocumentFile},  {kFileSaveAs, By::DocumentFile}, {kExport, By::View},
        {kExportToQuickBooks, By::Document}, {kFilePrint, By::View},    {kFilePrintPreview, By::View},
        {kFilePrintSetup, By::App},     {kAppExit, By::App},
        {kEditUndo, By::Child},         {kEditCut, By::Child},          {kEditCopy, By::Child},
        {kEditPaste, By::Child},        {kEditClear, By::Child},        {kEditSelectAll, By::View},
        {kSelectNone, By::View},        {kEditJob, By::Document},       {kUpdateQBColumns, By::Document},
        {kEditTimeTableRow, By::View},  {kAddTimeTableRow, By::View},   {kEditTimeTableCell, By::View},
        {kDeleteTimeTableRow, By::View}, {kUndeleteTimeTableRow, By::View}, {kDocumentPreferences, By::View},
        {kGeneralPreferences, By::View}, {kQuickBooksPreferences, By::Document},
        {kMarkUnmark, By::Document},    {kMarkAll, By::Document},       {kUnmarkAll, By::Document},
        {kSelectMarked, By::Document},  {kMarkSpecial, By::Document},   {kSort, By::Document},
        {kBudget, By::Document},
        {kTimeStart, By::Child},        {kTimeStop, By::Child},         {kTimePause, By::Child},
        {kTimeResume, By::Child},       {kTimeRestart, By::Child},
        {kTotalActive, By::Document},   {kTotalMarked, By::Document},   {kTotalAll, By::Document},
        {kViewToolbar, By::Child},      {kViewStatusBar, By::Child},
        {kWindowCascade, By::Main},     {kWindowTileHorz, By::Main},    {kWindowTileVert, By::Main},
        {kWindowArrange, By::Main},     {kCompactWindows, By::Main},    {kRestoreWindows, By::Main},
        {kHelpContents, By::App},       {kProductPage, By::App},        {kSupportPage, By::App},
        {kAppAbout, By::App},
        // Sent only by keys and tool bars.
        {kStartStopRestart, By::View},  {kPauseResume, By::View},       {kCompactRestoreChild, By::View},
        {kPrintButton, By::View},       {kCompactRestoreMain, By::Main},
    };
    // clang-format on
    return table;
}

// ... and while none is open: only the application's and the main window's commands.
const std::map<UINT, By>& WithoutDocument()
{
    // clang-format off
    static const std::map<UINT, By> table = {
        {kFileNew, By::App},           {kFileOpen, By::App},           {kFilePrintSetup, By::App},
        {kAppExit, By::App},           {kGeneralPreferences, By::App}, {kViewToolbar, By::Main},
        {kViewStatusBar, By::Main},    {kHelpContentsNoDocument, By::App}, {kAppAbout, By::App},
        {kHelpContents, By::App},      {kCompactRestoreMain, By::Main},
    };
    // clang-format on
    return table;
}

By Expected(const std::map<UINT, By>& table, UINT id)
{
    const auto it = table.find(id);
    return it == table.end() ? By::Nobody : it->second;
}

// Commands the test looks up on the route without sending them: the page set-up dialog is the
// desktop's own and cannot be answered here; Exit ends the program and Close the document window.
bool RouteOnly(UINT id) { return id == kFilePrintSetup || id == kAppExit || id == kFileClose; }

// Commands that stay disabled in this test whatever it does first, and why.
const char* DisabledHere(UINT id)
{
    if (id == kExportToQuickBooks || id == kUpdateQBColumns)
        return "enabled only while the document's accounting integration is on";
    return nullptr;
}

// Commands whose handler shows a dialog of the program (cancelled here), so that reaching the
// handler is seen to do something.
bool OpensDialog(UINT id)
{
    static const std::set<UINT> ids = {
        kAppAbout, kGeneralPreferences,    kDocumentPreferences, kBudget,    kEditJob,          kMarkSpecial,
        kSort,     kQuickBooksPreferences, kEditTimeTableRow,    kFilePrint, kFilePrintPreview, kPrintButton};
    return ids.count(id) != 0;
}

class CommandTableTest : public TimeTableFixture {
protected:
    void SetUp() override
    {
        // The dialogs the document's commands run, as the program installs them.
        qm::dialogs::InstallEditTimeDialog();
        qm::dialogs::InstallMarkSortDialogs();
        qm::dialogs::InstallSettingsDialogs();
        qm::accounting::InstallQBOperations();
        TimeTableFixture::SetUp();
        m_previousTrace = qm::SetCommandTraceForTesting(
            [this](UINT id, CCmdTarget& handler) { m_ran.emplace_back(id, KindOf(&handler)); });
        m_previousUrl = qm::SetUrlOpenerForTesting([](const QUrl&) { return true; });
        m_previousOpen = qm::SetOpenFilePrompt([](const qm::OpenFileRequest&, CString&) { return false; });
        m_previousSave = qm::SetSaveFilePrompt([](const qm::SaveFileRequest&, CString&) { return false; });
        m_previousSaveAs = qm::SetSaveAsPrompt([](CDocument&, CString&) { return false; });
        m_previousPrint = qm::SetPrintDialogHandler([](QPrinter&, CPrintInfo&, QWidget*) { return false; });
        m_previousPreview = qm::SetPrintPreviewHandler([](QPrintPreviewDialog& d) { d.reject(); });
    }

    void TearDown() override
    {
        qm::SetPrintPreviewHandler(m_previousPreview);
        qm::SetPrintDialogHandler(m_previousPrint);
        qm::SetSaveAsPrompt(m_previousSaveAs);
        qm::SetSaveFilePrompt(m_previousSave);
        qm::SetOpenFilePrompt(m_previousOpen);
        qm::SetUrlOpenerForTesting(m_previousUrl);
        qm::SetCommandTraceForTesting(m_previousTrace);
        TimeTableFixture::TearDown();
    }

    // The handler that would run id now, found on the active route.
    By RouteHandler(UINT id) const
    {
        auto* frame = Main()->MDIGetActive();
        const qm::CommandRoute route = Main()->BuildRoute(frame);
        if (CCmdTarget* handler = route.FindHandler(id))
            return KindOf(handler);
        // The document's file commands are on the route only while a document is active.
        if (frame && (id == kFileClose || id == kFileSave || id == kFileSaveAs))
            return By::DocumentFile;
        return By::Nobody;
    }

    // Puts the active document in the state where id can run: one row, selected alone, the
    // timer as the command needs it, something to paste and to undelete.
    void Prepare(UINT id)
    {
        CFormDlg* view = ActiveView();
        if (!view)
            return;
        CLedgerlyDoc* document = view->GetTimeDocument();
        // An in-place edit a command before left open goes first.
        view->GetDataTable()->SendTableMessage(DTBM_EDITCELL, DT_EDIT_CLOSE, 0);
        if (view->GetRowCount() == 0)
            Main()->RouteCommand(kAddTimeTableRow);
        const bool running = id == kTimeStop || id == kTimePause || id == kTimeResume || id == kPauseResume ||
                             id == kSysPause;
        if (running && document->IsTimerStopped())
            view->StartStop();
        if (!running && !document->IsTimerStopped())
            view->StartStop();
        if (id == kTimeResume && !document->IsTimerPaused())
            view->PauseResume();
        if (view->GetChildFrame()->IsCompacted())
            Main()->RouteCommand(kCompactRestoreChild);
        view->SelectNone();
        if (id != kTimeStart) {
            view->GetDataTable()->SendTableMessage(DTBM_SELECTROW, 1, 0);
            view->GetDataTable()->SendTableMessage(DTBM_SETFOCUSCELL, ColumnOf(view, "NOTES"), 0);
        }
        if (id == kEditPaste)
            Main()->RouteCommand(kEditCopy);
        if (id == kUndeleteTimeTableRow) {
            // Without the question, which would be cancelled here.
            const BOOL ask = m_app->m_deleteConfirm;
            m_app->m_deleteConfirm = FALSE;
            Main()->RouteCommand(kDeleteTimeTableRow);
            m_app->m_deleteConfirm = ask;
        }
        if (id == kEditUndo)
            Main()->RouteCommand(kEditTimeTableCell);
        Settle();
        m_ran.clear();
    }

    // Sends id by action (a menu item, a key's action or a tool-bar button) and checks who ran it.
    void CheckSent(QAction* action, UINT id, const std::map<UINT, By>& table, const QString& where)
    {
        SCOPED_TRACE((where + " " + QString::number(id)).toStdString());
        const By expected = Expected(table, id);
        EXPECT_EQ(std::string(Name(RouteHandler(id))), std::string(Name(expected)));
        if (expected == By::Nobody) {
            EXPECT_FALSE(Main()->QueryCommandState(id).m_enabled.value_or(true))
                << "a command nobody handles is disabled";
            return;
        }
        if (RouteOnly(id))
            return;
        Prepare(id);
        const bool enabled = Main()->QueryCommandState(id).m_enabled.value_or(true);
        if (const char* why = DisabledHere(id)) {
            EXPECT_FALSE(enabled) << why;
            return;
        }
        ASSERT_TRUE(enabled) << "enabled once its state is prepared";
        // The item or button shows the state as the program brings it up to date.
        if (auto* menu = qobject_cast<QMenu*>(action->parent()))
            emit menu->aboutToShow();
        Main()->UpdateCommandStates();
        EXPECT_TRUE(action->isEnabled());
        const int dialogs = m_dialogs.Unscripted();
        action->trigger();
        Settle();
        if (OpensDialog(id)) {
            EXPECT_GT(m_dialogs.Unscripted(), dialogs) << "shows its dialog";
        }
        const bool reached = std::any_of(m_ran.begin(), m_ran.end(),
                                         [&](const auto& r) { return r.first == id && r.second == expected; });
        std::string ran;
        for (const auto& r : m_ran)
            ran += " " + std::to_string(r.first) + ":" + Name(r.second);
        EXPECT_TRUE(reached) << "carried out by the " << Name(expected) << "; ran:" << ran;
        m_sent.insert(id);
        // Without a document stays without one (New and Open would leave one open).
        if (&table == &WithoutDocument())
            CloseDocuments();
    }

    void CloseDocuments()
    {
        for (CMDIChildWnd* frame : Main()->ChildFrames()) {
            if (CDocument* document = frame->GetActiveDocument())
                document->SetModifiedFlag(FALSE);
            frame->close();
        }
        Settle();
    }

    std::vector<QMenu*> ShownMenus() const
    {
        std::vector<QMenu*> menus;
        for (QAction* a : Main()->menuBar()->actions())
            if (a->menu() && a->isVisible() && a->menu()->objectName() != "documentsMenu")
                menus.push_back(a->menu());
        return menus;
    }

    // The menus as they show: "title: item | item | - | ...".
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QMenu* menu : ShownMenus()) {
            QStringList items;
            for (QAction* a : menu->actions())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            texts << menu->title() + ": " + items.join(" | ");
        }
        return texts;
    }

    void SendEveryMenuItem(const std::map<UINT, By>& table)
    {
        // The ids first: sending a command may rebuild a menu (the window list) or switch the
        // menu bar, so each item is looked up again as it is sent.
        std::vector<UINT> ids;
        for (QMenu* menu : ShownMenus())
            for (QAction* action : menu->actions()) {
                const UINT id = qm::ActionCommand(action);
                if (id != 0 && !(id >= kFileMruFirst && id <= kFileMruLast) && !action->isSeparator())
                    ids.push_back(id);
            }
        const bool document = &table == &WithDocument();
        for (UINT id : ids) {
            if (document && !Main()->MDIGetActive())
                NewDocument(); // a command closed the document: the rest acts on a new one
            QMenu* menu = Main()->FindMenuWithCommand(id);
            ASSERT_NE(menu, nullptr) << id;
            QAction* item = nullptr;
            for (QAction* action : menu->actions())
                if (qm::ActionCommand(action) == id)
                    item = action;
            CheckSent(item, id, table, menu->title() + " > " + item->text());
        }
    }

    QAction* KeyAction(const qm::res::Accelerator& key) const
    {
        for (QAction* a : Main()->actions())
            if (a->objectName() == "accelerator" && a->shortcut() == qm::AcceleratorKey(key))
                return a;
        return nullptr;
    }

    std::vector<std::pair<UINT, By>> m_ran;
    std::set<UINT> m_sent;

private:
    qm::CommandTrace m_previousTrace;
    qm::UrlOpener m_previousUrl;
    qm::OpenFilePrompt m_previousOpen;
    qm::SaveFilePrompt m_previousSave;
    qm::SaveAsPrompt m_previousSaveAs;
    qm::PrintDialogHandler m_previousPrint;
    qm::PrintPreviewHandler m_previousPreview;

protected:
    qm::ui::DialogScript m_dialogs; // every dialog a command opens is cancelled, and counted
};

TEST_F(CommandTableTest, TheMenuBarsShowEveryItemWithItsMnemonicKeyAndSeparators)
{
    EXPECT_EQ(MenuTexts(),
              (QStringList{
                  "&File: &New\tCtrl+N | &Open...\tCtrl+O | - | P&rint Setup... | - | Recent File | - | E&xit",
                  "&Time: &General Preferences...\tF8",
                  "&View: &Toolbar | &Status Bar",
                  "&Help: Contents | &About Quillmark...",
              }));
    NewDocument();
    EXPECT_EQ(
        MenuTexts(),
        (QStringList{
            "&File: &New\tCtrl+N | &Open...\tCtrl+O | &Close | &Save\tCtrl+S | Save &As... | - | &Export...\tCtrl+E | "
            "Export to QuickBooks\tCtrl+Q | - | &Print...\tCtrl+P | Print Pre&view | P&rint Setup... | - | Recent File | - | "
            "E&xit",
            "&Edit: &Undo\tCtrl+Z | - | Cu&t\tCtrl+X | &Copy\tCtrl+C | &Paste\tCtrl+V | &Delete\tDel | - | "
            "Select &All\tCtrl+A | Select &None\tCtrl+F | - | &Job...\tCtrl+J | &Update QB Columns...\tCtrl+L",
            "&Time: &Edit Time Table Row...\tF6 | &Add Time Table Row\tIns | Edit Time Table &Cell\tF2 | "
            "Delete Time Table Row\tDel | Undelete Time Table Row | - | &Document Preferences...\tF7 | "
            "&General Preferences...\tF8 | QuickBooks Preferences...\tCtrl+K | - | &Mark / Unmark\tCtrl+M | Mar&k All | "
            "U&nmark All | Se&lect Marked | Mark Spec&ial...\tF9 | - | S&ort...\tCtrl+B | &Budget...\tCtrl+D | - | "
            "&Start\tF4 | S&top\tF4 | &Pause\tF5 | Res&ume\tF5 | &Restart\tF4 | - | Total Active Time Record\tCtrl+1 | "
            "Total Marked Time Records\tCtrl+2 | Total All Time Records\tCtrl+3",
            "&View: &Toolbar | &Status Bar",
            "&Window: &Cascade | &Tile - Horizontal | Tile - &Vertical | &Arrange Icons | - | C&ompact Windows | "
            "&Restore Windows",
            "&Help: Online Help &Contents | Quillmark for Windows Web Page... | Quillmark for Windows Support... | - | "
            "&About Quillmark...",
        }));
}

TEST_F(CommandTableTest, EveryMenuItemWithoutADocumentReachesItsHandlerOrIsDisabled)
{
    SendEveryMenuItem(WithoutDocument());
}

TEST_F(CommandTableTest, EveryMenuItemOfADocumentReachesItsHandler)
{
    NewDocument();
    SendEveryMenuItem(WithDocument());
    // Every item but those that end the program or the window, open the desktop's own page set-up
    // or wait for the integration was carried out.
    for (const auto& [id, by] : WithDocument()) {
        const bool inMenus = id != kStartStopRestart && id != kPauseResume && id != kCompactRestoreChild &&
                             id != kPrintButton && id != kCompactRestoreMain;
        if (inMenus && !RouteOnly(id) && !DisabledHere(id)) {
            EXPECT_TRUE(m_sent.count(id)) << id << " was not sent";
        }
    }
}

TEST_F(CommandTableTest, EveryKeyReachesItsHandlerWithADocumentAndOnlyTheApplicationsWithout)
{
    for (const qm::res::Accelerator& key : qm::res::Accelerators()) {
        QAction* action = KeyAction(key);
        ASSERT_NE(action, nullptr) << qm::AcceleratorKey(key).toString().toStdString();
        EXPECT_EQ(qm::ActionCommand(action), key.id);
        CheckSent(action, key.id, WithoutDocument(), "no document, key " + qm::AcceleratorKey(key).toString());
    }
    NewDocument();
    for (const qm::res::Accelerator& key : qm::res::Accelerators()) {
        if (!Main()->MDIGetActive())
            NewDocument();
        CheckSent(KeyAction(key), key.id, WithDocument(), "key " + qm::AcceleratorKey(key).toString());
    }
}

TEST_F(CommandTableTest, TheKeysReachTheWindowFromTheKeyboard)
{
    // A few keys pressed for real: the table above triggers the same actions.
    CFormDlg* view = NewDocument();
    QTest::keyClick(Main(), Qt::Key_Insert);
    Settle();
    EXPECT_EQ(view->GetRowCount(), 1);
    QTest::keyClick(Main(), Qt::Key_F4);
    EXPECT_FALSE(view->GetTimeDocument()->IsTimerStopped());
    QTest::keyClick(Main(), Qt::Key_F5);
    EXPECT_TRUE(view->GetTimeDocument()->IsTimerPaused());
    view->SelectNone();
    view->GetDataTable()->SendTableMessage(DTBM_SELECTROW, 1, 0);
    m_ran.clear();
    QTest::keyClick(Main(), Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(Main(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(Main(), Qt::Key_Backspace, Qt::AltModifier);
    Settle();
    std::vector<UINT> ids;
    for (const auto& r : m_ran)
        ids.push_back(r.first);
    EXPECT_EQ(ids, (std::vector<UINT>{kTotalAll, kEditCopy})); // Undo outside an edit is disabled
}

TEST_F(CommandTableTest, EveryToolBarButtonReachesItsHandler)
{
    for (QAction* action : Main()->ToolBar()->actions())
        if (const UINT id = qm::ActionCommand(action))
            CheckSent(action, id, WithoutDocument(), "main tool bar, no document");
    CFormDlg* view = NewDocument();
    std::vector<UINT> child;
    for (QAction* action : view->GetChildFrame()->ToolBar()->actions())
        child.push_back(qm::ActionCommand(action));
    EXPECT_EQ(child, qm::res::ChildToolBar());
    // The document's own bar first: New on the main bar makes another document the active one.
    for (QAction* action : view->GetChildFrame()->ToolBar()->actions())
        if (const UINT id = qm::ActionCommand(action))
            CheckSent(action, id, WithDocument(), "document tool bar");
    for (QAction* action : Main()->ToolBar()->actions())
        if (const UINT id = qm::ActionCommand(action))
            CheckSent(action, id, WithDocument(), "main tool bar");
}

TEST_F(CommandTableTest, TheWindowMenuCommandsAndTheDocumentPopupReachTheirDocument)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* document = view->GetTimeDocument();
    auto trigger = [](QMenu* menu, UINT id) {
        for (QAction* a : menu->actions())
            if (qm::ActionCommand(a) == id) {
                a->trigger();
                return true;
            }
        return false;
    };
    // The document window's own menu: Start, then Pause.
    QMenu* own = view->GetChildFrame()->systemMenu();
    ASSERT_TRUE(trigger(own, kSysStart));
    EXPECT_FALSE(document->IsTimerStopped());
    emit own->aboutToShow();
    ASSERT_TRUE(trigger(own, kSysPause));
    EXPECT_TRUE(document->IsTimerPaused());
    // The document's popup of the Documents menu: Start/Stop stops it again.
    QMenu* popup = view->DocumentPopup();
    ASSERT_TRUE(trigger(popup, view->GetPopupCommandBase() + 1));
    EXPECT_TRUE(document->IsTimerStopped());
}

} // namespace
