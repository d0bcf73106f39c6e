/*
 * Repairs or rejects single settings values: numbers are brought into range or replaced, text is
 * parsed to an int or tested as a web address. The functions share no state and can be called in
 * any order.
 */
#include "app/AppProfile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

namespace qm::app {

int KeepOrDefault(int value, std::initializer_list<int> kept, int fallback)
{
    return std::find(kept.begin(), kept.end(), value) != kept.end() ? value : fallback;
}

int ClampRecentFileCount(int value) { return std::clamp(value, 4, 9); }

int ParseDecimalText(const char* text)
{
    if (!text)
        return 0;
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    bool any = false;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        any = true;
        // Stops growing at 2147483648, so a long run of digits cannot overflow. That is one above
        // INT_MAX, which lets "-2147483648" come out exactly, while "2147483648" is clamped to
        // 2147483647.
        value = std::min<long long>(value * 10 + (*text++ - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (!any)
        return 0;
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool IsWebAddress(const char* text)
{
    if (!text)
        return false;
    const std::string address(text);
    std::size_t host = 0;
    if (address.rfind("https://", 0) == 0)
        host = 8;
    else if (address.rfind("http://", 0) == 0)
        host = 7;
    else
        return false;
    if (host >= address.size() || address[host] == '/')
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
    });
}

} // namespace qm::app
