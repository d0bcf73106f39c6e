/*
 * Carries the application object through its life around Qt's event loop: start-up, opening
 * documents, saving and closing them, and the ways the program can end. The constructor publishes
 * the object in g_app and installs process-wide hooks that the destructor takes out again. Run
 * calls InitInstance, the event loop and ExitInstance in that order. New, open and recovery work
 * go to the first template in m_templates, while listing, saving and closing walk all of them. An
 * unattended end keeps the modified documents first, then unwinds modal dialogs over several timer
 * turns before it closes the main window.
 */
#include "platform/ui/CWinApp.h"

#include <cstdio>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "resources/ids/platform.h"
#include "platform/base/Profile.h"
#include "platform/base/StringResource.h"
#include "platform/base/UserDataFolder.h"
#include "platform/base/WaitCursor.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/RecoveryCopies.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/DialogIcons.h"
#include "platform/ui/SettingsProfile.h"
#include "platform/ui/ShellRegistration.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/TerminationSignals.h"
#include "platform/ui/WorkerThreads.h"
#include "resources/ids/commands.h"

namespace {

// Null before the first application object is constructed. A later object replaces an earlier one
// here, so the destructor clears it only when it still points at the object being destroyed.
CWinApp* g_app = nullptr;

const char kRecentSection[] = "Recent File List";
const char kSettingsSection[] = "Settings";

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName)
{
    g_app = this;
    // Recovery copies are the user's alone, in the user's data folder.
    const CString dataFolder = qm::UserDataFolder(m_strAppName);
    // Without a data folder the recovery folder is set empty too; appending to an empty name would
    // give "/Recovery", a path at the root of the file system.
    qm::SetRecoveryFolder(dataFolder.IsEmpty() ? CString() : dataFolder + "/Recovery");
    // Long operations of the document show the wait cursor through the toolkit-free seam.
    qm::SetWaitCursorHandler([this](bool on) { on ? BeginWaitCursor() : EndWaitCursor(); });
    char folder[4096];
    // When the folder cannot be read or its path does not fit the buffer, m_startFolder stays
    // empty.
    if (::getcwd(folder, sizeof folder))
        m_startFolder = folder;
    // Dialogs show the program's icon, not their owner's timer state.
    qm::InstallDialogIcons();
    // Arguments are taken only when the Qt application exists by now. Entry 0 is the program
    // itself, so the loop starts at 1.
    if (QCoreApplication::instance()) {
        const QStringList args = QCoreApplication::arguments();
        for (int i = 1; i < args.size(); ++i)
            m_args.emplace_back(args[i].toUtf8().constData());
    }
    // Goes through g_app instead of capturing this, so a path reported when there is no
    // application is dropped.
    qm::SetRecentFileSink([](const CString& path) {
        if (g_app)
            g_app->AddToRecentFileList(path.GetString());
    });
}

CWinApp::~CWinApp()
{
    // The callback in here captures this, so it goes before anything it could reach is torn down.
    m_terminationSignals.reset();
    QuietMessageBoxes(false);
    // The flag belongs to the whole process, so it is taken back only by the object that set it.
    if (m_endingUnattended)
        qm::SetEndingUnattended(false);
    qm::SetRecentFileSink(nullptr);
    // The windows go first: their views let go of the documents, which the templates then delete.
    delete m_pMainWnd;
    // Cleared before the templates go, so that code running while they delete their documents
    // finds no dangling window.
    m_pMainWnd = nullptr;
    m_templates.clear();
    // When another application object has taken g_app meanwhile, its wait cursor handler must stay
    // installed.
    if (g_app == this) {
        g_app = nullptr;
        qm::SetWaitCursorHandler(nullptr);
    }
}

