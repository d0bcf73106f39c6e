/*
 * Reverses the 16-bit values in place, then turns the double at 16 into money units.
 */
#include "records/ExtraBlock.h"

#include "records/FileBytes.h"

namespace qm::file {

void SwapExtraBlock(BYTE* b)
{
    Swap16(b, 0);
    for (size_t offset = 4; offset <= 14; offset += 2)
        Swap16(b, offset);
    SwapMoneyDouble(b, 16);
}

} // namespace qm::file
