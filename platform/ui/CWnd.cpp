/*
 * Reads and changes Qt widgets through a handle whose setters answer the earlier state. The text
 * functions in qm::ui try one widget kind after another and fall back to the window title. CWnd
 * either tests m_widget itself or passes it to these functions, which accept null. Text crosses
 * between CString and QString as UTF-8.
 */
#include "platform/ui/CWnd.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qm::ui {

// A missing or non-numeric property also converts to 0, so 0 cannot serve as a real id.
UINT ControlIdOf(const QWidget* widget) { return widget ? widget->property("controlId").toUInt() : 0; }

QString ControlText(const QWidget* widget)
{
    if (!widget)
        return {};
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // Covers push buttons, check boxes and radio buttons. The mnemonic mark stays in the text:
    // "&OK" is returned with its ampersand.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    // Includes prefix and suffix: value 5 with the suffix " min" reads "5 min".
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    return widget->windowTitle();
}

void SetControlText(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A fixed list can show only its own entries: findText answers -1 for an unknown text,
        // which clears the selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // The spin box's own accessor for its editor is protected, so the editor is looked up as a
        // child.
        if (auto* inner = spin->findChild<QLineEdit*>())
            inner->setText(text);
    } else
        widget->setWindowTitle(text);
}

} // namespace qm::ui

UINT CWnd::GetDlgCtrlID() const { return qm::ui::ControlIdOf(m_widget); }

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    // Read before the change. A control also counts as disabled when its parent is.
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }

BOOL CWnd::ShowWindow(UINT showCommand)
{
    if (!m_widget)
        return FALSE;
    // Visibility of its own: a control of a dialog not yet shown counts as shown when asked to.
    const BOOL wasVisible = !m_widget->isHidden();
    // Every value except SW_HIDE shows the control.
    m_widget->setVisible(showCommand != SW_HIDE);
    return wasVisible;
}

// Needs all parents to be visible too, so it can be FALSE right after ShowWindow showed a control
// of an unshown dialog.
BOOL CWnd::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

void CWnd::SetWindowText(LPCTSTR text) { qm::ui::SetControlText(m_widget, QString::fromUtf8(text ? text : "")); }

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const { return CString(qm::ui::ControlText(m_widget).toUtf8().constData()); }

int CWnd::GetWindowTextLength() const { return GetWindowText().GetLength(); }

void CWnd::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::UpdateWindow()
{
    if (m_widget)
        m_widget->repaint();
}
