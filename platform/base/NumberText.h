// Numbers read from text the same way whatever the process's C library locale is: the
// application runs in the user's locale (its toolkit sets it), where strtof and printf would take
// the locale's own decimal point.
#pragma once

#include <string_view>

namespace qm {

// A whole text that is a base-10 integer, as strtol reads it: leading blanks, an optional sign,
// digits and nothing after them. False for anything else or a value beyond long long.
bool ParseInteger(std::string_view text, long long& value);

} // namespace qm
