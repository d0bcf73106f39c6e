#include "platform/base/TypedText.h"

#include <algorithm>
#include <iterator>

#include "platform/base/CString.h"

namespace qm {
namespace {

// The zero of every run of ten decimal digits (Unicode 14), in order.
constexpr char32_t kZeros[] = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};

} // namespace

int DigitValue(char32_t cp)
{
    if (cp >= '0' && cp <= '9')
        return static_cast<int>(cp - '0');
    if (cp < 0x660)
        return -1;
    // The last zero at or below cp; cp is its digit when it lies within ten of it.
    const auto* after = std::upper_bound(std::begin(kZeros), std::end(kZeros), cp);
    const char32_t zero = *(after - 1);
    return cp - zero < 10 ? static_cast<int>(cp - zero) : -1;
}

bool IsDirectionMark(char32_t cp)
{
    return cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

std::string PlainTypedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (IsDirectionMark(cp)) {
            continue;
        } else if (const int digit = DigitValue(cp); digit >= 0) {
            out += static_cast<char>('0' + digit);
        } else if (cp >= 0xFF01 && cp <= 0xFF5E) { // full-width forms of '!' to '~'
            out += static_cast<char>(cp - 0xFF01 + '!');
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

void AppendWithDigits(std::string& out, std::string_view text, char32_t zero)
{
    if (zero == U'0' || DigitValue(zero) != 0) {
        out.append(text);
        return;
    }
    for (char c : text) {
        if (c >= '0' && c <= '9')
            AppendUtf8(out, zero + static_cast<char32_t>(c - '0'));
        else
            out += c;
    }
}

std::string WithDigits(std::string_view text, char32_t zero)
{
    std::string out;
    AppendWithDigits(out, text, zero);
    return out;
}

} // namespace qm
