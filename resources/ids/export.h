// String ids of the export file's texts (resources/strings/export.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kExportDefaultExtension = 9;
// A fixed header line of twelve column names; it follows neither the export flags nor the titles.
constexpr UINT kExportHeaderLine = 12;
constexpr UINT kExportFileFilter = 57;

} // namespace qm::ids
