// A time document's window: its tool bar with the timer buttons, Start and Pause in its window
// menu, the timer commands' states, the Edit commands' route (in-place editor or row commands),
// compact mode, and the save on close while auto-save is on.
#pragma once

#include "platform/ui/CMDIChildWnd.h"

class CFormDlg;
class CLedgerlyDoc;
class CMainFrame;

class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL OnCreate() override;
    void OnClose() override;
    void OnMove() override;
    void OnSize(UINT type, int cx, int cy) override;

    CFormDlg* GetFormView() const;
    CLedgerlyDoc* GetTimeDocument() const;
    CMainFrame* GetMainFrame() const;

    // Called by the view when it is first set up.
    BOOL EnsureSavedRect();
    // The size of the area below the frame's title bar (tool bar and view).
    QSize ClientSize() const;
    // The timer buttons' pictures: 0 Start, 4 Stop, 5 Resume, 6 Pause.
    void SetTimerButtonImage(int code);
    // Enters compact mode around the given rectangle of the view, or leaves it.
    void ToggleCompact(int left, int top, int right, int bottom);
    BOOL IsCompacted() const { return m_compacted; }
    const RECT& RestoreRect() const { return m_restoreRect; }

    // The window menu's commands (Start and Pause).
    void OnSysCommand(UINT id);

    // Commands and their states.
    void OnTimeStartStop();
    void OnTimePauseResume();
    void OnViewToolbar();
    void OnViewStatusBar();
    void RouteEditCommand(int which);
    void OnEditCommand(UINT id);
    void OnUpdateStart(CCmdUI* ui);
    void OnUpdateRestart(CCmdUI* ui);
    void OnUpdateStop(CCmdUI* ui);
    void OnUpdatePause(CCmdUI* ui);
    void OnUpdateResume(CCmdUI* ui);
    void OnUpdatePauseResumeButton(CCmdUI* ui);
    void OnUpdateStartStopButton(CCmdUI* ui);
    void OnUpdateCompactButton(CCmdUI* ui);
    void OnUpdateIntegrationCommand(CCmdUI* ui);
    void OnUpdateToolbar(CCmdUI* ui);
    void OnUpdateEditCommand(CCmdUI* ui);

protected:
    const qm::CommandTableBase* GetCommandTable() const override;
    void showEvent(QShowEvent* event) override;

private:
    void OnSystemMenuAboutToShow();
    QSize Chrome() const;

    BOOL m_compacted = FALSE;
    RECT m_restoreRect;
    int m_compactWidth = 0;
    int m_compactHeight = 0;
    RECT m_initialClientRect;
    QSize m_chrome; // title bar and borders, measured once the frame is laid out
    bool m_trackGeometry = false;
};
