// The main window: menu bar, tool bar and status bar around a document area (QMdiArea) that holds
// the document windows. It routes every command: the active view, its document, the child frame,
// this frame, the application.
#pragma once

#include <functional>

#include <vector>

#include <QMainWindow>

#include "platform/base/CCmdTarget.h"
#include "platform/base/CommandRoute.h"
#include "platform/base/WinGeometry.h"
#include "platform/ui/Timers.h"
#include "resources/Menus.h"

class CMDIChildWnd;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget, public qm::TimerOwner {
    Q_OBJECT
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Creates the window from resource id: caption, menu bar and accelerators, then OnCreate.
    // FALSE when OnCreate fails.
    BOOL LoadFrame(UINT resourceId);
    // The frame's own parts (bars); FALSE fails LoadFrame.
    virtual BOOL OnCreate() { return TRUE; }

    QMdiArea* MdiClient() const { return m_mdiArea; }
    // The active document window (the MDI area's current one, which stays while a modal dialog
    // is up); nullptr when none.
    CMDIChildWnd* MDIGetActive() const;
    // Every document window, oldest first.
    std::vector<CMDIChildWnd*> ChildFrames() const;
    // Adds a new document window to the document area.
    void AddChildFrame(CMDIChildWnd* frame);

    // Commands: runs id on the route of frame (the active one when null). A command nobody maps,
    // or whose update handler disables it, is not run; answers whether it ran.
    BOOL RouteCommand(UINT id, CMDIChildWnd* frame = nullptr);
    BOOL OnCommand(UINT id) { return RouteCommand(id, nullptr); }
    qm::CommandRoute BuildRoute(CMDIChildWnd* frame) const;
    // Brings menus' and tool bars' states up to date (also done while idle).
    void UpdateCommandStates();
    // The state of id on the active route, as its menu item would show it.
    CCmdUI QueryCommandState(UINT id) const;

    // Bars.
    QToolBar* CreateToolBar(const std::vector<unsigned>& ids);
    QToolBar* ToolBar() const { return m_toolBar; }
    void CreateStatusBar(const std::vector<unsigned>& indicators);
    void SetMessageText(const QString& text);
    // The CAP, NUM and SCRL panes follow the keyboard (also done while idle).
    void UpdateKeyIndicators();
    void ShowControlBar(QWidget* bar, BOOL show);
    void RecalcLayout();

    // The menu bar resource shown: menu bar 2 while no document window is active, the document
    // template's menu while one is.
    void SetDocumentMenu(const qm::res::MenuBar* documentMenu) { m_documentMenuResource = documentMenu; }
    // The popup of the menu bar shown now that holds command id; nullptr when none does. Popups
    // are found by what they hold, never by their captions.
    QMenu* FindMenuWithCommand(UINT id) const;

    // Placement of the main window on the screen.
    BOOL GetWindowPlacement(WINDOWPLACEMENT& placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT& placement);
    RECT GetWindowRect() const;
    void MoveWindow(const RECT& rect);

    // At start-up the window shows once its documents are open, at the size the first one gives
    // it. While an opening there takes long, show shows it before (so the opening's progress can
    // show), answering whether it did; empty when nothing waits to show the window. Emptied once
    // the documents are open, the windows placed meanwhile are brought inside the document area.
    void SetEarlyShow(std::function<bool()> show);
    // Shows the window that way and waits until it can be painted; FALSE when it stays hidden.
    // The window of the document being opened stays hidden until it is set up.
    BOOL ShowEarly(CMDIChildWnd* opening);

    // Files dropped on the window open as File Open does.
    void DragAcceptFiles(BOOL accept = TRUE);

    // The caption: the active document's title, then the program's name.
    virtual void OnUpdateFrameTitle();
    // Every writer of the caption goes through here, so it reads the same on every path:
    // "name - program", or the program's name alone when name is empty.
    void UpdateFrameTitleForDocument(const QString& name);

    // The user closes the window: every document closes (as the application decides), then the
    // window is destroyed. Answers whether it closed.
    virtual void OnClose();
    // The window is being destroyed (after its documents closed).
    virtual void OnDestroy() {}
    bool IsDestroyed() const { return m_destroyed; }
    // Ends the window as OnClose does after its documents closed.
    void DestroyWindow();

    // Window arrangement and bars, the framework's commands.
    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    void OnWindowArrange();
    void OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* ui);

    // A document window is going; forget it.
    void ChildFrameGone(CMDIChildWnd* frame);

protected:
    const qm::CommandTableBase* GetCommandTable() const override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowMenuBar(bool document);
    void FitChildrenIntoAreaLater();
    void TileWindows(bool rows);
    void OnMenuAboutToShow(QMenu* menu);
    void FillRecentFiles(QMenu* menu);
    void FillWindowList(QMenu* menu);
    static constexpr int kWindowListEntries = 9;
    void OnSubWindowActivated(QMdiSubWindow* window);

    QMdiArea* m_mdiArea;
    QToolBar* m_toolBar = nullptr;
    std::vector<QLabel*> m_indicators;
    std::vector<QMenu*> m_noDocumentMenus;
    std::vector<QMenu*> m_documentMenus;
    const qm::res::MenuBar* m_documentMenuResource = nullptr;
    bool m_showingDocumentMenu = false;
    QTimer* m_idleUpdate;
    bool m_destroyed = false;
    bool m_closing = false;
    std::function<bool()> m_earlyShow;
    bool m_shownEarly = false;
};
