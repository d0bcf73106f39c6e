// Property page 196, Defaults, of Document Preferences: the controls by resource id.
#pragma once

namespace qm::idc::docdefault {

constexpr unsigned kTemplate = 196;

constexpr unsigned kPreviousActive = 315;
constexpr unsigned kItemsDefined = 316;
constexpr unsigned kMarked = 238;

// The sorted and unsorted boxes of each job list, in list order 0 Project ... 9 Wage.
constexpr unsigned kSortedBox[10] = {292, 293, 294, 304, 384, 311, 386, 385, 338, 400};
constexpr unsigned kUnsortedBox[10] = {295, 296, 297, 336, 307, 303, 301, 337, 310, 399};

} // namespace qm::idc::docdefault
