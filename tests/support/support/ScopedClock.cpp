/*
 * Replaces the sources of time and of GUIDs while a guard lives; an empty function takes each
 * replacement out again.
 */
#include "support/ScopedClock.h"

#include "platform/base/Clock.h"
#include "platform/base/Guid.h"

namespace qm::test {

ScopedClock::ScopedClock(std::int64_t unixSeconds) : m_now(std::make_shared<std::atomic<std::int64_t>>(unixSeconds))
{
    // The lambda shares ownership of the time, so it never depends on the guard's address.
    SetClockForTesting([now = m_now] { return now->load(); });
}

ScopedClock::~ScopedClock() { SetClockForTesting({}); }

ScopedGuidSequence::ScopedGuidSequence(bool fail)
{
    auto counter = std::make_shared<std::uint64_t>(0);
    SetGuidSourceForTesting([counter, fail](GUID& g) -> HRESULT {
        if (fail)
            return E_FAIL;
        g = GUID{};
        const std::uint64_t n = ++*counter;
        // Highest byte first: 258 ends in 01 02.
        for (int i = 0; i < 8; ++i)
            g.Data4[i] = static_cast<std::uint8_t>(n >> (8 * (7 - i)));
        return S_OK;
    });
}

ScopedGuidSequence::~ScopedGuidSequence() { SetGuidSourceForTesting({}); }

} // namespace qm::test
