// Edit Time (dialog 106): one time record's start and stop, elapsed and paused time, its ten
// job-list entries, rate, expense, mark and notes, with its ID shown. The document's Edit Time
// command fills the members from a record, runs the dialog and applies them after OK. While it is
// open the dialog recalculates the dependent times with the record's adjust rules: on
// "Recalculate", or with "Auto Adjust" whenever a time field is left.
#pragma once

#include "platform/ui/CDialog.h"
#include "records/CJobLists.h"
#include "records/CTimeRec.h"
#include "records/JobListNumbers.h"

class CLedgerlyDoc;

class CEditTimeDlg : public CDialog {
    Q_OBJECT
public:
    explicit CEditTimeDlg(CLedgerlyDoc* doc, QWidget* parent = nullptr);
    ~CEditTimeDlg() override;

    // Filled by the caller before the dialog runs, read back after OK.
    int m_focusColumn; // document column 0..21 the user came from: whose field gets the focus
    CString m_notes;
    UINT m_notesLength;
    CString m_elapsedText;
    CString m_pausedText;
    CString m_rateText;
    BOOL m_useOwnRate;
    BOOL m_autoAdjust;
    BOOL m_markCheck;
    CString m_expenseText;
    CTime m_startDate;
    CTime m_startTime;
    CTime m_stopDate;
    CTime m_stopTime;
    CString m_id;
    CTime m_start;
    CTime m_stop;
    CTimeSpan m_paused;
    CTimeSpan m_elapsed;
    JobIndexes m_jobIndex;
    float m_hourlyRate; // -1: the list rate applies
    float m_expense;
    BOOL m_active;
    BOOL m_pausedFlag;
    CTime m_pauseStart;
    CTimeSpan m_pausedBefore;
    int m_adjustOption; // CTimeRec::AdjustOption
    // Copies of the document's lists, owned by the dialog.
    CJobLists m_jobLists;
    CLedgerlyDoc* m_pDoc;
    // The shown drop-down of each job list, in list order; bound by OnInitDialog.
    CComboBox m_listBox[JOB_LIST_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL FillListBoxes();
    void SetInitialFocus();
    void ShowExportedState();
    // Takes and checks every value; on failure shows why, and answers FALSE.
    BOOL ValidateValues();
    // A start or stop outside the date limits takes the nearer limit's year; TRUE when it did.
    static BOOL MoveIntoYearLimits(CTime& time);
    // Whether the focus is leaving for Cancel or Cancel Remaining, when no check may run.
    bool IsLeavingForCancel() const;
    BOOL Truncate() const;
    void RunRecalcTimes();
    // After a time field lost the focus: whether its value is good and Auto Adjust is on (a bad
    // value has been reported); then the adjust routine of that field with the option it takes.
    using AdjustRoutine = void (*)(bool, CTime&, CTime&, CTimeSpan&, CTimeSpan&, bool, CTime&, CTimeSpan&,
                                   CTimeRec::AdjustOption, BOOL);
    bool AdjustsAfterEdit();
    void AdjustAfterEdit(AdjustRoutine routine, CTimeRec::AdjustOption option);
    void OnRecalculate();
    void OnAutoAdjustClicked();
    void OnElapsedKillFocus();
    void OnPausedKillFocus();
    void OnStartKillFocus();
    void OnStopKillFocus();
    void OnMoneyKillFocus();
    void OnUseOwnRate();
    void OnNotesChange();
    void OnNotesLengthFocus();
    void OnCancelRemaining();
    void TakeListChoices();
    void OnJobListButton(int list);
    void FocusCheckFailed();

    // The texts as last shown: a text the user has not changed is not read again, so a rounded
    // display never replaces the value behind it.
    CString m_shownElapsedText;
    CString m_shownPausedText;
    CString m_shownRateText;
    CString m_shownExpenseText;
    // A check that failed as a field was left ends the click that left it.
    bool m_focusCheckFailed = false;
};
