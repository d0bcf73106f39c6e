// The main window: the main tool bar and status bar with their remembered visibility, the
// auto-save timer, Compact and Restore Windows, the documents' popup menus, and the values it
// writes to the profile when it closes.
#pragma once

#include "platform/ui/CMDIFrameWnd.h"

class CChildFrame;
class CFormDlg;
class QMenu;
class QSystemTrayIcon;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    // The auto-save timer: a tick a minute, counted against the interval in minutes.
    static constexpr UINT kAutoSaveTimer = 20;
    static constexpr UINT kAutoSavePeriod = 60000;

    CMainFrame();
    ~CMainFrame() override;

    BOOL OnCreate() override;
    void OnTimer(UINT id) override;
    void OnClose() override;
    void OnDestroy() override;

    // Commands.
    void OnCompactWindows();
    void OnRestoreWindows();
    void OnCompactRestore();

    // The bars as the View menu of a document window toggles them.
    void ToggleToolBar();
    void ToggleStatusBar();
    void UpdateToolBarCheck(CCmdUI* ui);
    BOOL IsToolBarVisibleFlag() const { return m_toolBarVisible; }
    BOOL IsStatusBarVisibleFlag() const { return m_statusBarVisible; }

    // The documents' popups: each document's view owns a block of 16 command ids; the popups
    // live in a menu of the menu bar (a program cannot add to a window's title-bar menu here).
    // FALSE when every block is taken.
    BOOL AllocPopupCommandBase(UINT& base);
    // The view whose block holds the popup's commands; nullptr when none does.
    CFormDlg* FindPopupOwner(const QMenu* popup) const;
    QMenu* DocumentsMenu() const { return m_documentsMenu; }
    // The tray icon's menu; nullptr where the desktop has no tray.
    QMenu* TrayMenu() const { return m_trayMenu; }
    // Adds or removes a document's popup; the menu shows only while it has popups.
    void AddDocumentPopup(QMenu* popup);
    void RemoveDocumentPopup(QMenu* popup);
    // A command of a popup: to the view whose block holds it; an id no block holds is dropped.
    void OnSysCommand(UINT id);
    // Before a popup shows: its Pause/Resume and Edit Active Time Record items follow the timer.
    void OnInitMenuPopup(QMenu* popup);

    // The first document window of a run without a saved placement: the main window takes the
    // size that shows it whole.
    void FitAroundChild(CChildFrame* frame);
    // The size that fitting gives around a document window of size child (an empty one: the
    // size before any document window is known).
    QSize SizeAroundChild(const QSize& child) const;

    // The document windows that are time-table frames, oldest first.
    std::vector<CChildFrame*> TimeFrames() const;

    // The window's icon: the active document's timer picture, the program's own without one.
    void UpdateStateIcon();

protected:
    const qm::CommandTableBase* GetCommandTable() const override;
    // Sizing and moving the window bring its icon up to date, as the size query does on Windows.
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    int ChromeHeight() const;
    void UpdateDocumentsMenuVisibility();
    bool IsPopupBaseInUse(UINT base) const;
    void CreateTrayIcon();

    BOOL m_autoSaveGuard = FALSE;
    BOOL m_savedRectFlag = FALSE;
    RECT m_savedRect;
    BOOL m_statusBarWasVisible = FALSE;
    BOOL m_toolBarWasVisible = FALSE;
    UINT m_nextPopupBase = 16;
    BOOL m_toolBarVisible = TRUE;
    BOOL m_statusBarVisible = TRUE;
    QMenu* m_documentsMenu = nullptr;
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
