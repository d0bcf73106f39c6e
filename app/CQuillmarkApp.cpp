/*
 * Starts and ends the program, keeps its options and answers the application's commands.
 * InitInstance reads the profile, creates the document template and the main window, opens the
 * start-up documents and only then places and shows the window, unless a slow opening asks for it
 * earlier. Documents do not read the options here: PublishDocumentState copies what they need into
 * a state they share, along with a callback that brings their Edit Time choices back. The
 * auto-save setting and the time of the last save are held here, while the main window's timer
 * asks whether a save is due.
 */
#include "app/CQuillmarkApp.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QStatusBar>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QUrl>

#include "app/AppProfile.h"
#include "app/CAboutDlg.h"
#include "app/CLinkLabel.h"
#include "app/CChildFrame.h"
#include "app/CFormDlg.h"
#include "app/CMainFrame.h"
#include "app/LocaleFormats.h"
#include "platform/base/Clock.h"
#include "platform/base/Profile.h"
#include "platform/base/StringResource.h"
#include "platform/base/FilePrompt.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/SystemMetrics.h"
#include "records/CLedgerlyDoc.h"
#include "resources/ids/commands.h"
#include "resources/ids/app.h"

namespace {

// A web page address of the profile; the program's own address when the value is not one.
CString WebPageSetting(const char* entry, UINT defaultId)
{
    // The resource address serves twice: as the default for a missing entry and as the replacement
    // for a stored value that is not a web address.
    const CString fallback = qm::LoadStringResource(defaultId);
    const CString value = qm::GetProfileString(CQuillmarkApp::kSection, entry, fallback.GetString());
    return qm::app::IsWebAddress(value.GetString()) ? value : fallback;
}

// Opens a web page; a failure gets the same box as a link's.
void OpenWebPage(const CString& address)
{
    const int result = qm::ShellOpenUrl(address, SW_SHOWNORMAL);
    // Results above 32 mean success, the convention of ShellExecute; lower ones are error codes
    // that the text is chosen by.
    if (result <= 32)
        AfxMessageBox(CLinkLabel::OpenErrorText(result).GetString(), MB_ICONEXCLAMATION | MB_OK);
}

const char* S() { return CQuillmarkApp::kSection; }

} // namespace

// The cast is unchecked, so the running application has to be a CQuillmarkApp, in tests too.
CQuillmarkApp* QuillmarkApp() { return static_cast<CQuillmarkApp*>(AfxGetApp()); }

CQuillmarkApp::CQuillmarkApp() : CWinApp("Quillmark") {}

CQuillmarkApp::~CQuillmarkApp()
{
    // The documents' way to the profile goes with the application.
    CLedgerlyDoc::Application().storeEditTimeOptions = nullptr;
    ClearRecordClipboard();
}

// Null until InitInstance has loaded the frame and set m_pMainWnd.
CMainFrame* CQuillmarkApp::MainFrame() const { return static_cast<CMainFrame*>(m_pMainWnd); }

// The values are copied, so a later change to a member reaches the documents only with the next
// call. The main window therefore calls this on both sides of its close.
void CQuillmarkApp::PublishDocumentState()
{
    CLedgerlyDoc::AppState& state = CLedgerlyDoc::Application();
    state.autoSaveOn = m_autoSave;
    state.closing = m_closing;
    state.counter = m_pathCounter;
    state.startAdjust = CTimeRec::AdjustOption(m_startAdjust);
    state.stopAdjust = CTimeRec::AdjustOption(m_stopAdjust);
    state.elapsedAdjust = CTimeRec::AdjustOption(m_elapsedAdjust);
    state.pausedAdjust = CTimeRec::AdjustOption(m_pausedAdjust);
    state.generalAdjust = CTimeRec::AdjustOption(m_generalAdjust);
    state.autoAdjust = m_autoAdjust;
    // The callback holds a plain pointer to the application, which is why the destructor clears
    // it: a document that outlived the application would call into a dead object.
    state.storeEditTimeOptions = [this](int generalAdjust, BOOL autoAdjust) {
        SetGeneralAdjust(generalAdjust);
        SetAutoAdjust(autoAdjust);
    };
}

