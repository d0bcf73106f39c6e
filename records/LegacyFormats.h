// The document formats of the maker's earlier products and of this program's earlier versions:
// the product name and version text that open such a file, and the format number they give.
#pragma once

#include "platform/base/CString.h"

namespace qm::file {

// Format numbers 0..18, grouped by what their files hold.
constexpr int kLegacyFormatCount = 19;
constexpr int kFirstTimeDisplayFormat = 3;    // "Ravenmarker" 1.1.0 adds the time display group
constexpr int kLastRavenmarkerFormat = 4;     // 0..4: records only (and the time display)
constexpr int kLastLiteFormat = 7;            // 5..7: also the notes-on-next-line print option
constexpr int kLastEarlyWindowsFormat = 9;    // 8, 9: settings, job lists and records, no column settings
constexpr int kFirstRecordExpenseFormat = 10; // from here on: column settings; records hold their expense
constexpr int kFirstDefaultsFormat = 12;      // new-record defaults
constexpr int kFirstBudgetFormat = 14;        // budget
constexpr int kFirstPrintSettingsFormat = 15; // print settings
constexpr int kFormatWithExtraBlock = 16;     // "Quillmark Windows" 1.4.1

// The format number of a file opened by these two texts (compared exactly); -1 when it is none.
int FindLegacyFormatNumber(const CString& productName, const CString& versionText);

} // namespace qm::file
