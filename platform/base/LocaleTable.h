// The user's locale as a table of values: the items the Windows locale functions read
// (LocaleApi.h) and the two win.ini [intl] integers, "iDate" and "iTime".
//
// The application fills the table from the user's locale once at start-up, before any other
// thread runs; tests fill it directly. Until then the table is empty: every locale call fails and
// every text takes its fallback.
#pragma once

#include <map>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Flag of GetLocaleInfo's item argument; the table has no user overrides, so it changes nothing.
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000u;

constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SGROUPING = 0x10;     // "3;0": groups of three; "3;2;0": three, then twos
constexpr LCTYPE LOCALE_ILZERO = 0x12;        // "1": leading zero before the decimal separator
constexpr LCTYPE LOCALE_SNATIVEDIGITS = 0x13; // the locale's ten digits, "0123456789" or "٠١٢٣٤٥٦٧٨٩"
constexpr LCTYPE LOCALE_SCURRENCY = 0x14;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr LCTYPE LOCALE_SMONGROUPING = 0x18;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x19; // "0".."9"
constexpr LCTYPE LOCALE_ICURRENCY = 0x1B;   // positive order 0..3 (see LocaleApi.h)
constexpr LCTYPE LOCALE_INEGCURR = 0x1C;    // negative order 0..15 (see LocaleApi.h)
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
constexpr LCTYPE LOCALE_S1159 = 0x28;     // AM designator
constexpr LCTYPE LOCALE_S2359 = 0x29;     // PM designator
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A; // Monday; SDAYNAME7 (0x30) is Sunday
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38; // January .. SMONTHNAME12 (0x43)
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
constexpr LCTYPE LOCALE_SPOSITIVESIGN = 0x50;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x51;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_IDIGITSUBSTITUTION = 0x1014; // "2": the locale's formats show SNATIVEDIGITS
// Our own item: the space that the currency orders with a blank put between the amount and the
// symbol. Windows always puts " "; locales such as de_DE want a no-break space there. Absent: " ".
constexpr LCTYPE QM_LOCALE_SCURRENCYSPACE = 0x7F000001u;
// Our own item: how many digits must stand before the first group for the amount to be grouped at
// all: "1" (1,234) as Windows always groups, "2" where the locale writes 1234 but 12 345 (bg_BG,
// es_ES). Absent: "1".
constexpr LCTYPE QM_LOCALE_IMINGROUPING = 0x7F000002u;

class CLocaleTable {
public:
    // Sets an item (UTF-8 text, as every CString).
    void Set(LCTYPE type, const CString& value) { m_items[type & ~LOCALE_NOUSEROVERRIDE] = value.str(); }
    // Removes an item, so that asking for it fails.
    void Remove(LCTYPE type) { m_items.erase(type & ~LOCALE_NOUSEROVERRIDE); }
    // The item's text, or nullptr when the table has none.
    const std::string* Find(LCTYPE type) const;

    // win.ini [intl] integers; absent keys read as the caller's default.
    void SetIntl(const CString& key, int value) { m_intl[key.str()] = value; }
    void RemoveIntl(const CString& key) { m_intl.erase(key.str()); }
    const int* FindIntl(const CString& key) const;

    bool IsEmpty() const { return m_items.empty() && m_intl.empty(); }

private:
    std::map<LCTYPE, std::string> m_items;
    std::map<std::string, int> m_intl;
};

namespace qm {
// The table of the user's default locale, read by every locale call.
const CLocaleTable& CurrentLocaleTable();
// Replaces it (at start-up, or in a test; an empty table makes every locale call fail).
void SetCurrentLocaleTable(const CLocaleTable& table);
// Changes with every SetCurrentLocaleTable, so that callers can keep what they read from the table.
unsigned LocaleTableGeneration();
} // namespace qm
