// The Qt faces of the toolkit-free prompts: message boxes and the Save As file picker.
#pragma once

#include <QMessageBox>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

namespace qm {

// Installs both; parent windows are the application's main window.
void InstallQtPrompts();

// The message box of type (buttons, icon, default button) as a QMessageBox; used by the handler
// and by tests that check the mapping.
QMessageBox::StandardButtons MessageBoxButtons(UINT type);
QMessageBox::StandardButton MessageBoxDefaultButton(UINT type);
QMessageBox::Icon MessageBoxIcon(UINT type);
int MessageBoxAnswer(QMessageBox::StandardButton button);

// A filter in the framework's form ("Text Files (*.txt) |*.txt| All Files (*.*) |*.*||") as the
// file pickers take it: the names, which carry their patterns in brackets, joined by ";;"; the
// name of all files matches every file.
QString PickerFilter(const CString& filter);

} // namespace qm
