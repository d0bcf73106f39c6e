/*
 * Formats dates, times and money in the manner of the Windows locale functions, with names,
 * pictures and separators taken from the current locale table. Each Get...Format function checks
 * its arguments, chooses the caller's format or the locale's, builds the text in a per-thread
 * buffer and lets Answer copy it out under the Windows size rules. Pictures are parsed into
 * elements once and cached per thread. The currency format and the zero digit are also kept per
 * thread, and are read again when the table's generation number changes.
 */
#include "platform/base/LocaleApi.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/CTime.h"
#include "platform/base/TypedText.h"

namespace {

bool IsDefaultLocale(LCID locale) { return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT; }

// Null when the table has no such item; callers then either fail or keep a default.
const std::string* Item(LCTYPE type) { return qm::CurrentLocaleTable().Find(type); }

// Copies the text with its terminator, or answers the size needed when size is 0.
int Answer(const std::string& text, char* out, int size)
{
    // The terminator counts, so "abc" needs 4. Since even an empty text needs 1, an answer of 0
    // can stand for failure.
    const size_t needed = text.size() + 1;
    if (needed > 0x7FFFFFFF || size < 0)
        return 0;
    if (size == 0)
        return static_cast<int>(needed);
    // A buffer that is too small is left untouched; the text is never cut to fit.
    if (!out || static_cast<size_t>(size) < needed)
        return 0;
    std::memcpy(out, text.c_str(), needed);
    return static_cast<int>(needed);
}

// One piece of a picture: a run of one format letter, or literal text.
struct Element {
    char code = 0; // 0: literal
    // Length of the run, which selects the form: d and dd are numbers, ddd the short day name,
    // dddd the full one.
    int count = 0;
    std::string literal;
};

// Splits a picture into runs of the letters in codes and the text between them. With the date
// letters, "dd' de 'MMMM" becomes d x 2, the literal " de " and M x 4. Letters not in codes count
// as literal text.
std::vector<Element> ParsePicture(const char* picture, const char* codes)
{
    std::vector<Element> elements;
    // Neighbouring literals are merged, so the text between two codes is a single element.
    // DropElements relies on this when it removes the separator beside a code.
    auto appendLiteral = [&](const char* text, size_t length) {
        if (!elements.empty() && elements.back().code == 0)
            elements.back().literal.append(text, length);
        else
            elements.push_back(Element{0, 0, std::string(text, length)});
    };
    for (const char* p = picture; *p;) {
        if (*p == '\'') {
            ++p;
            std::string text;
            if (*p == '\'') { // '' outside quotes: one quote
                appendLiteral("'", 1);
                ++p;
                continue;
            }
            // Inside quotes a doubled quote stands for one quote and a single one ends the text.
            // Without a closing quote, the rest of the picture is literal.
            while (*p) {
                if (*p == '\'') {
                    if (p[1] == '\'') {
                        text += '\'';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                text += *p++;
            }
            appendLiteral(text.data(), text.size());
        } else if (std::strchr(codes, *p)) {
            const char code = *p;
            int count = 0;
            while (*p == code) {
                ++count;
                ++p;
            }
            elements.push_back(Element{code, count, {}});
        } else {
            appendLiteral(p++, 1);
        }
    }
    return elements;
}

// "%0*d" of a value >= 0 in the digits whose zero is given, without printf: dates and times are
// drawn for every row.
void AppendNumber(std::string& out, unsigned value, int width, char32_t zero)
{
    // 16 places hold any 32-bit value, which has at most 10 digits. The digits are written from
    // the end backwards, and the padding loop stops at the front of the buffer even for a larger
    // width.
    char digits[16];
    char* start = digits + sizeof digits;
    // The body runs at least once so that 0 still yields a digit: 0 with width 2 becomes "00".
    do {
        *--start = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (digits + sizeof digits - start < width && start > digits)
        *--start = '0';
    const std::string_view number(start, static_cast<size_t>(digits + sizeof digits - start));
    if (zero == U'0')
        out.append(number);
    else
        qm::AppendWithDigits(out, number, zero);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; GetDateFormatA checks that before it calls.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// 0 Sunday .. 6 Saturday.
int DayOfWeek(int year, int month, int day)
{
    // January and February count as part of the year before, which puts the leap day at the end of
    // the counted year. For 1 March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a
    // Friday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

SYSTEMTIME Now()
{
    // If the local time cannot be had, the fields stay zero; month 0 then fails the range check in
    // GetDateFormatA.
    SYSTEMTIME now{};
    qm::ToSystemTime(CTime::GetCurrentTime(), now);
    return now;
}

// Drops the marked elements together with the literal text that ties each to the time: the text
// before it, or after it when it comes first.
void DropElements(std::vector<Element>& elements, const std::vector<bool>& drop)
{
    // Without its seconds "h:mm:ss tt" becomes "h:mm tt", as the colon before ss goes too. In "tt
    // h:mm" nothing stands before tt, so the space after it goes and "h:mm" is left.
    std::vector<bool> gone(elements.size(), false);
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!drop[i])
            continue;
        gone[i] = true;
        // A literal already taken by an earlier code is not counted again; the code then takes the
        // one after it. Dropping mm and ss from "h:mm:ss" removes one colon for each and leaves
        // "h".
        if (i > 0 && elements[i - 1].code == 0 && !gone[i - 1])
            gone[i - 1] = true;
        else if (i + 1 < elements.size() && elements[i + 1].code == 0)
            gone[i + 1] = true;
    }
    std::vector<Element> kept;
    for (size_t i = 0; i < elements.size(); ++i)
        if (!gone[i])
            kept.push_back(elements[i]);
    elements.swap(kept);
}

// The time picture with what the flags leave out already dropped.
std::vector<Element> ParseTimePicture(const char* picture, DWORD flags)
{
    std::vector<Element> elements = ParsePicture(picture, "hHmst");
    const bool force24 = flags & TIME_FORCE24HOURFORMAT;
    std::vector<bool> drop(elements.size(), false);
    for (size_t i = 0; i < elements.size(); ++i) {
        const char code = elements[i].code;
        // Leaving out the minutes leaves out the seconds as well, and a forced 24-hour clock needs
        // no AM/PM marker. An h element stays here; FormatTimePicture draws it as H when 24 hours
        // are forced.
        if ((code == 's' && (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS))) ||
            (code == 'm' && (flags & TIME_NOMINUTESORSECONDS)) ||
            (code == 't' && (force24 || (flags & TIME_NOTIMEMARKER))))
            drop[i] = true;
    }
    DropElements(elements, drop);
    return elements;
}

// Parsed pictures, kept per thread so that the calls stay safe from any thread. A picture's
// elements depend only on its text and the flags, never on the locale table: the locale's own
// pictures are looked up by their text on every call, so a new table needs no invalidation.
class PictureCache {
public:
    // Part of the key because the same text splits differently by kind: M is a code in a date
    // picture and plain text in a time picture.
    enum Kind { kDate, kTime };

    // The reference is good until a later miss reuses the entry, so walk the elements without
    // another Get on the same thread in between.
    const std::vector<Element>& Get(Kind kind, const char* picture, DWORD flags)
    {
        for (Entry& e : m_entries)
            if (e.used && e.kind == kind && e.flags == flags && e.picture == picture)
                return e.elements;
        // A handful of pictures are in use at a time; the oldest entry gives way.
        Entry& e = m_entries[m_next];
        // The entries are filled in a ring: a hit does not move an entry, so the one replaced is
        // the oldest filled, not the least recently used.
        m_next = (m_next + 1) % kSize;
        e.used = true;
        e.kind = kind;
        e.flags = flags;
        // The key holds its own copy of the text, since the caller's pointer need not outlive the
        // call.
        e.picture = picture;
        e.elements = kind == kDate ? ParsePicture(picture, "dMyg") : ParseTimePicture(picture, flags);
        return e.elements;
    }

private:
    static constexpr size_t kSize = 8;
    struct Entry {
        bool used = false;
        Kind kind = kDate;
        DWORD flags = 0;
        std::string picture;
        std::vector<Element> elements;
    };
    Entry m_entries[kSize];
    size_t m_next = 0;
};

PictureCache& Pictures()
{
    thread_local PictureCache cache;
    return cache;
}

// The text of a call, built in a buffer that each thread keeps, so that no call allocates.
std::string& Scratch()
{
    thread_local std::string text;
    // The next call on this thread empties the same string, so the text must be copied out by
    // Answer before the function returns.
    text.clear();
    return text;
}

// Expects a date that has passed the checks in GetDateFormatA. On false, out may hold part of the
// text, which the caller discards.
bool FormatDatePicture(const char* picture, const SYSTEMTIME& date, char32_t zero, std::string& out)
{
    // Only the date part of the key matters: date pictures take no flags.
    for (const Element& e : Pictures().Get(PictureCache::kDate, picture, 0)) {
        switch (e.code) {
        case 0: out += e.literal; break;
        case 'd':
            if (e.count <= 2) {
                AppendNumber(out, date.wDay, e.count, zero);
            } else {
                // The locale's day names are numbered from Monday, while DayOfWeek counts from
                // Sunday: Sunday 0 becomes 6, Friday 5 becomes 4.
                const int monday0 = (DayOfWeek(date.wYear, date.wMonth, date.wDay) + 6) % 7;
                const std::string* name = Item((e.count == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + monday0);
                if (!name)
                    return false;
                out += *name;
            }
            break;
        case 'M':
            if (e.count <= 2) {
                AppendNumber(out, date.wMonth, e.count, zero);
            } else {
                const std::string* name =
                    Item((e.count == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + date.wMonth - 1);
                if (!name)
                    return false;
                out += *name;
            }
            break;
        case 'y':
            // One or two letters give the year within its century, so 2005 is "5" or "05". Three
            // or more give the whole year without padding.
            if (e.count <= 2)
                AppendNumber(out, date.wYear % 100u, e.count, zero);
            else
                AppendNumber(out, date.wYear, 1, zero);
            break;
        // A g run adds nothing, but the literal text around it stays.
        default: // era: the table holds none
            break;
        }
    }
    return true;
}

// Only the flags that change the elements or the hours form part of the cache key.
constexpr DWORD kTimePictureFlags = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER |
                                    TIME_FORCE24HOURFORMAT;

bool FormatTimePicture(const char* picture, DWORD flags, const SYSTEMTIME& time, char32_t zero, std::string& out)
{
    const bool force24 = flags & TIME_FORCE24HOURFORMAT;
    const std::string* designator = nullptr;
    bool designatorRead = false;
    // The mask keeps LOCALE_NOUSEROVERRIDE out of the key; otherwise the same elements would take
    // up two entries.
    for (const Element& e : Pictures().Get(PictureCache::kTime, picture, flags & kTimePictureFlags)) {
        const int width = e.count >= 2 ? 2 : 1;
        switch (e.code) {
        case 0: out += e.literal; break;
        case 'h':
            if (!force24) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int hour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
                AppendNumber(out, static_cast<unsigned>(hour12), width, zero);
                break;
            }
            // With 24 hours forced, h is drawn just like H.
            [[fallthrough]];
        case 'H': AppendNumber(out, time.wHour, width, zero); break;
        case 'm': AppendNumber(out, time.wMinute, width, zero); break;
        case 's': AppendNumber(out, time.wSecond, width, zero); break;
        case 't':
            // Looked up at the first t only, so a picture without a marker works even when the
            // table has no AM/PM text.
            if (!designatorRead) {
                designator = Item(time.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
                designatorRead = true;
            }
            if (!designator)
                return false;
            out += e.count >= 2 ? *designator : qm::FirstCharacter(*designator);
            break;
        }
    }
    return true;
}

// Group sizes from the right; the last one repeats when `repeat`. Amounts with fewer whole digits
// than the first group and `minimum` are not grouped.
struct Grouping {
    std::vector<int> sizes;
    bool repeat = false;
    // With a first group of 3 and a minimum of 2, 1234 stays ungrouped because 4 < 3 + 2, while
    // 12345 is grouped.
    size_t minimum = 1;
};

// Reads one-digit sizes parted by semicolons; a final 0 means that the last size repeats. "3;0"
// gives 1,234,567, "3;2;0" gives 12,34,567 and "3" alone gives 1234,567. A lone "0" leaves no
// sizes, which means no grouping.
std::optional<Grouping> ParseGroupingText(const std::string& text)
{
    Grouping grouping;
    std::vector<int> values;
    size_t start = 0;
    // The test is <= so that an empty text or a trailing semicolon still yields an empty part,
    // which is refused. It also means values is never empty after the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part.empty() || part.size() > 1 || part[0] < '0' || part[0] > '9')
            return std::nullopt;
        values.push_back(part[0] - '0');
        start = end + 1;
    }
    if (values.back() == 0) {
        values.pop_back();
        grouping.repeat = true;
    }
    // A zero is allowed only at the end; elsewhere it would be a group without digits.
    for (int v : values)
        if (v == 0)
            return std::nullopt;
    grouping.sizes = values;
    return grouping;
}

// Here a final zero has the opposite meaning from the text form: it stops the repeating. 3 gives
// 1,234,567, 32 gives 12,34,567 and 30 gives 1234,567. A lone 0 gives no sizes and so no grouping.
Grouping GroupingFromNumber(UINT value)
{
    std::string digits = std::to_string(value);
    Grouping grouping;
    if (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    else
        grouping.repeat = true;
    for (char c : digits)
        if (c != '0')
            grouping.sizes.push_back(c - '0');
    return grouping;
}

// Appends the digits with the separator between groups.
void AppendGrouped(std::string& out, const char* digits, size_t length, const Grouping& grouping,
                   const std::string& separator)
{
    // The test for empty sizes must come first, as the second one reads sizes[0].
    if (grouping.sizes.empty() || length < static_cast<size_t>(grouping.sizes[0]) + grouping.minimum) {
        out.append(digits, length);
        return;
    }
    // Cut positions from the right, then the digits with the separator at each cut.
    size_t cuts[64];
    // "1234567" in repeating threes is cut at 4 and then at 1. The cuts are found from the right,
    // so the output loop takes them from the back and writes 1, 234 and 567.
    size_t cutCount = 0;
    size_t end = length;
    for (size_t index = 0; end > 0 && cutCount < 64; ++index) {
        size_t size = 0;
        if (index < grouping.sizes.size())
            size = static_cast<size_t>(grouping.sizes[index]);
        else if (grouping.repeat)
            size = static_cast<size_t>(grouping.sizes.back());
        // Size 0 means the listed sizes are used up and do not repeat. The >= keeps a separator
        // from leading the number: "123456" is cut once, at 3.
        if (size == 0 || size >= end)
            break;
        end -= size;
        cuts[cutCount++] = end;
    }
    size_t from = 0;
    while (cutCount > 0) {
        const size_t cut = cuts[--cutCount];
        out.append(digits + from, cut - from);
        out += separator;
        from = cut;
    }
    out.append(digits + from, length - from);
}

// What FormatCurrencyValue needs, whether it comes from the locale or from the caller. The two
// orders index its pattern tables without a check, so both builders must keep them within 0 to 15
// and 0 to 3.
struct CurrencyFormat {
    int digits = 2;
    bool leadingZero = true;
    Grouping grouping;
    std::string decimal, thousand, symbol, negativeSign = "-", space = " ";
    int negativeOrder = 0;
    int positiveOrder = 0;
};

// CURRENCYFMTA has no members for the negative sign and the space, so both kinds of format take
// them from the table, or keep the defaults if it has none.
void SetSignAndSpace(CurrencyFormat& f)
{
    if (const std::string* sign = Item(LOCALE_SNEGATIVESIGN))
        f.negativeSign = *sign;
    if (const std::string* space = Item(QM_LOCALE_SCURRENCYSPACE))
        f.space = *space;
}

// Takes a null text so that the result of Item can be passed straight in. Two digits at most, so
// the sum cannot overflow; signs, blanks and values above max give no number.
std::optional<int> SmallNumber(const std::string* text, int max)
{
    if (!text || text->empty() || text->size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : *text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

std::optional<CurrencyFormat> LocaleCurrencyFormat()
{
    CurrencyFormat f;
    const auto digits = SmallNumber(Item(LOCALE_ICURRDIGITS), 9);
    const auto positive = SmallNumber(Item(LOCALE_ICURRENCY), 3);
    const auto negative = SmallNumber(Item(LOCALE_INEGCURR), 15);
    const std::string* grouping = Item(LOCALE_SMONGROUPING);
    const std::string* decimal = Item(LOCALE_SMONDECIMALSEP);
    const std::string* thousand = Item(LOCALE_SMONTHOUSANDSEP);
    const std::string* symbol = Item(LOCALE_SCURRENCY);
    // These items are required, and a table without one of them gives no format at all. The
    // minimum grouping, leading zero, sign and space have defaults.
    if (!digits || !positive || !negative || !grouping || !decimal || !thousand || !symbol)
        return std::nullopt;
    const auto groups = ParseGroupingText(*grouping);
    if (!groups)
        return std::nullopt;
    f.digits = *digits;
    f.positiveOrder = *positive;
    f.negativeOrder = *negative;
    f.grouping = *groups;
    if (const auto minimum = SmallNumber(Item(QM_LOCALE_IMINGROUPING), 9); minimum && *minimum > 0)
        f.grouping.minimum = static_cast<size_t>(*minimum);
    f.decimal = *decimal;
    f.thousand = *thousand;
    f.symbol = *symbol;
    if (const auto zero = SmallNumber(Item(LOCALE_ILZERO), 1))
        f.leadingZero = *zero == 1;
    SetSignAndSpace(f);
    return f;
}

std::optional<CurrencyFormat> GivenCurrencyFormat(const CURRENCYFMTA& given)
{
    // The limits match those of the locale's own format. The fields are unsigned in Windows, so a
    // negative number stored in one is too large and is refused here.
    if (given.NumDigits > 9 || given.LeadingZero > 1 || given.NegativeOrder > 15 || given.PositiveOrder > 3 ||
        !given.lpDecimalSep || !given.lpThousandSep || !given.lpCurrencySymbol)
        return std::nullopt;
    CurrencyFormat f;
    f.digits = static_cast<int>(given.NumDigits);
    f.leadingZero = given.LeadingZero == 1;
    f.grouping = GroupingFromNumber(given.Grouping);
    f.decimal = given.lpDecimalSep;
    f.thousand = given.lpThousandSep;
    f.symbol = given.lpCurrencySymbol;
    f.negativeOrder = static_cast<int>(given.NegativeOrder);
    f.positiveOrder = static_cast<int>(given.PositiveOrder);
    SetSignAndSpace(f);
    return f;
}

// Works on the digits as text, so no amount is too large or loses precision. "-1234.565" with two
// digits collects "123456", drops a 5, rounds to "123457" and, with groups of three and order 1,
// gives "-$1,234.57".
bool FormatCurrencyValue(const char* value, const CurrencyFormat& f, char32_t zero, std::string& out)
{
    // The whole digits, then the fraction cut or padded to the locale's digits; kept per thread,
    // so that money, drawn in every row, allocates nothing.
    thread_local std::string digits;
    digits.clear();
    const size_t keep = static_cast<size_t>(f.digits);

    // Digits, at most one '.', and an optional leading '-'; nothing else.
    const char* p = value;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    size_t wholeCount = 0, fractionCount = 0;
    // Stays 0, which is below '5', when no digit is dropped, so nothing is rounded then.
    char firstDropped = 0;
    bool point = false;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (!point) {
                digits += *p;
                ++wholeCount;
            } else {
                if (fractionCount < keep)
                    digits += *p;
                else if (fractionCount == keep)
                    firstDropped = *p;
                ++fractionCount;
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Refuses "", "-" and "."; "5." and ".5" both pass.
    if (wholeCount == 0 && fractionCount == 0)
        return false;
    // A fraction shorter than the locale's digits gets zeros.
    for (size_t i = fractionCount; i < keep; ++i)
        digits += '0';

    // Round half away from zero to the locale's digits.
    if (firstDropped >= '5') {
        // The carry runs left through the nines. "9.995" with two digits collects "999", which
        // turns to "000" and gets a 1 in front: "1000", or 10.00.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // Counted from the end, because a carry may have added a digit that wholeCount does not
    // include.
    const size_t wholeEnd = digits.size() - keep;
    size_t wholeStart = 0;
    while (wholeStart < wholeEnd && digits[wholeStart] == '0')
        ++wholeStart;
    const char* whole = digits.data() + wholeStart;
    size_t wholeLength = wholeEnd - wholeStart;
    // An amount that rounds to zero uses the positive pattern: "-0.004" with two digits shows no
    // minus sign or brackets.
    const bool isZero = wholeLength == 0 && digits.find_first_not_of('0', wholeEnd) == std::string::npos;
    // Without fraction digits a zero is written even if the format wants no leading zero; the
    // number would otherwise be empty.
    if (wholeLength == 0 && (f.leadingZero || keep == 0)) {
        whole = "0";
        wholeLength = 1;
    }

    // The position in each table is the order number Windows uses, so entries must not be moved. N
    // is the number, $ the symbol, - the sign and a space the locale's space; brackets are copied
    // as they are.
    static const char* const kPositive[] = {"$N", "N$", "$ N", "N $"};
    static const char* const kNegative[] = {"($N)", "-$N",  "$-N",  "$N-",  "(N$)", "-N$",  "N-$",   "N$-",
                                            "-N $", "-$ N", "N $-", "$ N-", "$ -N", "N- $", "($ N)", "(N $)"};
    const char* order = (negative && !isZero) ? kNegative[f.negativeOrder] : kPositive[f.positiveOrder];
    for (const char* c = order; *c; ++c) {
        switch (*c) {
        case 'N': {
            thread_local std::string number;
            // When digits are to be replaced, the number is built apart, so that the replacement
            // does not touch the symbol, sign or space already in out.
            std::string& target = zero == U'0' ? out : number;
            number.clear();
            AppendGrouped(target, whole, wholeLength, f.grouping, f.thousand);
            if (keep > 0) {
                target += f.decimal;
                target.append(digits, wholeEnd, keep);
            }
            if (zero != U'0')
                qm::AppendWithDigits(out, number, zero);
            break;
        }
        case '$': out += f.symbol; break;
        case '-': out += f.negativeSign; break;
        case ' ': out += f.space; break;
        default: out += *c; break;
        }
    }
    return true;
}

} // namespace

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size)
{
    if (!IsDefaultLocale(locale))
        return 0;
    const std::string* item = Item(type);
    return item ? Answer(*item, data, size) : 0;
}

int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, char* out, int size)
{
    // A picture of the caller's own excludes both the short and the long flag, and the two flags
    // exclude each other.
    if (!IsDefaultLocale(locale) || (flags & ~(DATE_SHORTDATE | DATE_LONGDATE | LOCALE_NOUSEROVERRIDE)) ||
        (flags & DATE_SHORTDATE && flags & DATE_LONGDATE) || (picture && (flags & (DATE_SHORTDATE | DATE_LONGDATE))))
        return 0;
    const SYSTEMTIME when = date ? *date : Now();
    // The month is tested before DaysInMonth uses it as an index. The day is tested against the
    // real month, so 29 February 2023 fails. wDayOfWeek is not read; the weekday is worked out
    // from the date.
    if (when.wYear < 1 || when.wYear > 9999 || when.wMonth < 1 || when.wMonth > 12 || when.wDay < 1 ||
        when.wDay > DaysInMonth(when.wYear, when.wMonth))
        return 0;
    // Must come before picture is replaced by the locale's own below: a caller's picture gets
    // plain digits, the locale's picture gets the locale's digits.
    const char32_t zero = picture ? U'0' : qm::LocaleZeroDigit();
    if (!picture) {
        const std::string* own = Item(flags & DATE_LONGDATE ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
        if (!own)
            return 0;
        picture = own->c_str();
    }
    std::string& text = Scratch();
    return FormatDatePicture(picture, when, zero, text) ? Answer(text, out, size) : 0;
}

int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR picture, char* out, int size)
{
    const DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT |
                        LOCALE_NOUSEROVERRIDE;
    if (!IsDefaultLocale(locale) || (flags & ~known))
        return 0;
    // Only the time fields are checked, so the date part of the caller's structure may hold
    // anything.
    const SYSTEMTIME when = time ? *time : Now();
    if (when.wHour > 23 || when.wMinute > 59 || when.wSecond > 59 || when.wMilliseconds > 999)
        return 0;
    const char32_t zero = picture ? U'0' : qm::LocaleZeroDigit();
    if (!picture) {
        const std::string* own = Item(LOCALE_STIMEFORMAT);
        if (!own)
            return 0;
        picture = own->c_str();
    }
    std::string& text = Scratch();
    return FormatTimePicture(picture, flags, when, zero, text) ? Answer(text, out, size) : 0;
}

int GetCurrencyFormatA(LCID locale, DWORD flags, LPCSTR value, const CURRENCYFMTA* format, char* out, int size)
{
    if (!IsDefaultLocale(locale) || !value || (flags & ~LOCALE_NOUSEROVERRIDE) || (format && flags))
        return 0;
    // Money is drawn in every row: the locale's format is read from the table once per thread.
    thread_local unsigned cachedGeneration = 0;
    thread_local std::optional<CurrencyFormat> cached;
    if (!format && cachedGeneration != qm::LocaleTableGeneration()) {
        // The generation is noted even when no format can be built. The empty result is then kept,
        // and calls without a format of their own answer 0 until the table changes.
        cachedGeneration = qm::LocaleTableGeneration();
        cached = LocaleCurrencyFormat();
    }
    std::optional<CurrencyFormat> given;
    if (format)
        given = GivenCurrencyFormat(*format);
    const std::optional<CurrencyFormat>& f = format ? given : cached;
    if (!f)
        return 0;
    std::string& text = Scratch();
    return FormatCurrencyValue(value, *f, format ? U'0' : qm::LocaleZeroDigit(), text) ? Answer(text, out, size) : 0;
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, int defaultValue)
{
    // Any section but "intl" gives the default, as does a key the table lacks.
    if (!section || !key || qm::CompareNoCase(section, "intl") != 0)
        return static_cast<UINT>(defaultValue);
    const int* value = qm::CurrentLocaleTable().FindIntl(key);
    return static_cast<UINT>(value ? *value : defaultValue);
}

namespace qm {
// On failure out is left as it was. A tm counts years from 1900 and months from 0, so 124 and 1
// become 2024 and 2. The weekday and milliseconds stay 0.
bool ToSystemTime(const CTime& time, SYSTEMTIME& out)
{
    std::tm tm{};
    if (!time.GetLocalTm(tm))
        return false;
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(tm.tm_year + 1900);
    out.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out.wDay = static_cast<WORD>(tm.tm_mday);
    out.wHour = static_cast<WORD>(tm.tm_hour);
    out.wMinute = static_cast<WORD>(tm.tm_min);
    out.wSecond = static_cast<WORD>(tm.tm_sec);
    return true;
}

char32_t LocaleZeroDigit()
{
    // Read for every date, time and amount drawn: kept per thread until the table changes.
    thread_local unsigned generation = 0;
    thread_local char32_t zero = U'0';
    if (generation != LocaleTableGeneration()) {
        generation = LocaleTableGeneration();
        // Reset first, so that a new table without usable native digits goes back to plain ones.
        zero = U'0';
        const std::string* substitution = Item(LOCALE_IDIGITSUBSTITUTION);
        const std::string* digits = Item(LOCALE_SNATIVEDIGITS);
        // The native digits are used only when the substitution item is "2" and their text starts
        // with a character whose digit value is 0.
        if (substitution && *substitution == "2" && digits && !digits->empty()) {
            size_t pos = 0;
            const char32_t first = DecodeUtf8(*digits, pos);
            if (DigitValue(first) == 0)
                zero = first;
        }
    }
    return zero;
}

bool LocaleInfoText(LCTYPE type, CString& out)
{
    // An item longer than 255 bytes does not fit with its terminator; the answer is then false and
    // out is unchanged.
    char buffer[256];
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) == 0)
        return false;
    out = buffer;
    return true;
}
} // namespace qm
