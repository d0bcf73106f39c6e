/*
 * Builds fixed locale tables from literals and makes them, or a C library locale, current for the
 * life of a guard object. PinnedLocaleTable fills a table by name through the small helpers, and
 * ScopedLocale hands its own copy of a table to the process-wide locale functions. Separators are
 * kept in two places, the table and the CLocaleFormatValues. The ScopedLocale constructor derives
 * the second from the first, but later changes to one do not reach the other. ScopedProcessLocale
 * is independent of both and works on setlocale alone.
 */
#include "support/PinnedLocales.h"

#include <clocale>
#include <cstring>
#include <initializer_list>

#include "platform/base/LocaleApi.h"

namespace qm::test {
namespace {

// Relies on the day and month constants being consecutive: the first name goes to first, the next
// to first + 1, and so on. A list must therefore be complete and in order, with Monday first for
// days, since a missing name would shift all that follow.
void SetNames(CLocaleTable& table, LCTYPE first, std::initializer_list<const char*> names)
{
    LCTYPE type = first;
    for (const char* name : names)
        table.Set(type++, name);
}

// Money amounts get the same separators as plain numbers. Call this before setting items that
// differ for one locale, because it would overwrite them.
void SetCommon(CLocaleTable& table, const char* decimal, const char* thousand, const char* symbol)
{
    table.Set(LOCALE_SDECIMAL, decimal);
    table.Set(LOCALE_STHOUSAND, thousand);
    // Groups of three, repeated to the left: 1234567 becomes 1,234,567 with a comma as separator.
    table.Set(LOCALE_SGROUPING, "3;0");
    table.Set(LOCALE_ILZERO, "1");
    table.Set(LOCALE_SNEGATIVESIGN, "-");
    table.Set(LOCALE_SPOSITIVESIGN, "");
    table.Set(LOCALE_SCURRENCY, symbol);
    table.Set(LOCALE_SMONDECIMALSEP, decimal);
    table.Set(LOCALE_SMONTHOUSANDSEP, thousand);
    table.Set(LOCALE_SMONGROUPING, "3;0");
    table.Set(LOCALE_ICURRDIGITS, "2");
    table.Set(LOCALE_STIME, ":");
}

void SetEnglishNames(CLocaleTable& table)
{
    SetNames(table, LOCALE_SDAYNAME1, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    SetNames(table, LOCALE_SABBREVDAYNAME1, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"});
    SetNames(table, LOCALE_SMONTHNAME1,
             {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
              "November", "December"});
    SetNames(table, LOCALE_SABBREVMONTHNAME1,
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
}

} // namespace

CLocaleTable PinnedLocaleTable(const char* name)
{
    CLocaleTable t;
    if (std::strcmp(name, "en_US") == 0) {
        SetCommon(t, ".", ",", "$");
        t.Set(LOCALE_ICURRENCY, "0");
        t.Set(LOCALE_INEGCURR, "0"); // ($1.1)
        t.Set(LOCALE_SDATE, "/");
        t.Set(LOCALE_SSHORTDATE, "M/d/yyyy");
        t.Set(LOCALE_SLONGDATE, "dddd, MMMM d, yyyy");
        t.Set(LOCALE_STIMEFORMAT, "h:mm:ss tt");
        t.Set(LOCALE_S1159, "AM");
        t.Set(LOCALE_S2359, "PM");
        SetEnglishNames(t);
        // iDate gives the order of the short date, 0 for month first, 1 for day first and 2 for
        // year first, so it has to agree with LOCALE_SSHORTDATE. iTime is 0 for the 12-hour and 1
        // for the 24-hour clock and has to agree with LOCALE_STIMEFORMAT in the same way.
        t.SetIntl("iDate", 0);
        t.SetIntl("iTime", 0);
    } else if (std::strcmp(name, "en_GB") == 0) {
        SetCommon(t, ".", ",", "\xC2\xA3"); // £
        t.Set(LOCALE_ICURRENCY, "0");
        t.Set(LOCALE_INEGCURR, "1"); // -£1.1
        t.Set(LOCALE_SDATE, "/");
        t.Set(LOCALE_SSHORTDATE, "dd/MM/yyyy");
        t.Set(LOCALE_SLONGDATE, "dd MMMM yyyy");
        t.Set(LOCALE_STIMEFORMAT, "HH:mm:ss");
        t.Set(LOCALE_S1159, "am");
        t.Set(LOCALE_S2359, "pm");
        SetEnglishNames(t);
        t.SetIntl("iDate", 1);
        t.SetIntl("iTime", 1);
    } else if (std::strcmp(name, "de_DE") == 0) {
        SetCommon(t, ",", ".", "\xE2\x82\xAC"); // €
        t.Set(LOCALE_ICURRENCY, "3");           // 1.1 €
        t.Set(LOCALE_INEGCURR, "8");            // -1.1 €
        t.Set(LOCALE_SDATE, ".");
        t.Set(LOCALE_SSHORTDATE, "dd.MM.yyyy");
        t.Set(LOCALE_SLONGDATE, "dddd, d. MMMM yyyy");
        t.Set(LOCALE_STIMEFORMAT, "HH:mm:ss");
        t.Set(LOCALE_S1159, "");
        t.Set(LOCALE_S2359, "");
        SetNames(t, LOCALE_SDAYNAME1,
                 {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
        SetNames(t, LOCALE_SABBREVDAYNAME1, {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"});
        SetNames(t, LOCALE_SMONTHNAME1,
                 {"Januar", "Februar", "M\xC3\xA4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                  "November", "Dezember"});
        SetNames(t, LOCALE_SABBREVMONTHNAME1,
                 {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
        t.SetIntl("iDate", 1);
        t.SetIntl("iTime", 1);
    } else if (std::strcmp(name, "fr_FR") == 0) {
        SetCommon(t, ",", "\xC2\xA0", "\xE2\x82\xAC"); // no-break space, €
        t.Set(LOCALE_ICURRENCY, "3");
        t.Set(LOCALE_INEGCURR, "8");
        t.Set(LOCALE_SDATE, "/");
        t.Set(LOCALE_SSHORTDATE, "dd/MM/yyyy");
        t.Set(LOCALE_SLONGDATE, "dddd d MMMM yyyy");
        t.Set(LOCALE_STIMEFORMAT, "HH:mm:ss");
        t.Set(LOCALE_S1159, "");
        t.Set(LOCALE_S2359, "");
        t.SetIntl("iDate", 1);
        t.SetIntl("iTime", 1);
    } else if (std::strcmp(name, "ja_JP") == 0) {
        SetCommon(t, ".", ",", "\xC2\xA5"); // ¥
        // Replaces the two digits that SetCommon has just set, so this line must stay after that
        // call: yen amounts have no decimals.
        t.Set(LOCALE_ICURRDIGITS, "0");
        t.Set(LOCALE_ICURRENCY, "0");
        t.Set(LOCALE_INEGCURR, "1"); // -¥1
        t.Set(LOCALE_SDATE, "/");
        t.Set(LOCALE_SSHORTDATE, "yyyy/MM/dd");
        // The quotes mark the year, month and day characters as literal text within the date
        // picture.
        t.Set(LOCALE_SLONGDATE, "yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'"); // yyyy年M月d日
        t.Set(LOCALE_STIMEFORMAT, "H:mm:ss");
        t.Set(LOCALE_S1159, "\xE5\x8D\x88\xE5\x89\x8D"); // 午前
        t.Set(LOCALE_S2359, "\xE5\x8D\x88\xE5\xBE\x8C"); // 午後
        t.SetIntl("iDate", 2);
        t.SetIntl("iTime", 1);
    }
    return t;
}

// The formats start from their defaults, and only separators present in the table replace them. An
// empty table thus leaves both default separators in place.
ScopedLocale::ScopedLocale(const CLocaleTable& table) : m_table(table)
{
    qm::SetCurrentLocaleTable(m_table);
    CLocaleFormatValues formats;
    if (const std::string* time = m_table.Find(LOCALE_STIME))
        formats.m_clockSeparator = *time;
    if (const std::string* decimal = m_table.Find(LOCALE_SDECIMAL))
        formats.m_decimalSeparator = *decimal;
    formats.m_zeroDigit = qm::LocaleZeroDigit();
    qm::SetLocaleFormats(formats);
}

// Resets to the empty table and default formats, not to what was current before. When guards are
// nested, the end of the inner one also ends the effect of the outer one.
ScopedLocale::~ScopedLocale()
{
    qm::SetCurrentLocaleTable(CLocaleTable());
    qm::SetLocaleFormats(CLocaleFormatValues());
}

// Changes the guard's copy and makes the whole table current again. The formats are not derived
// anew: after a new LOCALE_SDECIMAL, m_decimalSeparator keeps its old value until SetFormats is
// called.
void ScopedLocale::Set(LCTYPE type, const CString& value)
{
    m_table.Set(type, value);
    qm::SetCurrentLocaleTable(m_table);
}

void ScopedLocale::Remove(LCTYPE type)
{
    m_table.Remove(type);
    qm::SetCurrentLocaleTable(m_table);
}

ScopedProcessLocale::ScopedProcessLocale(const char* name)
{
    // The name is copied at once, since the next setlocale call may overwrite the returned text.
    // When categories differ, as with LC_NUMERIC in the widget test main, glibc's answer names
    // each one, so restoring it brings the mixture back.
    if (const char* current = std::setlocale(LC_ALL, nullptr))
        m_previous = current;
    // On failure setlocale returns null and leaves the locale as it was.
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedProcessLocale::~ScopedProcessLocale()
{
    if (!m_previous.empty())
        std::setlocale(LC_ALL, m_previous.c_str());
}

// Replaces all the format values together and leaves the table alone, so values that should stay
// must be filled in by the caller.
void ScopedLocale::SetFormats(const CLocaleFormatValues& formats) { qm::SetLocaleFormats(formats); }

} // namespace qm::test
