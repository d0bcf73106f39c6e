// String ids of the in-place edits' messages and the Export command (resources/strings/celledits.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

// The date and time checks, in the order they are made: year low, year high, month low, month
// high, day low, day high, hour low, hour high, minute low, minute high, second low, second high.
constexpr UINT kYearTooSmall = 35000;
constexpr UINT kYearTooLarge = 35001;
constexpr UINT kMonthTooSmall = 35002;
constexpr UINT kMonthTooLarge = 35003;
constexpr UINT kDayTooSmall = 35004;
constexpr UINT kDayTooLarge = 35005;
constexpr UINT kHourTooSmall = 35006;
constexpr UINT kHourTooLarge = 35007;
constexpr UINT kMinuteTooSmall = 35008;
constexpr UINT kMinuteTooLarge = 35009;
constexpr UINT kSecondTooSmall = 35010;
constexpr UINT kSecondTooLarge = 35011;
constexpr UINT kRecordBusy = 35012;
constexpr UINT kNotAClockDuration = 35013;   // %1 the text, %2 an example
constexpr UINT kNotADecimalDuration = 35014; // %1 the text, %2 an example
constexpr UINT kJobEntryNotAdded = 35015;    // %1 the name
constexpr UINT kNotADate = 35016;            // %1 the text, %2 an example in the shown pattern
constexpr UINT kNotATime = 35017;            // %1 the text, %2 an example in the shown pattern
constexpr UINT kExportFailed = 35020;        // %1 the file

} // namespace qm::ids
