/*
 * Holds the application's life cycle around Qt's event loop: the constructor sets the global
 * pointer and installs two process-wide hooks, Run goes through start-up, loop and shutdown, and
 * the destructor takes the hooks out again. Paths from the file dialog, the recent-file list, the
 * command line and the local socket all meet in OpenDocumentFile, which works with the first
 * template added. The recent-file list does not exist until LoadStdProfileSettings has run, so the
 * code that uses it tests for null first.
 */
#include "platform/ui/CWinApp.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "platform/base/Profile.h"
#include "platform/base/StringResource.h"
#include "platform/base/WaitCursor.h"
#include "platform/docview/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/SettingsProfile.h"
#include "platform/ui/ShellRegistration.h"
#include "platform/ui/SingleInstance.h"
#include "resources/ids/commands.h"

namespace {

// Set by the constructor and cleared by the destructor of the same object; nullptr outside that
// span.
CWinApp* g_app = nullptr;

const char kRecentSection[] = "Recent File List";
const char kSettingsSection[] = "Settings";

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName)
{
    // The object built last wins; the destructor therefore compares before it clears the pointer.
    g_app = this;
    // Long operations of the document show the wait cursor through the toolkit-free seam.
    qm::SetWaitCursorHandler([this](bool on) { on ? BeginWaitCursor() : EndWaitCursor(); });
    // When getcwd fails, also because the path does not fit the buffer, the start folder stays
    // empty.
    char folder[4096];
    if (::getcwd(folder, sizeof folder))
        m_startFolder = folder;
    // Qt knows the arguments once its application object exists; without one the list stays empty
    // until SetCommandLine fills it. Argument 0 is the program itself and is skipped.
    if (QCoreApplication::instance()) {
        const QStringList args = QCoreApplication::arguments();
        for (int i = 1; i < args.size(); ++i)
            m_args.emplace_back(args[i].toUtf8().constData());
    }
    // Looks g_app up at call time instead of capturing this, so a call after the object has gone
    // does nothing.
    qm::SetRecentFileSink([](const CString& path) {
        if (g_app)
            g_app->AddToRecentFileList(path.GetString());
    });
}

CWinApp::~CWinApp()
{
    // Taken out before the teardown, so nothing that the deletes below set off can reach the
    // recent-file list through it.
    qm::SetRecentFileSink(nullptr);
    // The windows go first: their views let go of the documents, which the templates then delete.
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    m_templates.clear();
    // The wait-cursor handler captured this. It is removed while this object is still the current
    // one; a newer object has installed its own handler by then.
    if (g_app == this) {
        g_app = nullptr;
        qm::SetWaitCursorHandler(nullptr);
    }
}

// An override has to call this one, or the recent files and the page count are not written.
int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    // A failed start still runs ExitInstance, but its result is dropped and the exit code is 1.
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    // quit() has no effect before exec() runs, so entering the loop for a window that is already
    // destroyed would leave nothing to end it.
    if (m_pMainWnd && !m_pMainWnd->IsDestroyed())
        QApplication::exec();
    return ExitInstance();
}

void CWinApp::OnMainWindowDestroyed(CMDIFrameWnd*)
{
    QCoreApplication::quit();
}

// Call it before LoadStdProfileSettings, which reads from whatever store is installed at that
// moment.
void CWinApp::SetRegistryKey(LPCTSTR company)
{
    m_strRegistryKey = company;
    if (!m_keepProfileStore)
        qm::SetProfileStore(qm::MakeSettingsProfileStore(QString::fromUtf8(company), QString::fromUtf8(m_strAppName.GetString())));
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int def)
{
    // A negative value wraps in the cast: a stored -1 comes back as 4294967295.
    return static_cast<UINT>(qm::GetProfileInt(section, entry, def));
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def)
{
    return qm::GetProfileString(section, entry, def);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return qm::WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return qm::WriteProfileString(section, entry, value);
}

void CWinApp::LoadStdProfileSettings(UINT mruCount)
{
    m_recentFiles = std::make_unique<CRecentFileList>(kRecentSection, "File%d", static_cast<int>(mruCount));
    m_recentFiles->ReadList();
    m_previewPages = qm::GetProfileInt(kSettingsSection, "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_recentFiles)
        m_recentFiles->WriteList();
    // 0 is also the default on reading, so an unused count leaves no entry behind.
    if (m_previewPages != 0)
        qm::WriteProfileInt(kSettingsSection, "PreviewPages", m_previewPages);
}

// The pointer must come from new and must not be deleted by the caller. The order of the calls
// matters: the first template serves New, Open and the shell registration.
void CWinApp::AddDocTemplate(CMultiDocTemplate* documentTemplate)
{
    m_templates.emplace_back(documentTemplate);
}

// A snapshot of pointers that the caller does not own; closing a document leaves its pointer in
// the result dangling.
std::vector<CDocument*> CWinApp::OpenDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& t : m_templates)
        documents.insert(documents.end(), t->GetDocuments().begin(), t->GetDocuments().end());
    return documents;
}

