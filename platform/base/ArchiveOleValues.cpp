/*
 * Each operator reads all its stored fields before it touches its target, so a short read that
 * throws leaves the span or amount as it was.
 */
#include "platform/base/ArchiveOleValues.h"

#include <cstdint>

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span)
{
    std::uint32_t status = 0;
    double days = 0;
    ar >> status >> days;
    span = COleDateTimeSpan(days); // invalid when out of range
    // A stored valid leaves the constructor's verdict in place, so out-of-range days stay invalid.
    if (status != COleDateTimeSpan::valid)
        span.SetStatus(status == COleDateTimeSpan::null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid);
    return ar;
}

CArchive& operator>>(CArchive& ar, COleCurrency& amount)
{
    std::uint32_t status = 0;
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    ar >> status >> high >> low;
    // Joined as unsigned, then taken as signed: 0xFFFFFFFF and 0xFFFFD8F0 give -10000, an amount
    // of -1.
    amount.m_cur.int64 = static_cast<LONGLONG>((static_cast<std::uint64_t>(high) << 32) | low);
    amount.SetStatus(status <= COleCurrency::null ? static_cast<COleCurrency::CurrencyStatus>(status)
                                                  : COleCurrency::invalid);
    return ar;
}