int CWinApp::ExitInstance()
{
    // Run also comes here after a failed InitInstance, when the recent-file list may not have been
    // loaded; SaveStdProfileSettings allows for that.
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    // A signal during start-up is served once the event loop runs.
    m_terminationSignals = std::make_unique<qm::TerminationSignals>([this](int) { EndSessionUnattended(); });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The connection is direct because the session manager waits for the answer only while the
        // signal is being emitted: a queued call would cancel or ask too late.
        QObject::connect(
            gui, &QGuiApplication::commitDataRequest, gui,
            [this](QSessionManager& manager) {
                const bool canAsk = manager.allowsInteraction();
                if (!OnEndSession(canAsk ? TRUE : FALSE))
                    manager.cancel();
                // Hands the right to ask back to the session manager, after a cancel as well, and
                // only when it was granted.
                if (canAsk)
                    manager.release();
            },
            Qt::DirectConnection);
    }
    // A failed start still runs ExitInstance, but its answer is ignored: the exit code is 1 and
    // the event loop is never entered.
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    // The main window may already be gone when InitInstance returns. A quit issued before exec has
    // no effect, so entering the loop then would leave it running with nothing to end it.
    if (m_pMainWnd && !m_pMainWnd->IsDestroyed())
        QApplication::exec();
    return ExitInstance();
}

void CWinApp::OnMainWindowDestroyed(CMDIFrameWnd*)
{
    StopShellOpenServer();
    QCoreApplication::quit();
}

void CWinApp::StopShellOpenServer()
{
    // A start that comes while this program ends must not hand its document to it: with nobody
    // answering, that start goes on as the first.
    m_shellOpenServer.reset();
}

void CWinApp::QuietMessageBoxes(bool on)
{
    // Switching to the state already in force must do nothing: a second "on" would store the quiet
    // handler in m_interactiveBoxes and lose the real one.
    if (on == m_quietBoxes)
        return;
    m_quietBoxes = on;
    if (!on) {
        qm::SetMessageBoxHandler(std::move(m_interactiveBoxes));
        m_interactiveBoxes = nullptr;
        return;
    }
    // Nobody is there to answer: the text goes to standard error with the answer that changes
    // least.
    m_interactiveBoxes = qm::SetMessageBoxHandler([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "%s\n", text.GetString());
        // The mask strips the icon bits. The recovery question, MB_YESNOCANCEL | MB_ICONQUESTION,
        // is thus answered with IDCANCEL, which leaves the copies where they are.
        switch (type & MB_TYPEMASK) {
        case MB_YESNOCANCEL:
        case MB_OKCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDOK;
        }
    });
}

void CWinApp::KeepModifiedDocumentsUnattended()
{
    // A document that cannot be kept is reported by its path, or by its title when it has none,
    // and the loop goes on to the next.
    for (CDocument* document : OpenDocuments()) {
        if (document->IsModified() && !document->KeepUnattended())
            std::fprintf(stderr, "%s: changes to %s could not be kept\n", m_strAppName.GetString(),
                         document->GetPathName().IsEmpty() ? document->GetTitle().GetString()
                                                           : document->GetPathName().GetString());
    }
}

void CWinApp::EndSessionUnattended()
{
    // The flag stays set once raised, so a second signal that arrives while dialogs unwind starts
    // no second chain of timers.
    if (m_endingUnattended)
        return;
    m_endingUnattended = TRUE;
    StopShellOpenServer();
    // The flag and the quiet boxes are in place before the first document is touched, because
    // keeping or closing one could otherwise stop at a question. The boxes stay quiet until the
    // destructor.
    qm::SetEndingUnattended(true);
    QuietMessageBoxes(true);
    // Kept before anything else, so that nothing is lost even if the rest cannot finish.
    KeepModifiedDocumentsUnattended();
    FinishUnattendedExit(0);
}

// Each round asks the visible modal windows to close and returns through a timer, so that their
// nested loops can end in between. Rounds 0 to 39 use one timer of 0 ms and 39 of 50 ms, so a
// dialog that will not go is passed over after about two seconds, unless a worker thread still
// runs.
void CWinApp::FinishUnattendedExit(int attempt)
{
    // A dialog's own event loop must unwind before the main window can close. A dialog whose
    // worker thread still runs closes once the worker has ended: the documents it works on must
    // outlive it, however long that takes.
    if (QApplication::activeModalWidget() && (attempt < 40 || qm::ui::RunningWorkerThreads() > 0)) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget == m_pMainWnd || !widget->isVisible() || !widget->isModal())
                continue;
            // reject ends a dialog's exec with the cancelled result; other modal widgets have only
            // close.
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            else
                widget->close();
        }
        QTimer::singleShot(attempt == 0 ? 0 : 50, QCoreApplication::instance(),
                           [this, attempt] { FinishUnattendedExit(attempt + 1); });
        return;
    }
    if (m_pMainWnd && !m_pMainWnd->IsDestroyed())
        m_pMainWnd->close();
    // close can be refused, so the state is tested again. This second pass also catches documents
    // changed while the dialogs were unwinding.
    if (m_pMainWnd && !m_pMainWnd->IsDestroyed()) {
        // Something still refused to close: the documents were kept, the program ends anyway.
        KeepModifiedDocumentsUnattended();
        CloseAllDocuments(TRUE);
        m_pMainWnd->DestroyWindow();
    }
    // Needed when there is no main window whose destruction would end the loop; a repeated quit
    // does no harm.
    QCoreApplication::quit();
}

