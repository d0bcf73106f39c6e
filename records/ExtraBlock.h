// The 384-byte block: this system writes none and drops those it reads; only its framing is
// used, but in byte-swapped files its values are converted like a record block's first.
#pragma once

#include "platform/base/Win32Types.h"

namespace qm::file {

void SwapExtraBlock(BYTE* buffer); // kExtraBlockSize bytes

} // namespace qm::file
