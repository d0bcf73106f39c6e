// Typed durations and amounts, and any picture or amount text handed to the locale calls: each
// must parse or be rejected, never crash, overrun or overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/LocaleApi.h"
#include "platform/base/LocaleFormatValues.h"
#include "records/TimeMoneyText.h"

namespace {
// Puts a comma-decimal locale in force for the process, in both the table and the format values.
// The currency sign and the third month's name are multi-byte, so cutting and copying them is
// exercised too.
void UseGermanLikeLocale()
{
    CLocaleTable table;
    const std::pair<LCTYPE, const char*> items[] = {
        {LOCALE_SDECIMAL, ","},        {LOCALE_SCURRENCY, "\xE2\x82\xAC"}, {LOCALE_SMONDECIMALSEP, ","},
        {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_SMONGROUPING, "3;2;0"},      {LOCALE_ICURRDIGITS, "2"},
        {LOCALE_ICURRENCY, "3"},       {LOCALE_INEGCURR, "15"},             {LOCALE_STIME, ":"},
        {LOCALE_S1159, "vorm."},       {LOCALE_S2359, "nachm."},            {LOCALE_SMONTHNAME1 + 2, "M\xC3\xA4rz"},
        {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
    };
    for (const auto& [type, value] : items)
        table.Set(type, value);
    qm::SetCurrentLocaleTable(table);
    CLocaleFormatValues formats;
    formats.m_decimalSeparator = ",";
    qm::SetLocaleFormats(formats);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The comma expression gives the static an initialiser, so the locale is installed on the
    // first input only.
    static const bool ready = (UseGermanLikeLocale(), true);
    (void)ready;
    // The copy adds the terminating zero that data lacks. The calls below get only a pointer, so a
    // zero byte inside the input ends their text early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* input = text.c_str();

    LONG seconds = 0;
    CTimeMoneyText::ParseDuration(input, &seconds, FALSE);
    CTimeMoneyText::ParseDuration(input, &seconds, TRUE);
    COleDateTimeSpan span;
    CTimeMoneyText::ParseDurationSpan(input, &span, FALSE);
    CTimeMoneyText::FormatCurrency(CTimeMoneyText::ParseCurrency(input));

    // A long picture can outgrow 64 bytes, which exercises the size limit as well as the parsing.
    char out[64];
    GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, input, nullptr, out, sizeof out);
    // The fields run year, month, weekday, day: Thursday 5 March 2026, 14:07:09. March selects the
    // multi-byte month name.
    const SYSTEMTIME when{2026, 3, 4, 5, 14, 7, 9, 0};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &when, input, out, sizeof out);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, input, out, sizeof out);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOMINUTESORSECONDS, &when, input, out, sizeof out);
    return 0;
}
