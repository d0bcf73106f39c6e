/*
 * Searches the blocks in a ring, so a freed block comes up again after the later ones.
 */
#include "app/PopupCommandBlocks.h"

namespace qm::app {

BOOL NextFreePopupBase(UINT& next, const std::function<bool(UINT base)>& inUse, UINT& base)
{
    // (0xF000 - 16) / 16 gives 3839 blocks, 16 to 0xEFF0.
    constexpr UINT kBlocks = (kFirstSystemCommand - kPopupBlock) / kPopupBlock;
    for (UINT tried = 0; tried < kBlocks; ++tried) {
        if (next < kPopupBlock || next >= kFirstSystemCommand)
            next = kPopupBlock;
        const UINT candidate = next;
        next += kPopupBlock;
        if (!inUse(candidate)) {
            base = candidate;
            return TRUE;
        }
    }
    // base keeps its old value here.
    return FALSE;
}

} // namespace qm::app
