// Date, time, money and duration texts: every text that shows a date, a clock time, a length of
// time or an amount, and every parse of a typed length of time or amount, goes through here.
//
// The document class derives from CTimeMoneyText: the elapsed-time texts, the charge and the
// display-change tests depend on the document's rounding settings, which are these members.
// The currency operations, the parsers and the date and clock texts depend on nothing of the
// document and are static. Dates, clock times and money follow the user's locale (LocaleApi.h);
// elapsed texts and the parsers use the application's time and decimal separators
// (qm::LocaleFormats()).
#pragma once

#include "platform/base/COleDateTimeSpan.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Win32Types.h"

class CTimeMoneyText {
public:
    // Rounding modes.
    enum { kRoundNone = 0, kRoundMinute = 1, kRoundSixMinutes = 2, kRoundQuarterHour = 3, kRoundCustom = 4 };

    // Local date: the locale's short date, or "MM/dd/yyyy" when fixed.
    static CString FormatDate(const CTime& time, BOOL fixedFormat);
    // Local clock time without seconds: the locale's format, or 24-hour "HH:mm" when fixed.
    static CString FormatTime(const CTime& time, BOOL fixedFormat);
    // Both texts of one time (either pointer may be null), its local time worked out once: an
    // export line shows the date and the clock time of the start and of the stop.
    static void FormatDateAndTime(const CTime& time, BOOL fixedFormat, CString* date, CString* clock);

    // Rounds up to the document's step (mode 0: unchanged). wholeMinutes: a one-minute step that
    // drops the seconds instead of counting a started minute.
    CTimeSpan RoundElapsed(CTimeSpan span, BOOL wholeMinutes) const;
    // "hh:mm" (":ss" too with rounding mode 0, unless raw), or decimal hours "hh.hh"; raw skips the
    // rounding. Hours take as many digits as they need; a negative span gets "-" in front.
    CString FormatElapsed(CTimeSpan span, BOOL decimal, BOOL wholeMinutes, BOOL raw) const;
    // A budget time, unrounded, without seconds, in the document's elapsed notation.
    CString FormatBudgetTime(const COleDateTimeSpan& budget) const;

    // Rate times elapsed hours, the elapsed time first rounded up to the document's step.
    float CalcCharge(CTimeSpan elapsed, float hourlyRate) const;
    // The same from the time RoundElapsed(elapsed, FALSE) already gave (a walk rounds once).
    float CalcChargeOfRounded(CTimeSpan rounded, float hourlyRate) const;
    CString FormatCharge(CTimeSpan elapsed, float hourlyRate) const;

    // The locale's currency text of the amount; "$%.2f" when the locale cannot format it.
    static CString FormatCurrency(float amount);
    // A typed amount: the currency symbol removed, only digits and the decimal separator kept;
    // unreadable text gives 0, and a typed amount is never negative.
    static float ParseCurrency(const char* text);

    // A typed length of time, in clock notation (h:mm or h:mm:ss; '.' is accepted as separator
    // too) or in decimal hours. On success stores the seconds and answers TRUE; a rejected text
    // (including one too long for 32-bit seconds) answers FALSE and leaves *seconds untouched.
    static BOOL ParseDuration(const char* text, LONG* seconds, BOOL decimal);
    static BOOL ParseDurationSpan(const char* text, COleDateTimeSpan* span, BOOL decimal);

    // Timer ticks: whether the shown elapsed or paused value changed since the last call that
    // answered TRUE (always TRUE without rounding; the paused text shows whole minutes).
    BOOL IsElapsedDisplayChanged(CTimeSpan elapsed);
    BOOL IsPausedDisplayChanged(CTimeSpan paused);

    // The document's rounding and notation settings, with a new document's values.
    LONG m_roundingMode = kRoundMinute;
    BOOL m_elapsedDecimal = FALSE;
    UINT m_customStep = 5; // hundredths of an hour, 5..100
    LONG m_lastElapsedMinute = 0;
    LONG m_lastPausedMinute = 0;
    BOOL m_pausedDecimal = FALSE;

private:
    int StepMinutes(BOOL wholeMinutes) const;
};
