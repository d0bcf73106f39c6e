// String ids of printing.
#pragma once

namespace qm::ids {
constexpr unsigned kPageNumberPrefix = 13; // "Page "
constexpr unsigned kTotalLabel = 63;       // "TOTAL"
constexpr unsigned kNothingToPrint = 143;
constexpr unsigned kPrintFailed = 61770;
} // namespace qm::ids