// For the numbers, the braces list the values accepted besides the default. A stored ElapsedAdjust
// of 3 stays, while 2 is neither 0 nor 3 and becomes 1, so later code meets only known options.
void CQuillmarkApp::LoadProfileOptions()
{
    using qm::app::KeepOrDefault;
    m_fileOpenOption = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "FileOpenOption", 0)), {1, 2}, 0);
    m_elapsedAdjust = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "ElapsedAdjust", 1)), {0, 3}, 1);
    m_pausedAdjust = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "PausedAdjust", 2)), {0, 1}, 2);
    m_startAdjust = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "StartAdjust", 2)), {1, 3}, 2);
    m_stopAdjust = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "StopAdjust", 2)), {0, 3}, 2);
    m_generalAdjust = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "GeneralAdjust", 2)), {0, 1, 3}, 2);
    m_autoAdjust = qm::GetProfileFlagOnIfTrue(S(), "AutoAdjust", "FALSE");
    m_deleteConfirm = qm::GetProfileFlagOnIfTrue(S(), "DisplayDeleteTimeRecConfirmDlg", "TRUE");
    m_timerInteractOption = KeepOrDefault(static_cast<int>(GetProfileInt(S(), "TimerInteractOption", 0)), {1, 2}, 0);
    m_productPageUrl = WebPageSetting("ProductWebPage", qm::ids::kProductPageUrl);
    m_supportPageUrl = WebPageSetting("SupportWebPage", qm::ids::kSupportPageUrl);
    m_companyPageUrl = WebPageSetting("CompanyWebPage", qm::ids::kCompanyPageUrl);
}

WINDOWPLACEMENT CQuillmarkApp::ReadSavedPlacement(bool& saved) const
{
    auto read = [](const char* entry, int def) { return qm::GetProfileInt(S(), entry, def); };
    WINDOWPLACEMENT placement;
    placement.flags = 0;
    placement.showCmd = static_cast<UINT>(read("showCmd", 1));
    placement.ptMinPosition = POINT{read("ptMinPositionX", -1), read("ptMinPositionY", -1)};
    placement.ptMaxPosition = POINT{-1, -1}; // the stored maximised position is not used
    placement.rcNormalPosition = RECT{read("rcNormalPositionLeft", 0), read("rcNormalPositionTop", 0),
                                      read("rcNormalPositionRight", 0), read("rcNormalPositionBottom", 0)};
    const RECT& r = placement.rcNormalPosition;
    // Missing entries read as 0, so a rectangle of four zeros means nothing was saved. One at 0, 0
    // with a right edge of 800 still counts as saved.
    saved = r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0;
    return placement;
}

// Called for an early show and again at the end of start-up; both calls take the same branch, as
// the saved placement does not change between them.
void CQuillmarkApp::PlaceMainFrame(CMainFrame& frame) const
{
    if (m_hasSavedPlacement) {
        frame.SetWindowPlacement(m_savedPlacement);
    } else {
        // The window moves one menu height in from the corner. The placement that follows has an
        // empty rectangle, since there is no stored one, and brings the show command the program
        // was started with.
        const int menu = qm::GetSystemMetrics(qm::SM_CYMENU);
        frame.move(menu, menu);
        frame.SetWindowPlacement(WINDOWPLACEMENT{sizeof(WINDOWPLACEMENT), 0, m_nCmdShow, {-1, -1}, {-1, -1}, {}});
    }
}

void CQuillmarkApp::OpenStartupDocuments()
{
    CCommandLineInfo info;
    ParseCommandLine(info);
    // FileNew is what the command line gives when it names nothing to do. Any other request, such
    // as a file to open, replaces the start-up option.
    if (info.m_nShellCommand != CCommandLineInfo::FileNew) {
        ProcessShellCommand(info);
        return;
    }
    if (m_fileOpenOption == 1) {
        OnFileNew();
    } else if (m_fileOpenOption == 2) {
        const int count = qm::GetProfileInt(S(), "numDocPaths", 0);
        // The entries count from 1: a numDocPaths of 3 reads DocFileName1 to DocFileName3. An
        // empty entry is skipped and the rest still open. Option 0 opens nothing.
        for (int n = 1; n <= count; ++n) {
            const std::string entry = "DocFileName" + std::to_string(n);
            const CString path = qm::GetProfileString(S(), entry.c_str(), "");
            if (!path.IsEmpty())
                OpenDocumentFile(path.GetString());
        }
    }
}

