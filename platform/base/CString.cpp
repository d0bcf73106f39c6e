/*
 * Implements the text class over a byte string, with free functions that read it as UTF-8. Case
 * mapping, comparison and counting walk the text through one decoder, which advances a byte
 * position and turns each undecodable byte into a value of its own, so damaged text still passes
 * through. Cuts ask the boundary functions where a character starts or ends, while searching,
 * trimming and editing work on plain bytes and byte indexes.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// UTF-8 bytes after the lead byte have 10 as their top two bits.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

char32_t DecodeAt(std::string_view text, size_t& pos) { return qm::DecodeUtf8(text, pos); }

char32_t FoldCase(char32_t cp) { return qm::FoldCase(cp); }

// Like qm::AppendUtf8, but a lone byte kept by DecodeAt goes back out as that byte.
void AppendCharacter(std::string& out, char32_t cp)
{
    if (cp >= 0xDC80 && cp <= 0xDCFF)
        out += static_cast<char>(cp - 0xDC00);
    else
        qm::AppendUtf8(out, cp);
}

// Rebuilds the text one character at a time, so the result may have a different byte length from
// the source.
template <typename Map>
std::string MapCase(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = DecodeAt(text, pos);
        const char32_t mapped = map(cp);
        // An unchanged character is copied as its source bytes rather than encoded again, so it
        // comes out exactly as it went in.
        if (mapped == cp)
            out.append(text.substr(start, pos - start));
        else
            AppendCharacter(out, mapped);
    }
    return out;
}

// These are all ASCII, which never occurs inside a multibyte sequence, so testing single bytes
// cannot split a character.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

namespace qm {

// Takes the sequence length and the top bits from the lead byte, then adds six bits per
// continuation byte. For C3 A9, the lead gives 3 and the next byte 0x29, so the result is 3 * 64 +
// 41 = 0xE9 and pos moves by 2. The caller must ensure pos < text.size(); pos always advances,
// which is what ends the callers' loops.
char32_t DecodeUtf8(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // C0 and C1 are left out because they could only encode values below 0x80, which have a
    // one-byte form; F5 and above would exceed the Unicode range.
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        cp = lead & 0x07;
    }
    // The last byte needed is at pos + extra, so it must lie below the size. A stray continuation
    // byte also ends here, with extra still 0.
    if (extra == 0 || pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xDC00 + lead;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if (!IsContinuation(byte)) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives 0xDCC3 and then 'A'.
            ++pos;
            return 0xDC00 + lead;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

char32_t FoldCase(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= 0xDC80 && cp <= 0xDCFF)
        return cp;
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(cp)));
}

// Picks the shortest form by range, the reverse of DecodeUtf8: 0xE9 is below 0x800, so it becomes
// C0 | 3 and 80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// In the bytes 61 C3 A9, a cut at 2 lands on A9, steps back to C3 at 1, and since 1 + 2 > 2 the
// answer is 1. A position at or past the end gives the size.
size_t CharBoundaryAtOrBefore(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return text.size();
    // Step back over at most three continuation bytes to the lead byte, if there is a valid one.
    size_t p = pos;
    int steps = 0;
    while (p > 0 && steps < 3 && IsContinuation(static_cast<unsigned char>(text[p]))) {
        --p;
        ++steps;
    }
    // The byte at pos is no continuation byte, or pos is 0, so the cut already lies between
    // characters.
    if (p == pos)
        return pos;
    const auto lead = static_cast<unsigned char>(text[p]);
    int len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (len > 1 && p + static_cast<size_t>(len) > pos)
        return p; // the cut falls inside the sequence that starts at p
    // The sequence ends at or before pos, or no lead byte was found, so the continuation bytes
    // here are strays and may be cut apart.
    return pos;
}

size_t CharBoundaryAtOrAfter(std::string_view text, size_t pos)
{
    const size_t before = CharBoundaryAtOrBefore(text, pos);
    if (before == pos)
        return pos;
    // The cut is inside a character: decode it from its start to find its end. For 61 C3 A9 and
    // pos 2, that goes from 1 to 3.
    size_t p = before;
    DecodeAt(text, p);
    return std::min(p, text.size());
}

std::string FirstCharacter(std::string_view text)
{
    // A cut at or after byte 1 covers the whole first character: 1 for a plain letter, 2 for C3
    // A9.
    return std::string(text.substr(0, text.empty() ? 0 : CharBoundaryAtOrAfter(text, 1)));
}

size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        DecodeAt(text, pos);
        ++count;
    }
    return count;
}

// Orders by folded code point, not by the locale's collation; when one text is the start of the
// other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const char32_t ca = FoldCase(DecodeAt(a, pa));
        const char32_t cb = FoldCase(DecodeAt(b, pb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < a.size())
        return 1;
    if (pb < b.size())
        return -1;
    return 0;
}

} // namespace qm

CString::CString(const char* text, int length)
{
    // Copies exactly length bytes without looking for a terminating zero, so text must hold that
    // many.
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return {};
    const size_t cut = qm::CharBoundaryAtOrBefore(m_text, static_cast<size_t>(count));
    return CString(m_text.substr(0, cut));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return {};
    if (static_cast<size_t>(count) >= m_text.size())
        return *this;
    // The start moves forward, never back, so the result keeps within count bytes: the last 1 byte
    // of 61 C3 A9 gives an empty text.
    const size_t start = qm::CharBoundaryAtOrAfter(m_text, m_text.size() - static_cast<size_t>(count));
    return CString(m_text.substr(start));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (static_cast<size_t>(first) >= m_text.size())
        return {};
    return CString(m_text.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || static_cast<size_t>(first) >= m_text.size())
        return {};
    const size_t start = static_cast<size_t>(first);
    const size_t end64 = std::min(m_text.size(), start + static_cast<size_t>(count));
    const size_t end = qm::CharBoundaryAtOrBefore(m_text, end64);
    // Moving the end back can reach or pass the start, as when one byte is asked of a two-byte
    // character; without this test the length would wrap around.
    if (end <= start)
        return {};
    return CString(m_text.substr(start, end - start));
}

bool CString::Truncate(int maxBytes)
{
    if (maxBytes < 0)
        maxBytes = 0;
    if (m_text.size() <= static_cast<size_t>(maxBytes))
        return false;
    // May keep fewer than maxBytes: 61 C3 A9 truncated to 2 leaves one byte.
    m_text.resize(qm::CharBoundaryAtOrBefore(m_text, static_cast<size_t>(maxBytes)));
    return true;
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= m_text.size())
        return -1;
    const auto pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for one character, a start equal to the length is allowed, so an empty sub
    // is found at the end.
    if (!sub || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const auto pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const auto pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* chars) const
{
    if (!chars)
        return -1;
    const auto pos = m_text.find_first_of(chars);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Compare(const char* other) const
{
    const int r = m_text.compare(other ? other : "");
    // Reduces the library's result, whose size is unspecified, to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const { return qm::CompareNoCase(m_text, other ? other : ""); }

CString& CString::MakeUpper()
{
    m_text = MapCase(m_text, [](char32_t cp) -> char32_t {
        if (cp < 0x80)
            return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
        if (cp >= 0xDC80 && cp <= 0xDCFF)
            return cp;
        return static_cast<char32_t>(std::towupper(static_cast<wint_t>(cp)));
    });
    return *this;
}

CString& CString::MakeLower()
{
    m_text = MapCase(m_text, FoldCase);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && IsSpace(m_text[i]))
        ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_text.size();
    while (n > 0 && IsSpace(m_text[n - 1]))
        --n;
    m_text.resize(n);
    return *this;
}

CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_text.size() && m_text[i] == ch)
        ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t n = m_text.size();
    while (n > 0 && m_text[n - 1] == ch)
        --n;
    m_text.resize(n);
    return *this;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at every position, so it replaces nothing.
    if (!from || !*from)
        return 0;
    const std::string f(from), t(to ? to : "");
    int count = 0;
    size_t pos = 0;
    while ((pos = m_text.find(f, pos)) != std::string::npos) {
        m_text.replace(pos, f.size(), t);
        // Continue after the inserted text, so that replacing "a" with "aa" does not find its own
        // output for ever.
        pos += t.size();
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    const auto before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

// Clamps the index into the text, inserts nothing for a null text, and answers the resulting
// length in bytes.
int CString::Insert(int index, const char* text)
{
    if (index < 0)
        index = 0;
    if (static_cast<size_t>(index) > m_text.size())
        index = GetLength();
    if (text)
        m_text.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // A count reaching past the end deletes just up to the end.
    if (count > 0 && static_cast<size_t>(index) < m_text.size())
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::FormatV(const char* format, va_list args)
{
    // The measuring pass uses up an argument list, so it works on a copy and leaves args for the
    // real pass.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    // Formatting goes to a separate buffer with room for the terminating zero; the old text stays
    // intact until the end, so an argument may point into this same object.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text.assign(buffer.data(), static_cast<size_t>(needed));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatted aside first: if formatting fails, extra is empty and the existing text is
    // unchanged.
    CString extra;
    va_list args;
    va_start(args, format);
    extra.FormatV(format, args);
    va_end(args);
    m_text += extra.m_text;
}
