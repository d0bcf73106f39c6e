// String ids of the time document's own texts (resources/strings/document.inc), of its settings
// commands (timer.inc) and of the rate brackets of job-list choices (joblists.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kBillable = 220;
constexpr UINT kNonBillable = 221;
constexpr UINT kExported = 271;
constexpr UINT kNotExported = 272;
constexpr UINT kInProgress = 273;

constexpr unsigned kDocumentPreferencesCaption = 130; // "Document Preferences - "
constexpr unsigned kTimeBudgetSpent = 154;            // "Time Budget Spent:"
constexpr unsigned kTimeBudgetRemaining = 155;        // "Time Budget Remaining:"
constexpr unsigned kChargeBudgetSpent = 156;          // "Charge Budget Spent:"
constexpr unsigned kChargeBudgetRemaining = 157;      // "Charge Budget Remaining:"
constexpr unsigned kJobRateOpen = 111;                // "("
constexpr unsigned kJobRateClose = 112;               // ")"

} // namespace qm::ids