BOOL CQuillmarkApp::InitInstance()
{
    // The documents' time zone is the system's.
    if (m_clearTimeZone) {
        // The C library keeps the zone it has read, so tzset has to follow for the removal to take
        // effect.
        unsetenv("TZ");
        tzset();
    }
    // Comes before the profile reads below, because it settles where the profile is kept.
    SetRegistryKey("Kelworth Software");

    m_mruCount = qm::app::ClampRecentFileCount(static_cast<int>(GetProfileInt(S(), "NumMRUFileList", 4)));
    LoadStdProfileSettings(static_cast<UINT>(m_mruCount));
    if (m_loadLocaleFormats)
        qm::LoadLocaleFormats();
    m_hideToolbar = qm::GetProfileFlagOnIfTrue(S(), "hideToolbar", "FALSE");
    m_hideStatusBar = qm::GetProfileFlagOnIfTrue(S(), "hideStatusBar", "FALSE");

    // The template carries the factories for document, frame and view. It is made before the main
    // window, which takes its document menu from it.
    m_pDocTemplate = new CMultiDocTemplate(
        qm::res::kDocument, &qm::res::DocumentMenu(), [] { return new CLedgerlyDoc; }, [] { return new CChildFrame; },
        [] { return new CFormDlg; });
    AddDocTemplate(m_pDocTemplate);

    auto* frame = new CMainFrame;
    frame->SetDocumentMenu(m_pDocTemplate->GetMenu());
    if (!frame->LoadFrame(qm::res::kMainFrame)) {
        // Nobody else holds the frame yet, as m_pMainWnd is set further down, so it is deleted
        // here. The wait cursor has not begun either and needs no ending.
        delete frame;
        return FALSE;
    }
    m_pDocTemplate->SetMainFrame(frame);
    BeginWaitCursor();

    // The active record's row font: 8 points, bold, as a character height at the screen's
    // resolution.
    const int dpi = frame->logicalDpiY() > 0 ? frame->logicalDpiY() : 96;
    m_rowFont = LOGFONT{};
    // The 36 is half of 72 and rounds to the nearest pixel: at 96 dpi (768 + 36) / 72 gives 11, at
    // 120 dpi 13. The minus sign asks for character height and not cell height.
    m_rowFont.lfHeight = -((8 * dpi + 36) / 72);
    m_rowFont.lfWeight = FW_BOLD;
    m_rowFont.lfCharSet = 1;       // DEFAULT_CHARSET
    m_rowFont.lfOutPrecision = 7;  // OUT_TT_PRECIS
    m_rowFont.lfClipPrecision = 4; // CLIP_TT_ALWAYS
    m_rowFont.lfPitchAndFamily = 0x26;
    std::snprintf(m_rowFont.lfFaceName, sizeof m_rowFont.lfFaceName, "%s", "MS Sans Serif");

    m_savedPlacement = ReadSavedPlacement(m_hasSavedPlacement);
    if (m_hasSavedPlacement)
        m_placementApplied = TRUE;
    // From here on MainFrame() gives the window, which has to be so before documents open.
    m_pMainWnd = frame;

    m_autoSave = qm::GetProfileFlagOnIfTrue(S(), "AutoSave", "FALSE");
    m_autoSaveMinutes = qm::app::ParseDecimalText(qm::GetProfileString(S(), "AutoSaveMinutes", "0").GetString());
    if (m_autoSaveMinutes != 0 && m_autoSave) {
        // The interval is counted from the start; without this the first tick would compare with a
        // time that was never set.
        ResetAutoSaveTime();
        frame->SetTimer(CMainFrame::kAutoSaveTimer, CMainFrame::kAutoSavePeriod);
    }
    PublishDocumentState();

    frame->DragAcceptFiles(TRUE);
    RegisterShellOpenServer();
    RegisterShellFileTypes(FALSE);

    LoadProfileOptions();

    const CString workingDir = qm::GetProfileString(S(), "CurrentWorkingDir", "");
    if (!workingDir.IsEmpty() && ::chdir(workingDir.GetString()) != 0) {
        // A folder that is gone leaves the current one.
    }

    // The main window shows once its documents are open, at the size the first one gives it;
    // one that takes long to open shows it before, where it will be, with the opening's progress.
    frame->SetEarlyShow([this, frame] {
        const UINT show = m_hasSavedPlacement ? m_savedPlacement.showCmd : m_nCmdShow;
        // No early show with the status bar hidden, or when the window is to start minimised or
        // hidden. The false return tells the caller that nothing was shown.
        if (frame->statusBar()->isHidden() || show == SW_SHOWMINIMIZED || show == SW_HIDE)
            return false;
        // An empty child size makes SizeAroundChild fall back on three quarters of the screen.
        // Once a placement is applied the window has its size, and this must not overwrite it.
        if (!m_placementApplied) // no saved placement, no document window fitted yet
            frame->resize(frame->SizeAroundChild(QSize()));
        PlaceMainFrame(*frame);
        return true;
    });
    OpenStartupDocuments();
    // The early show belongs to start-up alone; documents opened later find the window already
    // placed.
    frame->SetEarlyShow({});

    PlaceMainFrame(*frame);
    if (m_hasSavedPlacement)
        m_placementApplied = TRUE;
    frame->UpdateCommandStates();
    // The wait cursor ends before recovery copies are offered, as that step may wait for the user.
    EndWaitCursor();
    // What an unattended end kept is offered once the main window shows with its documents.
    OfferRecoveryCopies();
    return TRUE;
}

