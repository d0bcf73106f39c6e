// Page 125 of General Preferences, "Time Adjust": the controls by resource id.
#pragma once

namespace qm::idc::prefadjust {

constexpr unsigned kTemplate = 125;

// What absorbs the change when that value of a record is edited in a cell.
constexpr unsigned kStartAdjust = 234;
constexpr unsigned kStopAdjust = 235;
constexpr unsigned kElapsedAdjust = 236;
constexpr unsigned kPausedAdjust = 237;
constexpr unsigned kRestoreDefaults = 233;

// The item texts: string ids.
constexpr unsigned kStartDateText = 14;
constexpr unsigned kStopDateText = 74;
constexpr unsigned kPausedTimeText = 75;
constexpr unsigned kElapsedTimeText = 17;

} // namespace qm::idc::prefadjust
