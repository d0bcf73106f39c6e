// The current time, in one place, so that tests can set it.
#pragma once

#include <cstdint>
#include <functional>

namespace qm {

// Seconds since 1970 (UTC), as time() gives them, unless a test has set a clock.
std::int64_t CurrentUnixTime();

// Replaces the clock; an empty function restores the system clock.
void SetClockForTesting(std::function<std::int64_t()> clock);

} // namespace qm