int CQuillmarkApp::ExitInstance()
{
    ClearRecordClipboard();
    char folder[1024];
    // A path that does not fit the buffer makes getcwd fail, and the folder stored before is then
    // kept. InitInstance goes back to the stored folder at the next start.
    if (::getcwd(folder, sizeof folder) && folder[0])
        qm::WriteProfileString(S(), "CurrentWorkingDir", folder);
    return CWinApp::ExitInstance();
}

void CQuillmarkApp::ResetAutoSaveTime() { m_lastAutoSave = CTime::GetCurrentTime(); }

// With 5 minutes set, 299 seconds are not due and 300 are. If the clock was set back, the
// difference is negative and the save waits until the clock has caught up.
BOOL CQuillmarkApp::IsAutoSaveDue() const
{
    const long long elapsed = static_cast<long long>(CTime::GetCurrentTime().GetTime()) - m_lastAutoSave.GetTime();
    return elapsed >= static_cast<long long>(m_autoSaveMinutes) * 60 ? TRUE : FALSE;
}

// An unchanged value is not written, so the profile is touched only by a real change.
void CQuillmarkApp::SetGeneralAdjust(int value)
{
    if (value == m_generalAdjust)
        return;
    m_generalAdjust = value;
    qm::WriteProfileInt(S(), "GeneralAdjust", value);
}

void CQuillmarkApp::SetAutoAdjust(BOOL on)
{
    // BOOL is an int, so both sides are first reduced to on or off: 1 and 2 are the same setting
    // and cause no write.
    if ((on != FALSE) == (m_autoAdjust != FALSE))
        return;
    m_autoAdjust = on;
    qm::WriteProfileFlag(S(), "AutoAdjust", on);
}

void CQuillmarkApp::OnFileOpen()
{
    qm::OpenFileRequest request;
    request.filter = qm::LoadStringResource(qm::ids::kOpenFilter);
    request.defaultExtension = "qk";
    CString path;
    // A cancelled prompt or an empty path opens nothing and shows no message.
    if (qm::PromptForOpenFile(request, path) && !path.IsEmpty())
        OpenDocumentFile(path.GetString());
}

void CQuillmarkApp::OnFilePrintSetup() { CWinApp::OnFilePrintSetup(); }

QString CQuillmarkApp::HelpFilePath()
{
    // An HTML file beside the program, with its base name.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: a program named "a.b.bin" looks for "a.b.html".
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".html");
}

void CQuillmarkApp::OnHelpContents()
{
    const QString help = HelpFilePath();
    // fromLocalFile turns the path into a proper file URL, spaces included. On failure the message
    // names the full path, so the user can see where the file was looked for.
    if (qm::ShellOpenUrl(QUrl::fromLocalFile(help)) <= 32) {
        const QString text = QString::fromUtf8(qm::LoadStringResource(qm::ids::kHelpNotOpened).GetString())
                                 .replace(QStringLiteral("%1"), help);
        AfxMessageBox(text.toUtf8().constData(), MB_ICONEXCLAMATION | MB_OK);
    }
}

void CQuillmarkApp::OnProductPage() { OpenWebPage(m_productPageUrl); }

void CQuillmarkApp::OnSupportPage() { OpenWebPage(m_supportPageUrl); }

void CQuillmarkApp::OnAppAbout()
{
    CAboutDlg about(m_productPageUrl, m_supportPageUrl, m_companyPageUrl, m_pMainWnd);
    about.DoModal();
}

const qm::CommandTableBase* CQuillmarkApp::GetCommandTable() const
{
    using namespace qm::cmd;
    // Help has two command ids, one for when no document is open, and both go to the same method.
    // The base class's table is passed in for the commands not listed here.
    static const auto table = qm::CommandTable<CQuillmarkApp>(CWinApp::GetCommandTable())
                                  .On(kFileNew, &CQuillmarkApp::OnFileNew)
                                  .On(kFileOpen, &CQuillmarkApp::OnFileOpen)
                                  .On(kFilePrintSetup, &CQuillmarkApp::OnFilePrintSetup)
                                  .On(kHelpContents, &CQuillmarkApp::OnHelpContents)
                                  .On(kHelpContentsNoDocument, &CQuillmarkApp::OnHelpContents)
                                  .On(kProductPage, &CQuillmarkApp::OnProductPage)
                                  .On(kSupportPage, &CQuillmarkApp::OnSupportPage)
                                  .On(kAppAbout, &CQuillmarkApp::OnAppAbout)
                                  .On(kGeneralPreferences, &CQuillmarkApp::OnGeneralPreferences);
    return &table;
}
