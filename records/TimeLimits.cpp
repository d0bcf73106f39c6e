#include "records/TimeLimits.h"

namespace qm {
// Built on first use, not at static initialisation, so that the program's time-zone set-up
// (and a test's pinned zone) is in force when they are computed.
CTime TimeLimitLow()
{
    static const CTime low(1980, 1, 1, 0, 0, 0);
    return low;
}

CTime TimeLimitHigh()
{
    static const CTime high(2037, 12, 31, 23, 59, 59);
    return high;
}
} // namespace qm
