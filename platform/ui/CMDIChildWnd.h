// A document's window inside the main window: a tool bar above the document's view.
#pragma once

#include <vector>

#include <QMdiSubWindow>

#include "platform/base/CCmdTarget.h"
#include "platform/base/WinGeometry.h"
#include "platform/ui/Timers.h"

class CDocument;
class CFormView;
class CMDIFrameWnd;
class QToolBar;
class QVBoxLayout;

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget, public qm::TimerOwner {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Builds the frame's own parts (tool bar); FALSE stops the document's window from opening.
    virtual BOOL OnCreate() { return TRUE; }

    // Puts the view below the tool bar; the frame owns it from then on.
    void SetView(CFormView* view);
    CFormView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const { return m_mainFrame; }

    // A tool bar of command buttons (0: separator) at the top of the frame.
    QToolBar* CreateToolBar(const std::vector<unsigned>& ids);
    QToolBar* ToolBar() const { return m_toolBar; }

    // The window shows the document's title.
    virtual void OnUpdateFrameTitle();

    // Makes this the active document window and shows it.
    void ActivateFrame(UINT showCmd = SW_SHOW);
    bool IsIconic() const { return isMinimized(); }
    bool IsZoomed() const { return isMaximized(); }

    // The frame's rectangle in the main window's document area.
    RECT GetWindowRect() const;
    // The rectangle the frame has when neither minimised nor maximised, also while it is one of
    // them: what its document's file keeps and what restoring gives back.
    RECT GetNormalRect() const;
    void MoveWindow(const RECT& rect);
    BOOL GetWindowPlacement(WINDOWPLACEMENT& placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT& placement);
    // Brings a window in the normal state inside the document area, once the area is shown (a
    // placement stored from a larger screen or main window would reach past it).
    void FitIntoDocumentArea();

    // The user closes the window (close box, Ctrl+F4): the framework closes the document.
    virtual void OnClose();
    // The document closed: the frame goes (deleted once control returns to the event loop).
    void DestroyFrame();
    bool IsBeingDestroyed() const { return m_destroying; }

    // Moved or resized by the user or the program.
    virtual void OnMove() {}
    virtual void OnSize(UINT type, int cx, int cy) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CMDIFrameWnd;
    CMDIFrameWnd* m_mainFrame = nullptr;
    QWidget* m_body;
    QVBoxLayout* m_layout;
    QToolBar* m_toolBar = nullptr;
    CFormView* m_view = nullptr;
    bool m_destroying = false;
    bool m_inClose = false;
    QRect m_normalRect;

    void RememberNormalRect();
    // A rectangle of the document area moved and cut so that all of it lies inside the area.
    QRect FitToDocumentArea(const QRect& rect) const;
};
