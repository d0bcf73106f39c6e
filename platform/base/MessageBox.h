// Message boxes, as a seam: the user-interface layer installs the handler that shows them; tests
// install one that records the texts and answers as scripted.
#pragma once

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Buttons.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text (caption empty: the program's title) with the buttons and icon of type; answers the
// button pressed.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with the string table's text of stringId.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

namespace qm {

using MessageBoxHandler = std::function<int(const CString& text, const CString& caption, UINT type)>;

// Every message box goes through the installed handler; answers the previous one. Without a
// handler a message box writes its text to standard error and answers its default button.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// A message box with a caption of its own (the window's MessageBox).
int ShowMessageBox(const CString& text, const CString& caption, UINT type);

// The answer of the default button of type (MB_DEFBUTTONn among its buttons).
int DefaultMessageBoxAnswer(UINT type);

} // namespace qm
