// Dialog 197, Set Charge and Elapsed Time Budget: the controls by resource id.
#pragma once

namespace qm::idc::budget {

constexpr unsigned kTemplate = 197;

constexpr unsigned kChargeBudget = 319;
constexpr unsigned kIncludeExpenses = 320;
constexpr unsigned kElapsedBudget = 321;
constexpr unsigned kBudgetSpent = 322;
constexpr unsigned kBudgetRemaining = 323;
constexpr unsigned kShowBudget = 335;
constexpr unsigned kAllRecords = 324;
constexpr unsigned kMarkedRecords = 325;

// By job list 0 Project ... 9 Wage: the radio button of "Calculate using" and the sorted and
// unsorted boxes.
constexpr unsigned kListRadio[10] = {326, 327, 328, 332, 333, 331, 330, 329, 334, 339};
constexpr unsigned kSortedBox[10] = {292, 293, 294, 304, 384, 311, 386, 385, 338, 400};
constexpr unsigned kUnsortedBox[10] = {295, 296, 297, 336, 307, 303, 301, 337, 310, 399};

} // namespace qm::idc::budget
