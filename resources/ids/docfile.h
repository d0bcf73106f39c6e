// String ids of the document file's own texts (resources/strings/docfile.inc).
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::ids {

constexpr UINT kFileVersionText = 25;
constexpr UINT kNotAQuillmarkFile = 60;
constexpr UINT kErrorSavingData = 160;
constexpr UINT kErrorReadingData = 161;

} // namespace qm::ids
