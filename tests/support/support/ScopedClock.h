// A settable clock for tests: while it lives, CTime::GetCurrentTime() answers its time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace qm::test {

class ScopedClock {
public:
    explicit ScopedClock(std::int64_t unixSeconds);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void Set(std::int64_t unixSeconds) { m_now->store(unixSeconds); }
    void Advance(std::int64_t seconds) { m_now->fetch_add(seconds); }
    std::int64_t Now() const { return m_now->load(); }

private:
    std::shared_ptr<std::atomic<std::int64_t>> m_now;
};

// Makes every new GUID come from a counter (…-000000000001, …-000000000002, ...), or fail.
class ScopedGuidSequence {
public:
    explicit ScopedGuidSequence(bool fail = false);
    ~ScopedGuidSequence();
    ScopedGuidSequence(const ScopedGuidSequence&) = delete;
    ScopedGuidSequence& operator=(const ScopedGuidSequence&) = delete;
};

} // namespace qm::test
