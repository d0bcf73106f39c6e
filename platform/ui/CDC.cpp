/*
 * Does the arithmetic and font bookkeeping of printing that need no device.
 */
#include "platform/ui/CDC.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t half = denominator / 2;
    if (half < 0)
        half = -half;
    // Works on magnitudes, so halves round away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
    // gives -4.
    const bool negative = (product < 0) != (denominator < 0);
    std::int64_t magnitude = (product < 0 ? -product : product) + half;
    magnitude /= denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    const std::int64_t result = negative ? -magnitude : magnitude;
    // A result beyond int also answers -1.
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    // A created font must be deleted before it can be created anew.
    if (!font || m_created)
        return FALSE;
    m_logFont = *font;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_logFont = LOGFONT{};
    return TRUE;
}
