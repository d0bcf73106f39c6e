// Local clock readings of many moments from several threads at once. The C library's conversions
// all take one process-wide lock, which threads converting a large document's times queue on.
// Local time is UTC plus the zone's offset: where the offset is the same at both ends of a UTC
// day (and each end reads as UTC plus it), it is taken for the whole day, so a day costs two
// library calls and its moments none. (No zone changes its offset and back within a day.) Other
// days go to the library moment by moment. One cache per thread.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace qm {

struct LocalClock {
    int year = 0;  // e.g. 2026
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0; // 0..60
};

class LocalClockCache {
public:
    // As localtime_r of the seconds since 1970; false where it fails.
    bool Read(std::int64_t seconds, LocalClock& out);

private:
    struct Day {
        std::int64_t number = std::numeric_limits<std::int64_t>::min();
        std::int64_t offset = 0;
        bool uniform = false;
    };
    std::array<Day, 64> m_days{};
};

// The moment's local clock through the C library.
bool ReadLocalClock(std::int64_t seconds, LocalClock& out);

} // namespace qm
