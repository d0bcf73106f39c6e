// This computer's name, as the program compares it with the accounting computer's name.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Copies this computer's name (the host name up to its first dot, at most 15 characters, as
// Windows computer names are) into buffer; *size is the buffer size in, the length out.
// FALSE when the buffer is too small (then *size is the size needed) or no name can be read.
BOOL GetComputerName(LPTSTR buffer, DWORD* size);

namespace qm {
// The same name as a CString ("" when none can be read).
CString ComputerName();
} // namespace qm
