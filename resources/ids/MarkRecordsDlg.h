// Dialog 173, Mark Special: the controls by resource id.
#pragma once

namespace qm::idc::markspecial {

constexpr unsigned kTemplate = 173;

constexpr unsigned kAnyStartDate = 250;
constexpr unsigned kBeginStartDate = 251;
constexpr unsigned kEndStartDate = 199;
constexpr unsigned kAnyStopDate = 252;
constexpr unsigned kBeginStopDate = 253;
constexpr unsigned kEndStopDate = 200;
constexpr unsigned kUnmarkOthers = 243;

// The Any check box and the sorted and unsorted boxes of each job list, in list order
// 0 Project ... 9 Wage.
constexpr unsigned kAnyList[10] = {247, 248, 249, 257, 258, 259, 254, 255, 256, 260};
constexpr unsigned kSortedBox[10] = {292, 293, 294, 304, 384, 311, 386, 385, 338, 400};
constexpr unsigned kUnsortedBox[10] = {295, 296, 297, 336, 307, 303, 301, 337, 310, 399};

} // namespace qm::idc::markspecial
