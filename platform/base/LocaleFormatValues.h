// The locale formats that the application derives at start-up (app/LocaleFormats.h fills them)
// and every part of the program reads: patterns for the Time Table's date and time columns, the
// separators of elapsed-time texts, the AM/PM designators and the strftime date format of the
// date editor.
//
// They live here, below records/, so that the text helpers can read them without the
// application. Until the application loads them they hold what loading an unreadable locale
// gives (":" and "." as separators), so helpers called early still make sense.
#pragma once

#include "platform/base/CString.h"

class CLocaleFormatValues {
public:
    CString GetShortDatePattern() const { return m_shortDatePattern; }
    CString GetTimePattern() const { return m_timePattern; }
    CString GetClockSeparator() const { return m_clockSeparator; }
    CString GetDecimalSeparator() const { return m_decimalSeparator; }
    CString GetAMDesignator() const { return m_amDesignator; }
    CString GetPMDesignator() const { return m_pmDesignator; }
    CString GetStrftimeDateFormat() const { return m_strftimeDateFormat; }

    CString m_shortDatePattern = "MM/DD/YYYY";
    CString m_timePattern = "hh:mm PM";
    CString m_clockSeparator = ":";
    CString m_decimalSeparator = ".";
    CString m_dateSeparator = "/";
    CString m_amDesignator;
    CString m_pmDesignator;
    CString m_strftimeDateFormat = "%m/%d/%Y";
    // The zero of the digits the locale shows (LOCALE_SNATIVEDIGITS where the locale substitutes
    // them, else '0'): elapsed texts and the grid's date and time cells are written in them.
    char32_t m_zeroDigit = U'0';
};

namespace qm {
// The formats of this run (set once at start-up, before any other thread runs, or by a test).
const CLocaleFormatValues& LocaleFormats();
void SetLocaleFormats(const CLocaleFormatValues& formats);
} // namespace qm
