// The application object: start-up and shutdown around Qt's event loop, the profile, the document
// templates, the recent-file list, the command line and the file commands of the framework.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CCmdTarget.h"
#include "platform/base/MessageBox.h"
#include "platform/base/CString.h"
#include "platform/base/WinGeometry.h"
#include "platform/ui/CCommandLineInfo.h"
#include "platform/ui/CRecentFileList.h"

class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class QPrinter;

namespace qm {
class SingleInstance;
class TerminationSignals;
} // namespace qm

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName);
    ~CWinApp() override;

    // Start-up; FALSE ends the program at once.
    virtual BOOL InitInstance() { return TRUE; }
    // Shutdown after the event loop; answers the exit code.
    virtual int ExitInstance();
    // InitInstance, the event loop until the main window is destroyed, ExitInstance. SIGTERM,
    // SIGINT and SIGHUP end it through EndSessionUnattended, the desktop's logout through
    // OnEndSession.
    int Run();

    // Ends the program where nobody can be asked: every modified document is kept at once
    // (CDocument::KeepUnattended: its own file where it is saved without asking, else a recovery
    // copy), open dialogs are closed, and the main window closes as File Exit closes it, asking
    // nothing. A second call while it runs does nothing.
    void EndSessionUnattended();
    BOOL IsEndingUnattended() const { return m_endingUnattended; }
    // The desktop's session ends: with canAsk, the modified documents are asked about as File
    // Exit asks (FALSE when the user cancels, which cancels the logout); without, they are kept
    // as EndSessionUnattended keeps them.
    BOOL OnEndSession(BOOL canAsk);
    // The recovery copies an unattended end left: named in one question that opens them (as
    // modified documents without a file name), deletes them, or keeps them for the next start.
    void OfferRecoveryCopies();

    // The profile: SetRegistryKey puts it in QSettings under company/application name, unless a
    // test has chosen a store of its own (UseInstalledProfileStore).
    void SetRegistryKey(LPCTSTR company);
    void UseInstalledProfileStore() { m_keepProfileStore = true; }
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int def);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def = "");
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    // The recent-file list of mruCount entries and the print-preview page count.
    void LoadStdProfileSettings(UINT mruCount = 4);
    void SaveStdProfileSettings();

    // Templates and documents.
    void AddDocTemplate(CMultiDocTemplate* documentTemplate); // the application owns it
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& DocTemplates() const { return m_templates; }
    // Opens path, or activates its window when it is open already; nullptr when it fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    std::vector<CDocument*> OpenDocuments() const;
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // The framework's commands.
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnOpenRecentFile(UINT id);
    void OnFilePrintSetup();

    // The recent-file list (nullptr before LoadStdProfileSettings).
    CRecentFileList* RecentFiles() const { return m_recentFiles.get(); }
    void AddToRecentFileList(LPCTSTR path);

    // The command line (set by the program's entry, or by a test) and the folder the program
    // was started in, before any change of working folder.
    void SetCommandLine(const std::vector<CString>& args, const CString& startFolder);
    const CString& StartFolder() const { return m_startFolder; }
    void ParseCommandLine(CCommandLineInfo& info) const;
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // A second start hands its document over: the running program listens under the program's
    // name (m_strAppName) once RegisterShellOpenServer has run.
    void RegisterShellOpenServer();
    // Second starts are no longer answered (the program is ending).
    void StopShellOpenServer();
    // The socket's name; the program's name unless a test chose its own.
    CString m_strShellOpenName;
    // The desktop entry and MIME type of the template's documents; off in tests.
    void RegisterShellFileTypes(BOOL compat = FALSE);
    void EnableShellRegistration(bool on) { m_shellRegistration = on; }

    void BeginWaitCursor();
    void EndWaitCursor();

    // The printer chosen by Print Setup, for printing and print preview.
    QPrinter* Printer();

    // The main window went: the event loop ends.
    virtual void OnMainWindowDestroyed(CMDIFrameWnd* frame);

    CMDIFrameWnd* m_pMainWnd = nullptr;
    UINT m_nCmdShow = SW_SHOWNORMAL;
    CString m_strAppName;
    CString m_strRegistryKey;

protected:
    const qm::CommandTableBase* GetCommandTable() const override;

private:
    void KeepModifiedDocumentsUnattended();
    void QuietMessageBoxes(bool on);
    void FinishUnattendedExit(int attempt);

    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<qm::TerminationSignals> m_terminationSignals;
    BOOL m_endingUnattended = FALSE;
    bool m_quietBoxes = false;
    qm::MessageBoxHandler m_interactiveBoxes;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<qm::SingleInstance> m_shellOpenServer;
    std::unique_ptr<QPrinter> m_printer;
    std::vector<CString> m_args;
    CString m_startFolder;
    bool m_keepProfileStore = false;
    bool m_shellRegistration = true;
    int m_waitCursors = 0;
    int m_previewPages = 0;
};

// The one application object.
CWinApp* AfxGetApp();
