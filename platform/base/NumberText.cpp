#include "platform/base/NumberText.h"

#include <charconv>

namespace qm {

bool ParseInteger(std::string_view text, long long& value)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    // from_chars takes a '-' but no '+'.
    if (at < text.size() && text[at] == '+' && at + 1 < text.size() && text[at + 1] != '-')
        ++at;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    long long parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

} // namespace qm
