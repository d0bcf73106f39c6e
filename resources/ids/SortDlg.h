// Dialog 183, Sort: the controls by resource id. Levels 1 to 3 are elements 0 to 2.
#pragma once

namespace qm::idc::sort {

constexpr unsigned kTemplate = 183;

constexpr unsigned kUseLevel[3] = {258, 263, 268};
constexpr unsigned kLevelBox[3] = {257, 262, 267};
constexpr unsigned kAscending[3] = {254, 259, 264};
constexpr unsigned kDescending[3] = {255, 260, 265};
constexpr unsigned kCaseInsensitive[3] = {256, 261, 266};
constexpr unsigned kSortChevron = 398;
constexpr unsigned kHeaderClickSort = 397;

} // namespace qm::idc::sort
