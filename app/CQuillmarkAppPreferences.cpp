// General Preferences (F8): the five pages run on copies of the application's options; OK stores
// them, writes them to the profile and starts, restarts or stops the auto-save timer.
#include <string>

#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "dialogs/CPrefAdjust.h"
#include "dialogs/CPrefAutoSave.h"
#include "dialogs/CPrefCompact.h"
#include "dialogs/CPrefStartup.h"
#include "dialogs/CPrefTimer.h"
#include "platform/base/Profile.h"
#include "platform/ui/CPropertySheet.h"
#include "resources/ids/app.h"

namespace {

void WriteAutoSaveMinutes(int minutes)
{
    qm::WriteProfileString(CQuillmarkApp::kSection, "AutoSaveMinutes", std::to_string(minutes).c_str());
}

} // namespace

void CQuillmarkApp::OnGeneralPreferences()
{
    const char* section = kSection;
    CPropertySheet sheet(qm::ids::kPreferencesCaption, nullptr, 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;

    CPrefAutoSave autoSavePage;
    autoSavePage.m_autoSave = m_autoSave;
    autoSavePage.m_autoSaveMinutes = static_cast<UINT>(m_autoSaveMinutes);
    autoSavePage.m_deleteConfirm = m_deleteConfirm;
    autoSavePage.m_mruCount = m_mruCount;
    CPrefCompact compactPage;
    compactPage.m_hideToolbar = m_hideToolbar;
    compactPage.m_hideStatusBar = m_hideStatusBar;
    CPrefStartup startupPage;
    startupPage.m_fileOpenOption = m_fileOpenOption;
    CPrefAdjust adjustPage;
    adjustPage.m_elapsedAdjust = m_elapsedAdjust;
    adjustPage.m_pausedAdjust = m_pausedAdjust;
    adjustPage.m_startAdjust = m_startAdjust;
    adjustPage.m_stopAdjust = m_stopAdjust;
    CPrefTimer timerPage;
    timerPage.m_timerInteractOption = m_timerInteractOption;

    sheet.AddPage(&autoSavePage);
    sheet.AddPage(&compactPage);
    sheet.AddPage(&startupPage);
    sheet.AddPage(&adjustPage);
    sheet.AddPage(&timerPage);
    if (sheet.DoModal() != IDOK)
        return;

    m_fileOpenOption = startupPage.m_fileOpenOption;
    m_hideToolbar = compactPage.m_hideToolbar;
    m_hideStatusBar = compactPage.m_hideStatusBar;
    m_deleteConfirm = autoSavePage.m_deleteConfirm;
    m_mruCount = autoSavePage.m_mruCount;
    m_elapsedAdjust = adjustPage.m_elapsedAdjust;
    m_pausedAdjust = adjustPage.m_pausedAdjust;
    m_startAdjust = adjustPage.m_startAdjust;
    m_stopAdjust = adjustPage.m_stopAdjust;
    m_timerInteractOption = timerPage.m_timerInteractOption;

    qm::WriteProfileInt(section, "ElapsedAdjust", m_elapsedAdjust);
    qm::WriteProfileInt(section, "PausedAdjust", m_pausedAdjust);
    qm::WriteProfileInt(section, "StartAdjust", m_startAdjust);
    qm::WriteProfileInt(section, "StopAdjust", m_stopAdjust);
    qm::WriteProfileInt(section, "FileOpenOption", m_fileOpenOption);
    qm::WriteProfileFlag(section, "hideToolbar", m_hideToolbar);
    qm::WriteProfileFlag(section, "hideStatusBar", m_hideStatusBar);
    qm::WriteProfileFlag(section, "DisplayDeleteTimeRecConfirmDlg", m_deleteConfirm);

    const BOOL autoSave = autoSavePage.m_autoSave ? TRUE : FALSE;
    const int minutes = static_cast<int>(autoSavePage.m_autoSaveMinutes);
    CMainFrame* frame = MainFrame();
    if (m_autoSave && !autoSave) {
        if (frame)
            frame->KillTimer(CMainFrame::kAutoSaveTimer);
        qm::WriteProfileFlag(section, "AutoSave", FALSE);
        m_autoSaveMinutes = minutes;
        m_autoSave = FALSE;
        WriteAutoSaveMinutes(m_autoSaveMinutes);
    } else if (!m_autoSave && autoSave) {
        ResetAutoSaveTime();
        // Even with an interval of 0: one save at the first tick.
        if (frame)
            frame->SetTimer(CMainFrame::kAutoSaveTimer, CMainFrame::kAutoSavePeriod);
        qm::WriteProfileFlag(section, "AutoSave", TRUE);
        m_autoSaveMinutes = minutes;
        m_autoSave = TRUE;
        WriteAutoSaveMinutes(m_autoSaveMinutes);
    } else if (m_autoSave && minutes != m_autoSaveMinutes) {
        // The last auto-save time stays: the next save comes once the new interval has passed.
        if (frame) {
            frame->KillTimer(CMainFrame::kAutoSaveTimer);
            frame->SetTimer(CMainFrame::kAutoSaveTimer, CMainFrame::kAutoSavePeriod);
        }
        m_autoSaveMinutes = minutes;
        WriteAutoSaveMinutes(m_autoSaveMinutes);
    }

    qm::WriteProfileInt(section, "TimerInteractOption", m_timerInteractOption);
    qm::WriteProfileInt(section, "NumMRUFileList", m_mruCount);
    // The documents' close and their in-cell time edits read these.
    PublishDocumentState();
}