BOOL CWinApp::OnEndSession(BOOL canAsk)
{
    // The quiet handler is in force only while the documents are kept, because this path does not
    // end the program itself.
    if (!canAsk) {
        QuietMessageBoxes(true);
        KeepModifiedDocumentsUnattended();
        QuietMessageBoxes(false);
        return TRUE;
    }
    // FALSE here makes the handler in Run cancel the logout.
    if (!SaveAllModified())
        return FALSE;
    // The user has answered for every document; what they chose not to save is not asked
    // about again as the session ends.
    for (CDocument* document : OpenDocuments())
        document->SetModifiedFlag(FALSE);
    return TRUE;
}

void CWinApp::OfferRecoveryCopies()
{
    if (m_templates.empty())
        return;
    CMultiDocTemplate* documentTemplate = m_templates.front().get();
    CString extension;
    documentTemplate->GetDocString(extension, CDocTemplate::filterExt);
    const std::vector<qm::RecoveryCopy> copies = qm::FindRecoveryCopies(extension);
    if (copies.empty())
        return;
    CString names;
    for (const qm::RecoveryCopy& copy : copies) {
        // A copy of a document that had a file is listed by that path; one that never had a file
        // gets a text built from its title.
        CString name = copy.sourcePath;
        if (name.IsEmpty())
            AfxFormatString1(name, qm::ids::kRecoveredNewDocument, copy.title);
        if (!names.IsEmpty())
            names += "\n";
        names += name;
    }
    CString prompt;
    AfxFormatString1(prompt, qm::ids::kRecoveryOffer, names);
    // Yes opens the copies and removes those that opened, No removes them all, and Cancel or
    // closing the box leaves them for the next start.
    switch (AfxMessageBox(prompt.GetString(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
        // Opening a document may move the working folder to the document's; a copy's folder is
        // no place for the user's next file dialog.
        char folder[4096];
        const bool hasFolder = ::getcwd(folder, sizeof folder) != nullptr;
        for (const qm::RecoveryCopy& copy : copies) {
            // A copy that does not open stays for the next start; its failure was reported.
            if (documentTemplate->OpenRecoveredDocument(copy.path.GetString(), copy.title))
                qm::RemoveRecoveryCopy(copy);
        }
        if (hasFolder && ::chdir(folder) != 0) {
            // The folder went meanwhile: the current one stays.
        }
        break;
    }
    case IDNO:
        for (const qm::RecoveryCopy& copy : copies)
            qm::RemoveRecoveryCopy(copy);
        break;
    default: break;
    }
}

void CWinApp::SetRegistryKey(LPCTSTR company)
{
    m_strRegistryKey = company;
    // The company is recorded either way, but UseInstalledProfileStore counts only when called
    // before this, since the store is replaced at once.
    if (!m_keepProfileStore)
        qm::SetProfileStore(
            qm::MakeSettingsProfileStore(QString::fromUtf8(company), QString::fromUtf8(m_strAppName.GetString())));
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int def)
{
    // A negative stored value or default comes back as a large unsigned number; callers that
    // expect one must cast it back to int.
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
    // A zero count is not written. Reading also falls back to 0, so a missing entry means the
    // same, but an older nonzero entry stays in the profile.
    if (m_previewPages != 0)
        qm::WriteProfileInt(kSettingsSection, "PreviewPages", m_previewPages);
}

// The pointer must be non-null and must not be deleted by the caller. Order matters: the first
// template added is the one that New, Open, recovery and shell registration use.
void CWinApp::AddDocTemplate(CMultiDocTemplate* documentTemplate) { m_templates.emplace_back(documentTemplate); }

// The vector is the caller's own, so closing a document does not disturb a loop over it, but the
// pointers are borrowed and dangle once their documents are deleted.
std::vector<CDocument*> CWinApp::OpenDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& t : m_templates)
        documents.insert(documents.end(), t->GetDocuments().begin(), t->GetDocuments().end());
    return documents;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    if (m_templates.empty())
        return nullptr;
    CMultiDocTemplate* documentTemplate = m_templates.front().get();
    // A null or empty path skips the search and goes on to the template, which is how OnFileNew
    // asks for a new document.
    if (path && *path) {
        // A document that is open already comes to the front instead of opening twice.
        if (CDocument* open = documentTemplate->FindDocument(path)) {
            if (CView* view = open->GetFirstView()) {
                // Only a CFormView inside a frame can be brought forward here; for other views the
                // open document is returned without activating anything.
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
                // The loop must end after the removal, because the index and the size were taken
                // from the list as it was before.
                m_recentFiles->Remove(i);
                break;
            }
        }
    }
    return document;
}

