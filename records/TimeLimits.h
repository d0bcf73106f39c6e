// The date limits of the whole system: no start or stop lies before LOW or after HIGH.
#pragma once

#include "platform/base/CTime.h"

namespace qm {
// 1980-01-01 00:00:00 local time (daylight saving as the system decides), built on first use.
CTime TimeLimitLow();
// 2037-12-31 23:59:59 local time.
CTime TimeLimitHigh();
} // namespace qm
