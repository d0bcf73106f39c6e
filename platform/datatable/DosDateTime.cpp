#include "platform/datatable/DosDateTime.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/TypedText.h"

namespace qm::datatable {

namespace {

// One piece of a pattern: a run of one field letter, or literal text (field 0).
struct Piece {
    char field = 0;
    int count = 0;
    std::string literal;
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Date patterns: D, M and Y runs in either case. Time patterns: h, H, m, s runs and "PM" or "P"
// (field 'P', count 2 or 1). Quoted text is literal, never a field.
std::vector<Piece> SplitPattern(std::string_view pattern, bool time)
{
    std::vector<Piece> pieces;
    auto literal = [&](std::string_view text) {
        if (pieces.empty() || pieces.back().field != 0)
            pieces.push_back(Piece{});
        pieces.back().literal.append(text);
    };
    auto fieldOf = [time](char c) -> char {
        if (!time)
            return Upper(c) == 'D' || Upper(c) == 'M' || Upper(c) == 'Y' ? Upper(c) : 0;
        return c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 'P' ? c : 0;
    };
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            size_t end = i + 1;
            if (end < pattern.size() && pattern[end] == '\'') { // '' outside quotes: a quote
                literal("'");
                i = end + 1;
                continue;
            }
            std::string text;
            while (end < pattern.size()) {
                if (pattern[end] == '\'') {
                    if (end + 1 < pattern.size() && pattern[end + 1] == '\'') {
                        text += '\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                text += pattern[end++];
            }
            literal(text);
            i = end + 1;
        } else if (const char field = fieldOf(c); field == 'P') {
            const bool both = i + 1 < pattern.size() && pattern[i + 1] == 'M';
            pieces.push_back(Piece{'P', both ? 2 : 1, {}});
            i += both ? 2 : 1;
        } else if (field != 0) {
            size_t n = 0;
            while (i + n < pattern.size() && fieldOf(pattern[i + n]) == field)
                ++n;
            pieces.push_back(Piece{field, static_cast<int>(n), {}});
            i += n;
        } else {
            literal(pattern.substr(i, 1));
            ++i;
        }
    }
    return pieces;
}

void AppendNumber(std::string& out, int value, int width, char32_t zero)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    AppendWithDigits(out, digits, zero);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(std::string text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The digit groups of a text, in order, with how many digits each had.
struct Group {
    int value;
    int digits;
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Group> DigitGroups(std::string_view text)
{
    std::vector<Group> groups;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsAsciiDigit(text[i])) {
            ++i;
            continue;
        }
        int value = 0, digits = 0;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            if (digits < 9)
                value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        groups.push_back({value, digits});
    }
    return groups;
}

// The century rule matters within the DOS range: 2000 is a leap year, 2100 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A text as folded characters, for case-insensitive matching character by character.
std::u32string Folded(std::string_view text)
{
    std::u32string out;
    for (size_t pos = 0; pos < text.size();)
        out += FoldCase(DecodeUtf8(text, pos));
    return out;
}

bool IsLetter(char32_t c)
{
    return c >= 0x80 ? std::iswalpha(static_cast<wint_t>(c)) != 0 : (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

struct Word {
    std::u32string folded;
    bool pm;
    bool alone; // a single letter: counts only where no letter touches it
};

void AddWord(std::vector<Word>& words, std::u32string folded, bool pm, bool alone)
{
    if (folded.empty())
        return;
    for (const Word& w : words)
        if (w.folded == folded)
            return; // the first meaning given stays; a word both designators share means neither
    words.push_back(Word{std::move(folded), pm, alone});
}

// The designator words that a typed time may hold, the locale's first.
std::vector<Word> DesignatorWords(const Designators& designators)
{
    const std::u32string am = Folded(TrimBlanks(PlainTypedText(designators.am)));
    const std::u32string pm = Folded(TrimBlanks(PlainTypedText(designators.pm)));
    std::vector<Word> words;
    if (am != pm) {
        AddWord(words, am, false, false);
        AddWord(words, pm, true, false);
        // Their first letters, as a "P" pattern shows them, where the two differ.
        if (!am.empty() && !pm.empty() && am[0] != pm[0]) {
            AddWord(words, am.substr(0, 1), false, true);
            AddWord(words, pm.substr(0, 1), true, true);
        }
    }
    AddWord(words, U"am", false, false);
    AddWord(words, U"pm", true, false);
    AddWord(words, U"a", false, true);
    AddWord(words, U"p", true, true);
    return words;
}

// Which designator the text holds: the first word found, the longest that fits where it stands.
// Nothing (0), morning (1) or afternoon (2).
int FindDesignator(std::string_view plainText, const Designators& designators)
{
    const std::vector<Word> words = DesignatorWords(designators);
    const std::u32string text = Folded(plainText);
    for (size_t i = 0; i < text.size(); ++i) {
        const Word* best = nullptr;
        for (const Word& w : words) {
            if (text.compare(i, w.folded.size(), w.folded) != 0)
                continue;
            if (w.alone && ((i > 0 && IsLetter(text[i - 1])) ||
                            (i + w.folded.size() < text.size() && IsLetter(text[i + w.folded.size()]))))
                continue;
            if (!best || w.folded.size() > best->folded.size())
                best = &w;
        }
        if (best)
            return best->pm ? 2 : 1;
    }
    return 0;
}

} // namespace

std::string FormatDosDate(std::uint16_t value, std::string_view pattern, char32_t zero)
{
    if (pattern.empty())
        pattern = "YYYY-MM-DD";
    std::string out;
    for (const Piece& p : SplitPattern(pattern, false)) {
        switch (p.field) {
        case 'D': AppendNumber(out, DosDateDay(value), p.count >= 2 ? 2 : 1, zero); break;
        case 'M': AppendNumber(out, DosDateMonth(value), p.count >= 2 ? 2 : 1, zero); break;
        case 'Y':
            if (p.count <= 2)
                AppendNumber(out, DosDateYear(value) % 100, 2, zero);
            else
                AppendNumber(out, DosDateYear(value), 4, zero);
            break;
        default: out += p.literal; break;
        }
    }
    return out;
}

std::string FormatDosTime(std::uint16_t value, std::string_view pattern, const Designators& designators, char32_t zero)
{
    if (pattern.empty())
        pattern = "HH:mm";
    const int hour = DosTimeHour(value);
    const std::vector<Piece> pieces = SplitPattern(pattern, true);
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const int width = p.count >= 2 ? 2 : 1;
        switch (p.field) {
        case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, width, zero); break;
        case 'H': AppendNumber(out, hour, width, zero); break;
        case 'm': AppendNumber(out, DosTimeMinute(value), width, zero); break;
        case 's': break; // seconds are not shown; their separator was left out with them
        case 'P': {
            const std::string& d = hour >= 12 ? designators.pm : designators.am;
            out += p.count == 2 ? d : FirstCharacter(d);
            break;
        }
        default: {
            // The separator that leads only to the seconds goes with them.
            const bool beforeSeconds = i + 1 < pieces.size() && pieces[i + 1].field == 's';
            if (!beforeSeconds)
                out += p.literal;
            break;
        }
        }
    }
    // An empty designator leaves no blank behind.
    return TrimBlanks(std::move(out));
}

std::optional<std::uint16_t> ParseDosDate(std::string_view typed, std::string_view pattern)
{
    if (pattern.empty())
        pattern = "YYYY-MM-DD";
    // Field order and widths from the pattern.
    std::string order;
    std::vector<int> widths;
    for (const Piece& p : SplitPattern(pattern, false)) {
        if (p.field != 0 && order.find(p.field) == std::string::npos) {
            order += p.field;
            widths.push_back(p.field == 'Y' ? (p.count <= 2 ? 2 : 4) : 2);
        }
    }
    if (order.size() != 3)
        return std::nullopt;
    const std::string text = PlainTypedText(typed);
    std::vector<Group> groups = DigitGroups(text);
    if (groups.size() == 1) {
        // Digits typed without separators: split them by the pattern's widths.
        const Group all = groups.front();
        const int want = widths[0] + widths[1] + widths[2];
        if (all.digits != want)
            return std::nullopt;
        std::string digits;
        for (char ch : text)
            if (IsAsciiDigit(ch))
                digits += ch;
        groups.clear();
        size_t at = 0;
        for (int w : widths) {
            int v = 0;
            for (size_t k = 0; k < static_cast<size_t>(w); ++k)
                v = v * 10 + (digits[at + k] - '0');
            groups.push_back({v, w});
            at += static_cast<size_t>(w);
        }
    }
    if (groups.size() != 3)
        return std::nullopt;
    int day = 0, month = 0, year = 0, yearDigits = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (groups[k].digits > 4)
            return std::nullopt;
        if (order[k] == 'D')
            day = groups[k].value;
        else if (order[k] == 'M')
            month = groups[k].value;
        else {
            year = groups[k].value;
            yearDigits = groups[k].digits;
        }
    }
    if (yearDigits <= 2)
        year += year < 80 ? 2000 : 1900;
    if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return PackDosDate(year, month, day);
}

namespace {

// Whether the marks between the digit groups are ones a time may hold: blanks, letters (an "h",
// a designator), ':' and the pattern's own separators. Anything else there, such as a date's '/',
// '-' or (where the pattern has none) '.', means the text is no time.
bool SeparatorsFitTime(std::string_view text, std::string_view plainPattern)
{
    size_t first = text.size(), last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsAsciiDigit(text[i])) {
            first = std::min(first, i);
            last = i;
        }
    }
    for (size_t i = first; i < last; ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || IsAsciiDigit(c) || IsBlank(c) || c == ':' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
            continue;
        if (plainPattern.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::uint16_t> ParseDosTime(std::string_view typed, std::string_view pattern,
                                          const Designators& designators)
{
    bool twelveHour = false;
    for (const Piece& p : SplitPattern(pattern, true))
        twelveHour = twelveHour || p.field == 'h';
    const std::string text = PlainTypedText(typed);
    std::vector<Group> groups = DigitGroups(text);
    if (groups.empty() || groups.size() > 3)
        return std::nullopt;
    if (!SeparatorsFitTime(text, PlainTypedText(pattern.empty() ? std::string_view("HH:mm") : pattern)))
        return std::nullopt;
    // A third group is the seconds: at most two digits, under a minute.
    if (groups.size() == 3 && (groups[2].digits > 2 || groups[2].value > 59))
        return std::nullopt;
    int hour = groups[0].value, minute = 0;
    if (groups.size() == 1 && groups[0].digits >= 3) {
        if (groups[0].digits > 4)
            return std::nullopt;
        hour = groups[0].value / 100;
        minute = groups[0].value % 100;
    } else {
        if (groups[0].digits > 2)
            return std::nullopt;
        if (groups.size() >= 2) {
            if (groups[1].digits > 2)
                return std::nullopt;
            minute = groups[1].value;
        }
    }
    const int designator = FindDesignator(text, designators);
    if (designator == 2 && hour >= 1 && hour <= 11)
        hour += 12;
    else if (hour == 12 && (designator == 1 || (twelveHour && designator == 0)))
        hour = 0;
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return PackDosTime(hour, minute, 0);
}

} // namespace qm::datatable
