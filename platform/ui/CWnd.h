// A control of a dialog as the program's code holds it: a light handle on the widget that carries
// the control's resource id. It never owns the widget; once the dialog's window is gone the handle
// finds nothing and every call is a harmless no-op answering 0.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/base/CString.h"
#include "platform/base/WinGeometry.h"
#include "platform/base/Win32Types.h"

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(QWidget* widget) : m_widget(widget) {}
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    QWidget* Widget() const { return m_widget.data(); }
    // Non-null while the control exists.
    QWidget* GetSafeHwnd() const { return m_widget.data(); }
    void Attach(QWidget* widget) { m_widget = widget; }
    void Detach() { m_widget = nullptr; }
    // The control was just bound to its dialog item (DDX_Control): a class that adds behaviour to
    // the item sets itself up here.
    virtual void PreSubclassWindow() {}

    UINT GetDlgCtrlID() const;
    // Answers TRUE when the control was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // SW_HIDE or SW_SHOW; answers TRUE when the control was visible before.
    BOOL ShowWindow(UINT showCommand);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const;
    void SetFocus();
    // Paints the control (and what it holds) now, not at the next idle moment.
    void UpdateWindow();
    void RedrawWindow() { UpdateWindow(); }

private:
    QPointer<QWidget> m_widget;
};

namespace qm::ui {
// The resource id a widget carries (its "controlId" property), 0 when none.
UINT ControlIdOf(const QWidget* widget);
// The text a control shows, whatever its kind (edit, static, button, group, box, picker).
QString ControlText(const QWidget* widget);
void SetControlText(QWidget* widget, const QString& text);
} // namespace qm::ui
