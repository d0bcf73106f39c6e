// The load rules of the program's profile values: each value is read once and, when it is out
// of range, replaced by the rule of its own.
#pragma once

#include <initializer_list>

namespace qm::app {

// value when it is one of kept, else fallback.
int KeepOrDefault(int value, std::initializer_list<int> kept, int fallback);
// "NumMRUFileList": 4 to 9.
int ClampRecentFileCount(int value);
// "AutoSaveMinutes" as text: leading blanks, an optional sign and digits, as "%d" reads it; 0
// when there are no digits.
int ParseDecimalText(const char* text);
// The web page addresses ("ProductWebPage", "SupportWebPage", "CompanyWebPage"): a whole http or
// https address with a host and no blanks; anything else is not an address to open.
bool IsWebAddress(const char* text);

} // namespace qm::app
