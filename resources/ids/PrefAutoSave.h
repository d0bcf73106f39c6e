// Page 124 of General Preferences, "Misc": the controls by resource id.
#pragma once

namespace qm::idc::prefautosave {

constexpr unsigned kTemplate = 124;

constexpr unsigned kAutoSave = 103;        // check box "Auto-Save documents every"
constexpr unsigned kAutoSaveMinutes = 104; // the interval in minutes
constexpr unsigned kDeleteConfirm = 288;   // check box, ask before deleting rows
constexpr unsigned kRecentFiles = 352;     // read-only number, 4 to 9
constexpr unsigned kRecentFilesSpin = 354; // its up-down control

} // namespace qm::idc::prefautosave
