// COleCurrency: an amount of money as a 64-bit count of ten-thousandths, with a status.
#pragma once

#include <cstdint>

#include "platform/base/Win32Types.h"

struct CURRENCY {
    LONGLONG int64 = 0;
};

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency() = default;
    // units and ten-thousandths, as the framework's two-part constructor takes them.
    COleCurrency(long units, long fractionalUnits) { SetCurrency(units, fractionalUnits); }
    explicit COleCurrency(CURRENCY value) : m_cur(value) {}

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }
    void SetCurrency(long units, long fractionalUnits)
    {
        m_cur.int64 = static_cast<LONGLONG>(units) * 10000 + fractionalUnits;
        m_status = valid;
    }

    // The amount as a number (ten-thousandths divided by 10000).
    double GetAmount() const { return static_cast<double>(m_cur.int64) / 10000.0; }

    friend bool operator==(const COleCurrency& a, const COleCurrency& b)
    {
        return a.m_status == b.m_status && a.m_cur.int64 == b.m_cur.int64;
    }
    friend bool operator!=(const COleCurrency& a, const COleCurrency& b) { return !(a == b); }

    CURRENCY m_cur;
    CurrencyStatus m_status = valid;
};
