// The document formats of the maker's earlier products and of this program's earlier versions:
// the product name and version text that open such a file, and the format number they give.
#pragma once

#include "platform/base/CString.h"

namespace qm::file {

// Format numbers 0..18, grouped by what their files hold.
constexpr int kLegacyFormatCount = 19;
constexpr int kLastRavenmarkerFormat = 4;      // 0..4: records only (3 and 4 add the time display)
constexpr int kLastLiteFormat = 7;             // 5..7: also the notes-on-next-line print option
constexpr int kLastEarlyWindowsFormat = 9;     // 8, 9: settings, job lists and records, no column settings
constexpr int kFirstRecordExpenseFormat = 10;  // records from here on hold their expense
constexpr int kFormatWithExtraBlock = 16;      // "Quillmark Windows" 1.4.1

// The format number of a file opened by these two texts (compared exactly); -1 when it is none.
int FindLegacyFormatNumber(const CString& productName, const CString& versionText);

} // namespace qm::file
