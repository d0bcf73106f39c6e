// The application: start-up and shutdown, the options it keeps for the whole run (read from the
// profile once at start-up), and the application-level commands.
#pragma once

#include <array>
#include <memory>

#include <QString>

#include "platform/base/CObArray.h"
#include "platform/base/CTime.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/LogFont.h"
#include "platform/base/WinGeometry.h"
#include "platform/ui/CWinApp.h"
#include "records/SavedRecords.h"

class CJobLists;
class CLedgerlyDoc;
class CMainFrame;
class CTimeRec;
class CMultiDocTemplate;

class CQuillmarkApp : public CWinApp {
public:
    CQuillmarkApp();
    ~CQuillmarkApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The profile section of the program's own values.
    static constexpr const char* kSection = "Quillmark";

    // Auto-save timing.
    void ResetAutoSaveTime();
    BOOL IsAutoSaveDue() const;
    // Edit Time's own choices; written when they change.
    void SetGeneralAdjust(int value);
    void SetAutoAdjust(BOOL on);

    CMainFrame* MainFrame() const;

    // The locale formats read at start-up (qm::LoadLocaleFormats), for the whole run.
    CString GetShortDatePattern() const { return qm::LocaleFormats().GetShortDatePattern(); }
    CString GetTimePattern() const { return qm::LocaleFormats().GetTimePattern(); }
    CString GetClockSeparator() const { return qm::LocaleFormats().GetClockSeparator(); }
    CString GetDecimalSeparator() const { return qm::LocaleFormats().GetDecimalSeparator(); }
    CString GetAMDesignator() const { return qm::LocaleFormats().GetAMDesignator(); }
    CString GetPMDesignator() const { return qm::LocaleFormats().GetPMDesignator(); }
    CString GetStrftimeDateFormat() const { return qm::LocaleFormats().GetStrftimeDateFormat(); }

    // Commands.
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnHelpContents();
    void OnProductPage();
    void OnSupportPage();
    void OnAppAbout();
    void OnGeneralPreferences();
    // Where the help file is: beside the program, with the program's base name and ".html".
    static QString HelpFilePath();

    // Start-up steps that tests also run alone.
    void LoadProfileOptions();
    WINDOWPLACEMENT ReadSavedPlacement(bool& saved) const;
    void OpenStartupDocuments();
    // The main window at its saved placement, or at the corner as the start shows it.
    void PlaceMainFrame(CMainFrame& frame) const;

    // Members other parts read and write (names as the profile values they hold).
    BOOL m_deleteConfirm = FALSE;    // "DisplayDeleteTimeRecConfirmDlg"
    BOOL m_placementApplied = FALSE; // the main window already has its size
    BOOL m_autoSave = FALSE;         // "AutoSave"
    BOOL m_hideToolbar = FALSE;      // "hideToolbar"
    BOOL m_hideStatusBar = FALSE;    // "hideStatusBar"
    int m_autoSaveMinutes = 0;       // "AutoSaveMinutes"
    CTime m_lastAutoSave;
    BOOL m_closing = FALSE;        // the main window is closing
    int m_pathCounter = 0;         // document paths written during that close
    int m_fileOpenOption = 0;      // "FileOpenOption": 0 nothing, 1 new, 2 last documents
    int m_elapsedAdjust = 1;       // "ElapsedAdjust"
    int m_pausedAdjust = 2;        // "PausedAdjust"
    int m_startAdjust = 2;         // "StartAdjust"
    int m_stopAdjust = 2;          // "StopAdjust"
    int m_generalAdjust = 2;       // "GeneralAdjust"
    BOOL m_autoAdjust = FALSE;     // "AutoAdjust"
    int m_timerInteractOption = 0; // "TimerInteractOption"
    CString m_productPageUrl;      // "ProductWebPage"
    CString m_supportPageUrl;      // "SupportWebPage"
    CString m_companyPageUrl;      // "CompanyWebPage"
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    int m_mruCount = 4;       // "NumMRUFileList"
    BOOL m_compacted = FALSE; // the main window is compacted
    LOGFONT m_rowFont;        // the active record's row: 8-point bold

    // The record clipboard: copies of records and of the ten job lists of the document they
    // came from (so that a pasted record's job values can be found by name in another document).
    // Copy and Cut fill it, Paste reads it; it outlives the source document.
    BOOL AllocClipboard(UINT count);
    BOOL SetClipboardRecord(UINT index, const CTimeRec& record);
    UINT GetClipboardCount() const { return m_recordClipboard.GetCount(); }
    // A copy of slot index; throws the text "invalid index in clipboard" for a slot it lacks.
    std::unique_ptr<CTimeRec> GetClipboardRecord(UINT index) const;
    BOOL SetClipboardLists(const CJobLists& source);
    CObArray& GetClipboardList(int list) { return m_recordClipboard.List(list); }
    const SavedRecords::JobListCopies& GetClipboardLists() const { return m_recordClipboard.Lists(); }
    void ClearRecordClipboard();

    // A document's timer just started, restarted or resumed: the other documents' running timers
    // are paused (option 1) or stopped (option 2), as "TimerInteractOption" says.
    void ApplyTimerInteraction(CLedgerlyDoc* document);

    // Tells the documents what their close depends on (auto-save, and the main window's close
    // with its path counter) and the adjust options of their in-cell time edits.
    void PublishDocumentState();

    // Start-up steps that tests leave out: the process's TZ stays, the locale formats stay as
    // the test set them.
    bool m_clearTimeZone = true;
    bool m_loadLocaleFormats = true;

protected:
    const qm::CommandTableBase* GetCommandTable() const override;

private:
    SavedRecords m_recordClipboard;

    // Where the start-up options' window placement went (applied last).
    WINDOWPLACEMENT m_savedPlacement;
    bool m_hasSavedPlacement = false;
};

CQuillmarkApp* QuillmarkApp();
