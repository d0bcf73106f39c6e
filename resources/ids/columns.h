// String ids of the 22 document columns' internal names (by which a grid column is found, since
// the user can reorder them) and default titles, indexed by document column.
#pragma once

#include <array>

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kKeyColumnTitle = 66;
constexpr UINT kKeyColumnName = 67;

constexpr std::array<UINT, 22> kColumnNames = {68,  69,  76, 70,  71,  77,  110, 72,  101, 103, 105,
                                               145, 119, 73, 169, 170, 171, 172, 173, 174, 177, 300};
constexpr std::array<UINT, 22> kColumnTitles = {14,  15, 74, 16,  17,  75,  109, 18,  100, 102, 104,
                                                144, 93, 19, 158, 164, 165, 166, 167, 168, 176, 299};

} // namespace qm::ids
