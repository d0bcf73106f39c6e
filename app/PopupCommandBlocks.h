// The blocks of 16 command ids that the documents' popups own: bases are multiples of 16 from 16
// up to 0xEFF0, so that no id reaches 0xF000, where the system's own commands begin.
#pragma once

#include <functional>

#include "platform/base/Win32Types.h"

namespace qm::app {

constexpr UINT kPopupBlock = 16;
constexpr UINT kFirstSystemCommand = 0xF000;

// Hands out the next block base that inUse does not claim, going on from next (which moves past
// it) and wrapping back to 16. Every block is looked at once at most: FALSE when all are taken.
BOOL NextFreePopupBase(UINT& next, const std::function<bool(UINT base)>& inUse, UINT& base);

} // namespace qm::app