// A null or empty path skips the search for an open document and goes straight to the template, as
// OnFileNew does with nullptr. The search covers the first template's documents.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    if (m_templates.empty())
        return nullptr;
    CMultiDocTemplate* documentTemplate = m_templates.front().get();
    if (path && *path) {
        // A document that is open already comes to the front instead of opening twice.
        if (CDocument* open = documentTemplate->FindDocument(path)) {
            if (CView* view = open->GetFirstView()) {
                // A view of another kind, or one without a frame, is not activated, yet its
                // document is still returned.
                if (auto* form = dynamic_cast<CFormView*>(view); form && form->GetParentFrame())
                    form->GetParentFrame()->ActivateFrame();
            }
            return open;
        }
    }
    CDocument* document = documentTemplate->OpenDocumentFile(path);
    if (!document && path && *path && m_recentFiles) {
        // A file that no longer opens leaves the recent-file list.
        const auto& entries = m_recentFiles->Entries();
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (entries[static_cast<std::size_t>(i)] == CString(path)) {
                m_recentFiles->Remove(i);
                // Remove changes the vector that entries refers to, so the loop must not go on
                // with its old position.
                break;
            }
        }
    }
    return document;
}

// Stops at the first template that answers FALSE; what earlier templates have saved by then stays
// saved.
BOOL CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates) {
        if (!t->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments(endSession);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString filter;
    QString filters = QStringLiteral("*.*");
    if (!m_templates.empty() && m_templates.front()->GetDocString(filter, CDocTemplate::filterName))
        filters = QString::fromUtf8(filter.GetString());
    // A cancelled dialog gives an empty path, and nothing is opened.
    const QString path = QFileDialog::getOpenFileName(m_pMainWnd, QString(), QString(), filters);
    if (!path.isEmpty())
        OpenDocumentFile(path.toUtf8().constData());
}

// Closes the window instead of leaving the loop, so its close handling can still refuse.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    // The subtraction is unsigned: kFileMruFirst + 2 gives index 2, while an id below the range
    // wraps and turns negative in the cast, which the next test catches.
    const int index = static_cast<int>(id - qm::cmd::kFileMruFirst);
    if (index < 0 || index >= static_cast<int>(m_recentFiles->Entries().size()))
        return;
    // A copy, because opening may move or remove entries in the list while the path is still in
    // use.
    const CString path = m_recentFiles->Entries()[static_cast<std::size_t>(index)];
    OpenDocumentFile(path.GetString());
}

void CWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(Printer(), m_pMainWnd);
    dialog.exec();
}

// Created on first use and then kept, so what the setup dialog changes is still there for the next
// caller.
QPrinter* CWinApp::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CWinApp::AddToRecentFileList(LPCTSTR path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::SetCommandLine(const std::vector<CString>& args, const CString& startFolder)
{
    m_args = args;
    m_startFolder = startFolder;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(m_args, m_startFolder);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The print switches open the document; nothing prints it and the program goes on.
        return OpenDocumentFile(info.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::FileDDE:
        // The running program's local socket takes the shell's requests; the switch itself
        // opens nothing.
        if (!info.m_strFileName.IsEmpty())
            return OpenDocumentFile(info.m_strFileName.GetString()) != nullptr;
        // A switch without a file name is no failure.
        return TRUE;
    default:
        return TRUE;
    }
}

void CWinApp::RegisterShellOpenServer()
{
    const CString& name = m_strShellOpenName.IsEmpty() ? m_strAppName : m_strShellOpenName;
    m_shellOpenServer = std::make_unique<qm::SingleInstance>(QString::fromUtf8(name.GetString()));
    // Without the socket the program goes on, but no later start can hand it a document.
    if (!m_shellOpenServer->Listen()) {
        m_shellOpenServer.reset();
        return;
    }
    m_shellOpenServer->SetOpenHandler([this](const QString& path) {
        OpenDocumentFile(path.toUtf8().constData());
        if (m_pMainWnd) {
            m_pMainWnd->raise();
            m_pMainWnd->activateWindow();
        }
    });
}

void CWinApp::RegisterShellFileTypes(BOOL)
{
    if (!m_shellRegistration || m_templates.empty())
        return;
    CMultiDocTemplate* t = m_templates.front().get();
    CString ext, typeName;
    t->GetDocString(ext, CDocTemplate::filterExt);
    t->GetDocString(typeName, CDocTemplate::regFileTypeName);
    qm::ShellFileType type;
    // An application named "Demo" gives the type application/x-demo and the desktop id demo.
    type.mimeType = QStringLiteral("application/x-") + QString::fromUtf8(m_strAppName.GetString()).toLower();
    type.extension = QString::fromUtf8(ext.GetString());
    type.description = QString::fromUtf8(typeName.GetString());
    type.appName = QString::fromUtf8(m_strAppName.GetString());
    type.desktopId = type.appName.toLower();
    type.program = QCoreApplication::applicationFilePath();
    qm::RegisterShellFileType(type, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

void CWinApp::BeginWaitCursor()
{
    // Qt stacks override cursors, so nested calls are counted and the outermost pair alone sets
    // and restores: Begin, Begin, End, End makes one push and one pop.
    if (m_waitCursors++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor()
{
    // A surplus End leaves the count at 0 and does not pop a cursor set by other code.
    if (m_waitCursors > 0 && --m_waitCursors == 0)
        QApplication::restoreOverrideCursor();
}

const qm::CommandTableBase* CWinApp::GetCommandTable() const
{
    using namespace qm::cmd;
    // Built on the first call and shared by all instances, so it holds member pointers and no
    // object state. OnRange lets one handler serve the whole block of recent-file ids.
    static const auto table = qm::CommandTable<CWinApp>()
                                  .On(kAppExit, &CWinApp::OnAppExit)
                                  .OnRange(kFileMruFirst, kFileMruLast, &CWinApp::OnOpenRecentFile);
    return &table;
}
