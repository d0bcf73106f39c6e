/*
 * Reads the time from a replaceable function, else from time(); the mutex stays locked while that
 * function runs, so it must not call back into these functions.
 */
#include "platform/base/Clock.h"

#include <ctime>
#include <mutex>

namespace qm {
namespace {
std::mutex g_clockMutex;
std::function<std::int64_t()> g_clock;
} // namespace

std::int64_t CurrentUnixTime()
{
    {
        std::lock_guard lock(g_clockMutex);
        if (g_clock)
            return g_clock();
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SetClockForTesting(std::function<std::int64_t()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

} // namespace qm
