// Page 203 of General Preferences, "Timer": the controls by resource id.
#pragma once

namespace qm::idc::preftimer {

constexpr unsigned kTemplate = 203;

// The group in its order: the index is the timer-interaction option.
constexpr unsigned kLeaveOthers = 351; // 0, the group's first
constexpr unsigned kPauseOthers = 349; // 1
constexpr unsigned kStopOthers = 350;  // 2

} // namespace qm::idc::preftimer
