// Choosing a computer of the network by name (the shell's Browse for Computer), as a seam: tests
// install one that answers as scripted.
#pragma once

#include <functional>

#include <QWidget>

#include "platform/base/CString.h"

namespace qm::ui {

// Answers the chosen computer's name, or "" when the user cancelled.
using ComputerPicker = std::function<CString(QWidget* owner, const CString& title)>;
// Answers the previous picker; an empty one restores the program's own.
ComputerPicker SetComputerPicker(ComputerPicker picker);
CString PickComputer(QWidget* owner, const CString& title);

} // namespace qm::ui
