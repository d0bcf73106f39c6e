// Typed durations, amounts, dates and clock times, and any picture or amount text handed to the
// locale calls or the grid's date and time cells: each must parse or be rejected, never crash,
// overrun or overflow. The first byte chooses a plain locale or one with a word as its time
// separator, native digits and designators of several bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/LocaleApi.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/datatable/DosDateTime.h"
#include "records/TimeMoneyText.h"

namespace {
void UseGermanLikeLocale()
{
    CLocaleTable table;
    // clang-format off
    const std::pair<LCTYPE, const char*> items[] = {
        {LOCALE_SDECIMAL, ","},        {LOCALE_SCURRENCY, "\xE2\x82\xAC"}, {LOCALE_SMONDECIMALSEP, ","},
        {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_SMONGROUPING, "3;2;0"},      {LOCALE_ICURRDIGITS, "2"},
        {LOCALE_ICURRENCY, "3"},       {LOCALE_INEGCURR, "15"},             {LOCALE_STIME, ":"},
        {LOCALE_S1159, "vorm."},       {LOCALE_S2359, "nachm."},            {LOCALE_SMONTHNAME1 + 2, "M\xC3\xA4rz"},
        {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
    };
    // clang-format on
    for (const auto& [type, value] : items)
        table.Set(type, value);
    qm::SetCurrentLocaleTable(table);
}

void UseFormats(bool plain)
{
    CLocaleFormatValues formats;
    formats.m_decimalSeparator = plain ? "," : "\xD9\xAB";
    formats.m_clockSeparator = plain ? ":" : " h ";
    formats.m_zeroDigit = plain ? U'0' : U'\u06F0';
    qm::SetLocaleFormats(formats);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (UseGermanLikeLocale(), true);
    (void)ready;
    const bool plain = size == 0 || (data[0] & 1) == 0;
    UseFormats(plain);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* input = text.c_str();

    LONG seconds = 0;
    CTimeMoneyText::ParseDuration(input, &seconds, FALSE);
    CTimeMoneyText::ParseDuration(input, &seconds, TRUE);
    COleDateTimeSpan span;
    CTimeMoneyText::ParseDurationSpan(input, &span, FALSE);
    CTimeMoneyText::FormatCurrency(CTimeMoneyText::ParseCurrency(input));

    char out[64];
    GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, input, nullptr, out, sizeof out);
    const SYSTEMTIME when{2026, 3, 4, 5, 14, 7, 9, 0};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &when, input, out, sizeof out);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, input, out, sizeof out);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOMINUTESORSECONDS, &when, input, out,
                   sizeof out);

    using namespace qm::datatable;
    const Designators designators = plain ? Designators{}
                                          : Designators{"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"};
    const char32_t zero = plain ? U'0' : U'\u0660';
    ParseDosDate(text, "D.MM.YY '\xD0\xB3'.");
    ParseDosTime(text, "PM h:mm", designators);
    ParseDosTime(text, "HH 'h' mm", designators);
    // The text as a column's pattern.
    ParseDosDate("31.12.2026", text);
    ParseDosTime("9:45 PM", text, designators);
    FormatDosDate(PackDosDate(2026, 12, 31), text, zero);
    FormatDosTime(PackDosTime(18, 49, 0), text, designators, zero);
    return 0;
}
