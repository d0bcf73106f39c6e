#include "platform/datatable/TextCellOrder.h"

#include <algorithm>

#include "platform/base/CString.h"

namespace qm::datatable {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsGroupMark(char c, char decimal) { return c != decimal && (c == ',' || c == '.' || c == '\''); }

struct Number {
    std::string_view whole;    // digits and group marks, leading zeros dropped
    size_t wholeDigits = 0;    // digits of `whole`
    std::string_view fraction; // digits after the decimal separator
};

// Reads the number that starts at `at` (a digit) and moves `at` past it.
Number ReadNumber(std::string_view s, size_t& at, char decimal)
{
    while (at + 1 < s.size() && s[at] == '0' && IsDigit(s[at + 1]))
        ++at;
    Number n;
    const size_t start = at;
    while (at < s.size()) {
        if (IsDigit(s[at]))
            ++n.wholeDigits;
        else if (!(IsGroupMark(s[at], decimal) && at + 1 < s.size() && IsDigit(s[at + 1])))
            break;
        ++at;
    }
    n.whole = s.substr(start, at - start);
    if (at + 1 < s.size() && s[at] == decimal && IsDigit(s[at + 1])) {
        const size_t from = ++at;
        while (at < s.size() && IsDigit(s[at]))
            ++at;
        n.fraction = s.substr(from, at - from);
    }
    return n;
}

int CompareNumbers(const Number& a, const Number& b, char decimal)
{
    if (a.wholeDigits != b.wholeDigits)
        return a.wholeDigits < b.wholeDigits ? -1 : 1;
    for (size_t i = 0, j = 0; i < a.whole.size() && j < b.whole.size(); ++i, ++j) {
        while (IsGroupMark(a.whole[i], decimal))
            ++i;
        while (IsGroupMark(b.whole[j], decimal))
            ++j;
        if (a.whole[i] != b.whole[j])
            return a.whole[i] < b.whole[j] ? -1 : 1;
    }
    const size_t n = std::max(a.fraction.size(), b.fraction.size());
    for (size_t i = 0; i < n; ++i) {
        const char da = i < a.fraction.size() ? a.fraction[i] : '0';
        const char db = i < b.fraction.size() ? b.fraction[i] : '0';
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

} // namespace

int CompareCellTexts(std::string_view a, std::string_view b, bool noCase, char decimal)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = IsDigit(a[i]), digitB = IsDigit(b[j]);
        if (digitA && digitB) {
            const Number na = ReadNumber(a, i, decimal), nb = ReadNumber(b, j, decimal);
            if (const int c = CompareNumbers(na, nb, decimal))
                return c;
            continue;
        }
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        if (noCase && ((ca | cb) & 0x80)) // beyond ASCII: compared per character from here
            return qm::CompareNoCase(a.substr(i), b.substr(j));
        if (noCase) {
            ca = Folded(ca);
            cb = Folded(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal in value ("07" and "7", or "Alpha" and "alpha" without case): the plain texts decide,
    // so that the order stays a strict one.
    if (noCase)
        return 0;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CellTextSortKey(std::string_view text, bool noCase, char decimal, unsigned char (&key)[kSortKeyBytes],
                     bool& decides)
{
    std::fill(std::begin(key), std::end(key), static_cast<unsigned char>(0));
    size_t n = 0;
    bool whole = true;
    bool lossless = true;
    auto put = [&](unsigned char b) {
        if (n < kSortKeyBytes)
            key[n++] = b;
        else
            whole = false;
    };
    for (size_t i = 0; i < text.size() && whole;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsDigit(static_cast<char>(c))) {
            // A number: its class ('0' orders as any digit does against other characters), its
            // count of whole digits, the digits, the fraction without trailing zeros, an end.
            const size_t from = i;
            const Number number = ReadNumber(text, i, decimal);
            if (number.wholeDigits >= 0x100)
                return false;
            put('0');
            put(static_cast<unsigned char>(number.wholeDigits));
            for (char d : number.whole)
                if (IsDigit(d))
                    put(static_cast<unsigned char>(d));
            std::string_view fraction = number.fraction;
            while (!fraction.empty() && fraction.back() == '0')
                fraction.remove_suffix(1);
            // Leading zeros, group marks and trailing zeros leave the key: such texts tie.
            lossless = lossless && number.whole.data() == text.data() + from &&
                       number.whole.size() == number.wholeDigits && fraction.size() == number.fraction.size();
            for (char d : fraction)
                put(static_cast<unsigned char>(d));
            put(0);
            continue;
        }
        if (noCase) {
            if (c & 0x80)
                return false; // folded per character by the full comparison
            c = Folded(c);
        }
        put(c);
        ++i;
    }
    decides = whole && (noCase || lossless);
    return true;
}

} // namespace qm::datatable
