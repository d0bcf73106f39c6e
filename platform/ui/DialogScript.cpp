/*
 * Drives the program's dialogs from tests: a living DialogScript hooks into the showing of dialogs
 * and hands each one to its next queued step. The steps act and read through the free functions
 * below, which look controls up with DialogControl and so see the current tab page first. An
 * action whose control is missing does nothing beyond a warning in the log. Scripts can nest, each
 * keeping the hook that was set before it, so they must end in the reverse order of their making.
 */
#include "platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/ui/DialogForms.h"
#include "platform/ui/UpDownControl.h"

namespace qm::ui {

DialogScript::DialogScript()
{
    // The hook holds this object's address, so the destructor has to put the earlier hook back
    // before the object goes.
    m_previous = SetDialogShownHook([this](QDialog& dialog) { Run(dialog); });
}

DialogScript::~DialogScript() { SetDialogShownHook(std::move(m_previous)); }

DialogScript& DialogScript::Then(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

void DialogScript::Run(QDialog& dialog)
{
    // Noted before the queue is looked at, so unscripted dialogs appear among the captions too.
    m_shown << dialog.windowTitle();
    if (m_steps.empty()) {
        ++m_unscripted;
        qWarning() << "unscripted dialog" << dialog.windowTitle() << "cancelled";
        dialog.done(IDCANCEL);
        return;
    }
    // The step leaves the queue before it runs: if it opens another dialog, Run is entered again
    // inside it and must find the following step at the front.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    QPointer<QDialog> guard(&dialog);
    step(dialog);
    // Closing a dialog hides it, so one still visible here was left open. The guard covers a step
    // that ends with the dialog destroyed.
    if (guard && guard->isVisible()) {
        ++m_leftOpen;
        qWarning() << "dialog" << guard->windowTitle() << "left open by its step; cancelled";
        guard->done(IDCANCEL);
    }
}

QDialog* RunningDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

QWidget* DialogControl(QDialog& dialog, UINT id)
{
    // Pages of a sheet may use the same id, so the visible page is asked first; the search of the
    // whole dialog then reaches controls outside the tabs or on other pages.
    if (auto* tabs = dialog.findChild<QTabWidget*>())
        if (QWidget* found = FindControl(tabs->currentWidget(), id))
            return found;
    QWidget* found = FindControl(&dialog, id);
    if (!found)
        qWarning() << "dialog" << dialog.windowTitle() << "has no control" << id;
    return found;
}

UINT FocusedControlId(QDialog& dialog)
{
    QWidget* focus = dialog.focusWidget();
    // The line edit inside a spin box or a combo box stands for its control.
    while (focus && focus != &dialog && ControlIdOf(focus) == 0)
        focus = focus->parentWidget();
    return focus == &dialog ? 0 : ControlIdOf(focus);
}

void ClickButton(QDialog& dialog, UINT id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(DialogControl(dialog, id))) {
        // click() ignores a disabled button without a word but would press a hidden one, which no
        // user can do; both are reported and refused here.
        if (!button->isEnabled() || !button->isVisible()) {
            qWarning() << "button" << id << "cannot be pressed: it is disabled or hidden";
            return;
        }
        // The focus moves first, as with a real mouse press, so the control that loses it can
        // react before the button's own handler runs.
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    }
}

void SetCheck(QDialog& dialog, UINT id, bool checked)
{
    // Goes through ClickButton rather than setChecked(), so the button's clicked signal reaches
    // the program; a button already in the wanted state sends nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(DialogControl(dialog, id)))
        if (button->isChecked() != checked)
            ClickButton(dialog, id);
}

void TypeText(QDialog& dialog, UINT id, const QString& text)
{
    QWidget* control = DialogControl(dialog, id);
    if (!control)
        return;
    control->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // insert() over the selection reports textEdited as typing does, which setText() would
        // not. Empty text simply deletes what was there.
        edit->selectAll();
        edit->insert(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->selectAll();
        plain->insertPlainText(text);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        if (auto* inner = spin->findChild<QLineEdit*>()) {
            inner->selectAll();
            inner->insert(text);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(text);
    }
}

void ChooseItem(QDialog& dialog, UINT id, int index)
{
    QWidget* control = DialogControl(dialog, id);
    if (!control)
        return;
    control->setFocus(Qt::MouseFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(index);
        // setCurrentIndex() alone does not emit activated, which Qt keeps for a user's choice, so
        // it is sent by hand, even when the item was already current.
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(control))
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ChooseItemText(QDialog& dialog, UINT id, const QString& text)
{
    // The match is on the whole text and case-sensitive; among duplicates the first one is taken.
    const int index = static_cast<int>(ItemsOf(dialog, id).indexOf(text));
    if (index < 0)
        qWarning() << "control" << id << "has no item" << text;
    ChooseItem(dialog, id, index);
}

void SetPickerDateTime(QDialog& dialog, UINT id, const QDateTime& value)
{
    if (auto* picker = qobject_cast<QDateTimeEdit*>(DialogControl(dialog, id))) {
        picker->setFocus(Qt::MouseFocusReason);
        picker->setDateTime(value);
    }
}

void SetPickerDate(QDialog& dialog, UINT id, const QDate& date)
{
    if (auto* picker = qobject_cast<QDateTimeEdit*>(DialogControl(dialog, id)))
        SetPickerDateTime(dialog, id, QDateTime(date, picker->time()));
}

void ChoosePage(QDialog& sheet, int index)
{
    // Changes which page DialogControl searches first, so call it before acting on controls of
    // that page.
    if (auto* tabs = sheet.findChild<QTabWidget*>())
        tabs->setCurrentIndex(index);
}

void ClickSpinArrow(QDialog& dialog, UINT id, bool up)
{
    auto* spin = qobject_cast<UpDownControl*>(DialogControl(dialog, id));
    if (!spin)
        return;
    // Aims at the middle of the upper or lower half: in a control 20 pixels high, up is pressed at
    // y = 5 and down at y = 15.
    const QPointF at(spin->width() / 2.0, up ? spin->height() / 4.0 : spin->height() * 3 / 4.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(spin, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(spin, &release);
}

void PressKey(QDialog& dialog, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    if (QPointer<QWidget> alive(target); alive)
        QApplication::sendEvent(alive, &release);
}

bool IsControlEnabled(QDialog& dialog, UINT id)
{
    QWidget* w = DialogControl(dialog, id);
    return w && w->isEnabled();
}

bool IsControlShown(QDialog& dialog, UINT id)
{
    QWidget* w = DialogControl(dialog, id);
    // Visibility is judged relative to the dialog, so a control on a tab page that is not current
    // counts as not shown.
    return w && w->isVisibleTo(&dialog);
}

bool IsChecked(QDialog& dialog, UINT id)
{
    auto* button = qobject_cast<QAbstractButton*>(DialogControl(dialog, id));
    return button && button->isChecked();
}

QString TextOf(QDialog& dialog, UINT id) { return ControlText(DialogControl(dialog, id)); }

QStringList ItemsOf(QDialog& dialog, UINT id) { return ControlItems(DialogControl(dialog, id)); }

int SelectedItem(QDialog& dialog, UINT id)
{
    QWidget* control = DialogControl(dialog, id);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(control))
        return list->currentRow();
    // Also the answer for a missing control or one of another kind, so -1 alone does not prove an
    // empty selection.
    return -1;
}

QDateTime PickerValue(QDialog& dialog, UINT id)
{
    auto* picker = qobject_cast<QDateTimeEdit*>(DialogControl(dialog, id));
    return picker ? picker->dateTime() : QDateTime();
}

} // namespace qm::ui
