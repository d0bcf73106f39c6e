// Dialog 402, QuickBooks Progress: the controls by resource id.
#pragma once

namespace qm::idc::qbprogress {

constexpr unsigned kTemplate = 402;

constexpr unsigned kTitle = 416;
// Step labels 0 "Initializing" to 6 "Done".
constexpr unsigned kStepLabels[7] = {409, 410, 411, 412, 413, 414, 415};
constexpr unsigned kQueryGroup = 417;
// Labels and counters of list bits 1, 2, 4, 8, 16, 32, 64, in that order.
constexpr unsigned kListBits[7] = {1, 2, 4, 8, 16, 32, 64};
constexpr unsigned kListLabels[7] = {286, 339, 340, 295, 296, 297, 341};
constexpr unsigned kListCounters[7] = {418, 419, 420, 421, 422, 423, 424};
constexpr unsigned kErrorText = 425;
// "Cancel" while the operation runs, "Close" once it has ended.
constexpr unsigned kButton = 1;

} // namespace qm::idc::qbprogress
