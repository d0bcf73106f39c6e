#include "records/TimeMoneyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/LocaleApi.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/base/TypedText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "%02lld" of a value >= 0.
void AppendTwoDigitsAtLeast(std::string& out, long long value)
{
    char digits[24];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (length < 2)
        digits[length++] = '0';
    while (length > 0)
        out += digits[--length];
}

// A run of digits as a number; false when it cannot be a count of seconds (more than 12
// significant digits), so that the sums below stay far inside 64 bits.
bool DigitsValue(const std::string& digits, std::int64_t& out)
{
    out = 0;
    int significant = 0;
    for (char c : digits) {
        if (out == 0 && c == '0')
            continue;
        if (++significant > 12)
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool IsBlankAt(const std::string& text, size_t at, size_t& length)
{
    if (text[at] == ' ') {
        length = 1;
        return true;
    }
    // No-break and narrow no-break spaces, as locales write them in their separators.
    for (const char* blank : {"\xC2\xA0", "\xE2\x80\xAF"}) {
        if (text.compare(at, std::strlen(blank), blank) == 0) {
            length = std::strlen(blank);
            return true;
        }
    }
    return false;
}

size_t SkipBlanks(const std::string& text, size_t at)
{
    size_t length = 0;
    while (at < text.size() && IsBlankAt(text, at, length))
        at += length;
    return at;
}

// The text with its blanks at both ends cut off.
std::string TrimBlanks(const std::string& text)
{
    const size_t begin = SkipBlanks(text, 0);
    size_t end = text.size();
    while (end > begin) {
        const size_t last = qm::CharBoundaryAtOrBefore(text, end - 1);
        size_t length = 0;
        if (!IsBlankAt(text, last, length) || last + length != end)
            break;
        end = last;
    }
    return text.substr(begin, end - begin);
}

bool HasLetter(const std::string& text)
{
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The separators a typed length of time may use: the locale's time separator, which may be
// several characters (" h " of fr_CA, typed with or without its blanks), and the characters also
// taken in its place.
class ClockSeparators {
public:
    ClockSeparators()
    {
        m_separator = qm::PlainTypedText(qm::LocaleFormats().m_clockSeparator.str());
        if (m_separator.empty())
            m_separator = ":";
        m_core = TrimBlanks(m_separator);
        if (m_core.empty())
            m_core = m_separator;
        // '.' is taken as the separator too, so that 1.30 reads as 1:30 on any keyboard; and
        // where the separator is a word, the usual ':' is taken as well.
        m_dot = qm::FirstCharacter(m_separator) != ".";
        m_colon = HasLetter(m_core);
    }

    // The length of the separator that stands at text[at], 0 for none.
    size_t At(const std::string& text, size_t at) const
    {
        if (text.compare(at, m_separator.size(), m_separator) == 0)
            return m_separator.size();
        if (m_core != m_separator) {
            const size_t core = SkipBlanks(text, at);
            if (text.compare(core, m_core.size(), m_core) == 0)
                return SkipBlanks(text, core + m_core.size()) - at;
        }
        if ((m_dot && text[at] == '.') || (m_colon && text[at] == ':'))
            return 1;
        return 0;
    }

private:
    std::string m_separator;
    std::string m_core;
    bool m_dot = false;
    bool m_colon = false;
};

// The runs of digits between the separators' places (a separator's At answers its length there,
// 0 for none); any other character rejects the text.
template <typename Separators>
bool SplitDigitRuns(const std::string& text, const Separators& separators, std::vector<std::string>& parts)
{
    parts.assign(1, std::string());
    for (size_t i = 0; i < text.size();) {
        if (IsDigit(text[i])) {
            parts.back() += text[i++];
        } else if (const size_t length = separators.At(text, i)) {
            parts.emplace_back();
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

bool ParseClockDuration(const std::string& typed, std::int64_t& seconds)
{
    const std::string text = qm::PlainTypedText(typed);
    std::vector<std::string> parts;
    if (!SplitDigitRuns(text, ClockSeparators(), parts))
        return false;
    if (parts.size() < 2 || parts.size() > 3 || parts[0].empty() || parts[1].empty() ||
        (parts.size() == 3 && parts[2].empty()))
        return false;
    std::int64_t hours = 0, minutes = 0, secs = 0;
    if (!DigitsValue(parts[0], hours) || !DigitsValue(parts[1], minutes) ||
        (parts.size() == 3 && !DigitsValue(parts[2], secs)))
        return false;
    seconds = hours * 3600 + minutes * 60 + secs;
    return true;
}

// The decimal separator of typed numbers, its first character; where that is no ASCII character
// (the Arabic one), '.' counts as well, unless the locale groups digits with it.
struct DecimalSeparators {
    std::string decimal;
    bool dot = false;

    DecimalSeparators(const std::string& separator, const std::string& groups)
    {
        decimal = qm::FirstCharacter(qm::PlainTypedText(separator));
        if (decimal.empty())
            decimal = ".";
        dot = static_cast<unsigned char>(decimal[0]) >= 0x80 && qm::PlainTypedText(groups) != ".";
    }

    size_t At(const std::string& text, size_t at) const
    {
        if (text.compare(at, decimal.size(), decimal) == 0)
            return decimal.size();
        return dot && text[at] == '.' ? 1 : 0;
    }
};

bool ParseDecimalDuration(const std::string& typed, std::int64_t& seconds)
{
    const std::string text = qm::PlainTypedText(typed);
    std::vector<std::string> parts;
    if (!SplitDigitRuns(text, DecimalSeparators(qm::LocaleFormats().m_decimalSeparator.str(), std::string()), parts))
        return false;
    if (parts.size() < 2)
        return false;
    std::int64_t hours = 0;
    if (!DigitsValue(parts[0], hours))
        return false;
    // Hundredths and finer: a tenth of an hour per digit place, in single precision. Digits past
    // the ninth are below a millionth of a minute and are not read.
    const std::string fraction = parts[1].substr(0, 9);
    std::int64_t fractionValue = 0;
    DigitsValue(fraction, fractionValue);
    float part = static_cast<float>(fractionValue);
    for (size_t i = 0; i < fraction.size(); ++i)
        part *= 0.1f;
    const int minutes = static_cast<int>(part * 60.0f);
    seconds = hours * 3600 + std::int64_t(minutes) * 60;
    return true;
}

// "%.2f" of a float into out (terminated): the exact binary value times 100, rounded half to even
// as printf rounds it. False for values it does not cover (not finite, or 2^31 and more), which
// the caller formats the slow way.
bool FixedTwoDecimals(float amount, char* out)
{
    std::uint32_t bits;
    std::memcpy(&bits, &amount, sizeof bits);
    const bool negative = bits >> 31;
    const int biased = static_cast<int>(bits >> 23 & 0xFF);
    std::uint64_t mantissa = bits & 0x7FFFFF;
    if (biased == 0xFF)
        return false;
    int exponent = -149; // value = mantissa * 2^exponent
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    if (exponent > 7) // 2^31 and more
        return false;
    std::uint64_t cents = mantissa * 100; // below 2^31
    if (exponent >= 0) {
        cents <<= exponent;
    } else {
        const int shift = -exponent;
        if (shift >= 40) { // below a half cent: the product is under 2^31
            cents = 0;
        } else {
            const std::uint64_t remainder = cents & ((std::uint64_t(1) << shift) - 1);
            const std::uint64_t half = std::uint64_t(1) << (shift - 1);
            cents >>= shift;
            if (remainder > half || (remainder == half && (cents & 1)))
                ++cents;
        }
    }
    char digits[24];
    int length = 0;
    std::uint64_t rest = cents;
    do {
        digits[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (length < 3)
        digits[length++] = '0';
    if (negative)
        *out++ = '-';
    while (length > 2)
        *out++ = digits[--length];
    *out++ = '.';
    *out++ = digits[1];
    *out++ = digits[0];
    *out = '\0';
    return true;
}

} // namespace

CString CTimeMoneyText::FormatDate(const CTime& time, BOOL fixedFormat)
{
    CString date;
    FormatDateAndTime(time, fixedFormat, &date, nullptr);
    return date;
}

CString CTimeMoneyText::FormatTime(const CTime& time, BOOL fixedFormat)
{
    CString clock;
    FormatDateAndTime(time, fixedFormat, nullptr, &clock);
    return clock;
}

void CTimeMoneyText::FormatDateAndTime(const CTime& time, BOOL fixedFormat, CString* date, CString* clock)
{
    SYSTEMTIME st;
    const bool local = (date || clock) && qm::ToSystemTime(time, st);
    char buffer[256];
    if (date) {
        if (local && GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, fixedFormat ? "MM'/'dd'/'yyyy" : nullptr, buffer,
                                    sizeof buffer))
            *date = buffer;
        else
            *date = time.Format("%x");
    }
    if (clock) {
        const DWORD flags = fixedFormat ? (TIME_NOSECONDS | TIME_FORCE24HOURFORMAT) : TIME_NOSECONDS;
        if (local &&
            GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, fixedFormat ? "HH':'mm" : nullptr, buffer, sizeof buffer))
            *clock = buffer;
        else
            *clock = time.Format("%X");
    }
}

int CTimeMoneyText::StepMinutes(BOOL wholeMinutes) const
{
    if (m_roundingMode == kRoundMinute || wholeMinutes)
        return 1;
    switch (m_roundingMode) {
    case kRoundSixMinutes: return 6;
    case kRoundQuarterHour: return 15;
    case kRoundCustom: {
        // Files only give 5..100; the bounds keep a stray value from dividing by zero.
        const double minutes = double(m_customStep) * 0.01 * 60;
        if (minutes >= 60)
            return 60;
        return minutes < 1 ? 1 : static_cast<int>(minutes);
    }
    default: return 1;
    }
}

CTimeSpan CTimeMoneyText::RoundElapsed(CTimeSpan span, BOOL wholeMinutes) const
{
    if (m_roundingMode == kRoundNone)
        return span;
    const std::int64_t step = StepMinutes(wholeMinutes);
    // A started minute counts as a whole one, unless whole minutes are asked for.
    const CTimeSpan counted = wholeMinutes ? span : span + CTimeSpan(59);
    const std::int64_t hours = counted.GetTotalHours();
    const std::int64_t minutes = counted.GetMinutes();
    // Only the minutes within the hour are rounded; they may carry into the hours.
    return CTimeSpan(hours * 3600 + (minutes + step - 1) / step * step * 60);
}

CString CTimeMoneyText::FormatElapsed(CTimeSpan span, BOOL decimal, BOOL wholeMinutes, BOOL raw) const
{
    const CTimeSpan shown = raw ? span : RoundElapsed(span, wholeMinutes);
    std::int64_t total = shown.GetTotalSeconds();
    const bool negative = total < 0;
    if (negative)
        total = -total;
    const long long hours = total / 3600;
    const int minutes = static_cast<int>(total / 60 % 60);
    const int seconds = static_cast<int>(total % 60);
    const CLocaleFormatValues& formats = qm::LocaleFormats();

    // Drawn for every row and every tick: built by hand rather than through printf.
    std::string text;
    text.reserve(16);
    if (negative)
        text += '-';
    AppendTwoDigitsAtLeast(text, hours);
    if (decimal && !wholeMinutes) {
        text += formats.m_decimalSeparator.str();
        AppendTwoDigitsAtLeast(text, static_cast<int>(minutes * 1.6666666666666667));
    } else {
        text += formats.m_clockSeparator.str();
        AppendTwoDigitsAtLeast(text, minutes);
        if (m_roundingMode == kRoundNone && !raw) {
            text += formats.m_clockSeparator.str();
            AppendTwoDigitsAtLeast(text, seconds);
        }
    }
    // The locale's own digits, where it has others than ASCII.
    if (formats.m_zeroDigit != U'0')
        return CString(qm::WithDigits(text, formats.m_zeroDigit));
    return CString(std::move(text));
}

CString CTimeMoneyText::FormatBudgetTime(const COleDateTimeSpan& budget) const
{
    const std::int64_t seconds = std::int64_t(budget.GetDays()) * 86400 + std::int64_t(budget.GetHours()) * 3600 +
                                 std::int64_t(budget.GetMinutes()) * 60 + budget.GetSeconds();
    return FormatElapsed(CTimeSpan(seconds), m_elapsedDecimal, FALSE, TRUE);
}

float CTimeMoneyText::CalcCharge(CTimeSpan elapsed, float hourlyRate) const
{
    return CalcChargeOfRounded(RoundElapsed(elapsed, FALSE), hourlyRate);
}

float CTimeMoneyText::CalcChargeOfRounded(CTimeSpan rounded, float hourlyRate) const
{
    if (m_roundingMode == kRoundNone)
        return static_cast<float>(rounded.GetTotalSeconds()) * 0.00027777778f * hourlyRate;
    return static_cast<float>(rounded.GetTotalSeconds() / 60) * 0.016666668f * hourlyRate;
}

CString CTimeMoneyText::FormatCharge(CTimeSpan elapsed, float hourlyRate) const
{
    return FormatCurrency(CalcCharge(elapsed, hourlyRate));
}

CString CTimeMoneyText::FormatCurrency(float amount)
{
    // "%.2f" of the amount, built by hand from its exact value: money is drawn in every row and
    // every export line.
    char value[128];
    if (!FixedTwoDecimals(amount, value)) {
        const auto written =
            std::to_chars(value, value + sizeof value - 1, static_cast<double>(amount), std::chars_format::fixed, 2);
        *written.ptr = '\0';
    }
    char buffer[256];
    if (GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, value, nullptr, buffer, sizeof buffer))
        return CString(buffer);
    // Not through printf: the process's numeric locale would put its own decimal point there.
    return CString("$") + value;
}

float CTimeMoneyText::ParseCurrency(const char* text)
{
    CString decimalText, groupText, symbol;
    if (!qm::LocaleInfoText(LOCALE_SDECIMAL, decimalText) || decimalText.IsEmpty())
        decimalText = ".";
    qm::LocaleInfoText(LOCALE_STHOUSAND, groupText);
    if (!qm::LocaleInfoText(LOCALE_SCURRENCY, symbol))
        symbol = "$";
    const DecimalSeparators decimal(decimalText.str(), groupText.str());

    CString input(text ? text : "");
    input.Truncate(127);
    // Digits of any script read as digits; direction marks, which the user never sees, go (the
    // symbol of a right-to-left locale carries one).
    std::string rest = qm::PlainTypedText(input.str());
    const std::string plainSymbol = qm::PlainTypedText(symbol.str());
    if (!plainSymbol.empty()) {
        const size_t at = rest.find(plainSymbol);
        if (at != std::string::npos)
            rest.erase(at, plainSymbol.size());
    }
    // Only digits and the decimal separator count: signs, blanks and group separators go.
    std::string number;
    for (size_t i = 0; i < rest.size();) {
        if (const size_t length = decimal.At(rest, i)) {
            number += '.';
            i += length;
        } else {
            if (IsDigit(rest[i]))
                number += rest[i];
            ++i;
        }
    }
    // Read with '.' whatever the process's numeric locale is (the application runs in the user's).
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An amount too large for a float is as unreadable as no amount.
    if (error != std::errc() || !std::isfinite(value))
        return 0.0f;
    return value;
}

BOOL CTimeMoneyText::ParseDuration(const char* text, LONG* seconds, BOOL decimal)
{
    if (!text || !*text || !seconds)
        return FALSE;
    std::int64_t total = 0;
    if (!(decimal ? ParseDecimalDuration(text, total) : ParseClockDuration(text, total)))
        return FALSE;
    // A length that 32-bit seconds cannot hold is rejected, never wrapped.
    if (total > std::numeric_limits<LONG>::max())
        return FALSE;
    *seconds = static_cast<LONG>(total);
    return TRUE;
}

BOOL CTimeMoneyText::ParseDurationSpan(const char* text, COleDateTimeSpan* span, BOOL decimal)
{
    LONG seconds = 0;
    if (!span || !ParseDuration(text, &seconds, decimal))
        return FALSE;
    span->SetDateTimeSpan(seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return TRUE;
}

namespace {
// Whether the shown minute differs from the last one shown; a new one is remembered.
BOOL ShownMinuteChanged(LONG minute, LONG& lastShown)
{
    if (minute == lastShown)
        return FALSE;
    lastShown = minute;
    return TRUE;
}
} // namespace

BOOL CTimeMoneyText::IsElapsedDisplayChanged(CTimeSpan elapsed)
{
    if (m_roundingMode == kRoundNone)
        return TRUE;
    return ShownMinuteChanged(RoundElapsed(elapsed, FALSE).GetMinutes(), m_lastElapsedMinute);
}

BOOL CTimeMoneyText::IsPausedDisplayChanged(CTimeSpan paused)
{
    if (m_roundingMode == kRoundNone)
        return TRUE;
    return ShownMinuteChanged(RoundElapsed(paused, TRUE).GetMinutes(), m_lastPausedMinute);
}
