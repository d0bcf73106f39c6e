// String ids of the timer's command names in the window menus and the document's popup
// (resources/strings/app.inc, resources/strings/timer.inc).
#pragma once

namespace qm::ids {

constexpr unsigned kStartText = 47;         // "Start"
constexpr unsigned kPauseText = 49;         // "Pause"
constexpr unsigned kStopText = 34001;       // "Stop"
constexpr unsigned kRestartText = 34002;    // "Restart"
constexpr unsigned kResumeText = 34003;     // "Resume"
constexpr unsigned kEditActiveText = 34004; // "Edit Active Time Record."
constexpr unsigned kSetActiveText = 34005;  // "Set as Active Document"

constexpr unsigned kNoPopupBlock = 33117; // "So many documents are open that this one cannot have its ..."

} // namespace qm::ids
