// Dialog 106, Edit Time: the controls by resource id.
#pragma once

namespace qm::idc::edittime {

constexpr unsigned kTemplate = 106;

constexpr unsigned kStartDate = 198;
constexpr unsigned kStartTime = 200;
constexpr unsigned kStopDate = 199;
constexpr unsigned kStopTime = 201;
constexpr unsigned kElapsed = 203;
constexpr unsigned kPaused = 202;
constexpr unsigned kRecalculate = 146;
constexpr unsigned kAutoAdjust = 228;
// The value that absorbs an edit.
constexpr unsigned kAdjustStart = 231;
constexpr unsigned kAdjustStop = 232;
constexpr unsigned kAdjustElapsed = 229;
constexpr unsigned kAdjustPaused = 230;
constexpr unsigned kRate = 222;
constexpr unsigned kUseOwnRate = 223;
constexpr unsigned kExpense = 309;
constexpr unsigned kMark = 238;
constexpr unsigned kId = 312;
constexpr unsigned kExportedNotice = 406;
constexpr unsigned kNotes = 145;
constexpr unsigned kNotesLength = 151;
constexpr unsigned kCancelRemaining = 3;

// The job-list button and the unsorted and sorted drop-downs of each job list, in list order
// 0 Project ... 9 Wage.
constexpr unsigned kListButton[10] = {289, 290, 291, 308, 305, 302, 299, 315, 318, 319};
constexpr unsigned kUnsortedBox[10] = {295, 296, 297, 336, 307, 303, 301, 337, 310, 399};
constexpr unsigned kSortedBox[10] = {292, 293, 294, 304, 384, 311, 386, 385, 338, 400};

} // namespace qm::idc::edittime
