// The user's part in a dialog, scripted by a test: while a DialogScript lives, each dialog or
// property sheet of the program that shows runs the next step of the script inside its modal
// loop (so it works under the offscreen platform). A step acts through the same control ids the
// program's code uses. A dialog that opens when no step is left, or that a step leaves open, is
// cancelled and counted, so a test never hangs on a dialog it did not expect.
//
//   qm::ui::DialogScript script;
//   script.Then([](QDialog& d) {
//       qm::ui::SetCheck(d, 250, false);
//       qm::ui::ClickButton(d, IDOK);
//   });
//   EXPECT_EQ(dlg.DoModal(), IDOK);
#pragma once

#include <deque>
#include <functional>

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include "platform/base/Win32Types.h"
#include "platform/ui/CDialog.h"

namespace qm::ui {

class DialogScript {
public:
    using Step = std::function<void(QDialog& dialog)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& Then(Step step);
    int Remaining() const { return static_cast<int>(m_steps.size()); }
    // Dialogs that showed with no step left; dialogs a step left open. Each was cancelled.
    int Unscripted() const { return m_unscripted; }
    int LeftOpen() const { return m_leftOpen; }
    // Captions of the dialogs shown so far, in order.
    const QStringList& Shown() const { return m_shown; }

private:
    void Run(QDialog& dialog);

    DialogShownHook m_previous;
    std::deque<Step> m_steps;
    int m_unscripted = 0;
    int m_leftOpen = 0;
    QStringList m_shown;
};

// The modal dialog in front, or nullptr.
QDialog* RunningDialog();

// A control of a running dialog or sheet by id (a sheet's visible page first), or nullptr.
QWidget* DialogControl(QDialog& dialog, UINT id);
// The id of the control that has (or would have, in an inactive window) the focus; 0 for none.
UINT FocusedControlId(QDialog& dialog);

// Acting as the user does: each sends what the control sends when used by hand.
void ClickButton(QDialog& dialog, UINT id);                   // push, check or radio button
void SetCheck(QDialog& dialog, UINT id, bool checked);        // clicks when the state differs
void TypeText(QDialog& dialog, UINT id, const QString& text); // replaces an edit's text
void ChooseItem(QDialog& dialog, UINT id, int index);         // combo or list box
void ChooseItemText(QDialog& dialog, UINT id, const QString& text);
void SetPickerDate(QDialog& dialog, UINT id, const QDate& date); // keeps the picker's time
void SetPickerDateTime(QDialog& dialog, UINT id, const QDateTime& value);
void ChoosePage(QDialog& sheet, int index);
// A click on the up (true) or down arrow of an up-down control.
void ClickSpinArrow(QDialog& dialog, UINT id, bool up);
// A key to the control with the focus (Enter, Esc, Tab, ...).
void PressKey(QDialog& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Reading what the dialog shows.
bool IsControlEnabled(QDialog& dialog, UINT id);
bool IsControlShown(QDialog& dialog, UINT id);
bool IsChecked(QDialog& dialog, UINT id);
QString TextOf(QDialog& dialog, UINT id);
QStringList ItemsOf(QDialog& dialog, UINT id);
int SelectedItem(QDialog& dialog, UINT id);
QDateTime PickerValue(QDialog& dialog, UINT id);

} // namespace qm::ui
