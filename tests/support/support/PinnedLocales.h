// Fixed locale tables for tests, so that texts never depend on the machine's locale: "en_US",
// "en_GB", "de_DE", "fr_FR" and "ja_JP", with the values their users see on a desktop.
#pragma once

#include <string>

#include "platform/base/LocaleFormatValues.h"
#include "platform/base/LocaleTable.h"

namespace qm::test {

// The table of one of the names above (an empty table for any other name).
CLocaleTable PinnedLocaleTable(const char* name);

// Makes a table current, with the time and decimal separators it gives, for one test; the empty
// table and the default formats come back when the guard ends.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : ScopedLocale(PinnedLocaleTable(name)) {}
    explicit ScopedLocale(const CLocaleTable& table);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Changes one item of the current table, or (SetFormats) the formats, for this test.
    void Set(LCTYPE type, const CString& value);
    void Remove(LCTYPE type);
    void SetFormats(const CLocaleFormatValues& formats);

private:
    CLocaleTable m_table;
};

// Sets the process's C library locale (every category, as the application's toolkit sets it from
// the user's environment) to the glibc locale name, "de_DE.UTF-8" say, for one test, and gives
// the test main's back when the guard ends. ok() is false when the system lacks the locale.
class ScopedProcessLocale {
public:
    explicit ScopedProcessLocale(const char* name);
    ~ScopedProcessLocale();
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

} // namespace qm::test
