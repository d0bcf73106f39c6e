// Texts of the string table as CString, and the framework's %1/%2 formatting of them.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

namespace qm {
// The text of a string id; empty when the table has none.
CString LoadStringResource(UINT id);
// Replaces %1 ... %9 in pattern by the given texts (a missing text leaves its marker empty).
CString FormatPlaceholders(const CString& pattern, const LPCTSTR* texts, int count);
} // namespace qm

// Loads string id into result and replaces %1 with text1.
void AfxFormatString1(CString& result, UINT id, LPCTSTR text1);
// Loads string id into result and replaces %1 and %2.
void AfxFormatString2(CString& result, UINT id, LPCTSTR text1, LPCTSTR text2);
