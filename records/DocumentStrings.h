// String ids of the time document's own texts (resources/strings/document.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kBillable = 220;
constexpr UINT kNonBillable = 221;
constexpr UINT kExported = 271;
constexpr UINT kNotExported = 272;
constexpr UINT kInProgress = 273;

} // namespace qm::ids