BOOL CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates) {
        // Stops at the first refusal; documents already saved by then stay saved.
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
    // Stays in force when there is no template or it has no filter name.
    QString filters = QStringLiteral("*.*");
    if (!m_templates.empty() && m_templates.front()->GetDocString(filter, CDocTemplate::filterName))
        filters = QString::fromUtf8(filter.GetString());
    const QString path = QFileDialog::getOpenFileName(m_pMainWnd, QString(), QString(), filters);
    if (!path.isEmpty())
        OpenDocumentFile(path.toUtf8().constData());
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    // The id's distance from the first recent-file command is the list index: kFileMruFirst + 2
    // opens the third entry. An id below the range turns negative in the cast, and one beyond the
    // current list is caught by the size test.
    const int index = static_cast<int>(id - qm::cmd::kFileMruFirst);
    if (index < 0 || index >= static_cast<int>(m_recentFiles->Entries().size()))
        return;
    // A copy, not a reference: OpenDocumentFile may remove or reorder entries while it still uses
    // the path.
    const CString path = m_recentFiles->Entries()[static_cast<std::size_t>(index)];
    OpenDocumentFile(path.GetString());
}

void CWinApp::OnFilePrintSetup()
{
    // The dialog edits the shared printer itself, so accepted settings are there for the next
    // caller of Printer.
    QPageSetupDialog dialog(Printer(), m_pMainWnd);
    dialog.exec();
}

QPrinter* CWinApp::Printer()
{
    // Created on first use and kept until the application object goes; callers borrow the pointer.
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

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const { info.Parse(m_args, m_startFolder); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    // FALSE means that a named document could not be opened. FileNew answers TRUE even when there
    // is no template to create one.
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew: OnFileNew(); return TRUE;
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
        return TRUE;
    default: return TRUE;
    }
}

void CWinApp::RegisterShellOpenServer()
{
    const CString& name = m_strShellOpenName.IsEmpty() ? m_strAppName : m_strShellOpenName;
    m_shellOpenServer = std::make_unique<qm::SingleInstance>(QString::fromUtf8(name.GetString()));
    // When the name cannot be listened on, the program runs on without answering second starts.
    if (!m_shellOpenServer->Listen()) {
        m_shellOpenServer.reset();
        return;
    }
    // The handler captures this, which holds because the application owns the server. The window
    // comes forward even when the document fails to open.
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
    // An application named "Demo" gives the type application/x-demo and the desktop id demo, while
    // appName keeps its capitals.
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
    // Nested waits are counted so that Qt's cursor stack gets one entry: Begin, Begin, End, End
    // counts 1, 2, 1, 0, setting the cursor at the first call and restoring it at the last.
    if (m_waitCursors++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor()
{
    // A surplus End is ignored; a count of -1 would keep the next Begin from showing the cursor.
    if (m_waitCursors > 0 && --m_waitCursors == 0)
        QApplication::restoreOverrideCursor();
}

const qm::CommandTableBase* CWinApp::GetCommandTable() const
{
    using namespace qm::cmd;
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and no object. New, Open and Print Setup are not entered here.
    static const auto table = qm::CommandTable<CWinApp>()
                                  .On(kAppExit, &CWinApp::OnAppExit)
                                  .OnRange(kFileMruFirst, kFileMruLast, &CWinApp::OnOpenRecentFile);
    return &table;
}
