// The Windows locale functions that the program calls, over the locale table (LocaleTable.h).
//
// Each answers the number of characters written including the terminator, 0 on failure; with a
// buffer size of 0 it answers the size needed and writes nothing. "Characters" are the bytes of
// the UTF-8 text. Only the user's and the system's default locale exist; both are the table.
//
// Pictures (date): d dd (day), ddd dddd (day name), M MM (month), MMM MMMM (month name),
// y yy (two-digit year), yyyy (full year), g gg (era; the table has none, so nothing); (time):
// h hh (12-hour), H HH (24-hour), m mm, s ss, t (first character of the designator), tt. Text in
// single quotes is literal ('' is a quote); any other character is copied as it stands.
//
// Currency: the value must be digits with at most one '.', and an optional leading '-'; anything
// else (blanks, '+', "nan", "inf", an empty text) fails. Positive orders: 0 $1.1, 1 1.1$,
// 2 $ 1.1, 3 1.1 $. Negative orders: 0 ($1.1), 1 -$1.1, 2 $-1.1, 3 $1.1-, 4 (1.1$), 5 -1.1$,
// 6 1.1-$, 7 1.1$-, 8 -1.1 $, 9 -$ 1.1, 10 1.1 $-, 11 $ 1.1-, 12 $ -1.1, 13 1.1- $, 14 ($ 1.1),
// 15 (1.1 $). The amount is rounded half away from zero to the locale's digits.
//
// Digits: where LOCALE_IDIGITSUBSTITUTION is "2", the texts of the locale's own formats (no
// picture, no format structure) are written in the digits of LOCALE_SNATIVEDIGITS, as the
// locale's users see numbers everywhere on their desktop; a caller's picture or format keeps
// ASCII digits, so that fixed forms stay readable to other programs.
#pragma once

#include "platform/base/LocaleTable.h"
#include "platform/base/Win32Types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // ignored on input: the functions work it out from the date
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct CURRENCYFMTA {
    UINT NumDigits;
    UINT LeadingZero;
    UINT Grouping; // 3: groups of three; 32: three, then twos; 30: one group of three only
    char* lpDecimalSep;
    char* lpThousandSep;
    UINT NegativeOrder;
    UINT PositiveOrder;
    char* lpCurrencySymbol;
};
using CURRENCYFMT = CURRENCYFMTA;

constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;
constexpr DWORD TIME_NOTIMEMARKER = 0x4;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

// date null: today. picture null: the locale's short date (or long date with DATE_LONGDATE);
// a picture given together with DATE_SHORTDATE or DATE_LONGDATE fails, as does an invalid date.
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, char* out, int size);

// time null: now. picture null: LOCALE_STIMEFORMAT. TIME_NOSECONDS drops the seconds together with
// the separator before them; TIME_NOMINUTESORSECONDS drops minutes and seconds likewise;
// TIME_NOTIMEMARKER drops the designator and the text between it and the time;
// TIME_FORCE24HOURFORMAT shows 24-hour hours and drops the designator.
int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR picture, char* out, int size);

// format null: the locale's currency items (all must exist, or the call fails).
int GetCurrencyFormatA(LCID locale, DWORD flags, LPCSTR value, const CURRENCYFMTA* format, char* out, int size);

// win.ini: only the [intl] section exists, held in the locale table.
UINT GetProfileIntA(LPCSTR section, LPCSTR key, int defaultValue);

inline int GetLocaleInfo(LCID l, LCTYPE t, char* d, int n) { return GetLocaleInfoA(l, t, d, n); }
inline int GetDateFormat(LCID l, DWORD f, const SYSTEMTIME* d, LPCSTR p, char* o, int n)
{
    return GetDateFormatA(l, f, d, p, o, n);
}
inline int GetTimeFormat(LCID l, DWORD f, const SYSTEMTIME* t, LPCSTR p, char* o, int n)
{
    return GetTimeFormatA(l, f, t, p, o, n);
}
inline int GetCurrencyFormat(LCID l, DWORD f, LPCSTR v, const CURRENCYFMTA* c, char* o, int n)
{
    return GetCurrencyFormatA(l, f, v, c, o, n);
}
inline UINT GetProfileInt(LPCSTR s, LPCSTR k, int d) { return GetProfileIntA(s, k, d); }

class CTime;

namespace qm {
// The local calendar fields of a time (milliseconds 0); false when it cannot be converted.
bool ToSystemTime(const CTime& time, SYSTEMTIME& out);
// The same calls answering a CString; false when the call fails.
bool LocaleInfoText(LCTYPE type, CString& out);
// The zero of the digits that the locale's own formats show ('0' unless the table substitutes).
char32_t LocaleZeroDigit();
} // namespace qm
