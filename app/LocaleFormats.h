// Locale formats of the application: read once at start-up from the user's locale, kept for the
// whole run (a change of the system's settings takes effect at the next start).
//
// Start-up calls qm::LoadLocaleFormats(); it fills the process's locale table (the values the
// Windows-style locale calls of platform/base read), derives win.ini's [intl] "iDate" and "iTime"
// from the locale's short-date and time patterns (there is no win.ini here, and so the date
// editor agrees with the grid's format), and stores the derived formats in qm::LocaleFormats().
// CQuillmarkApp's getters (GetShortDatePattern, GetTimePattern, GetClockSeparator,
// GetDecimalSeparator, GetAMDesignator, GetPMDesignator, GetStrftimeDateFormat) answer
// qm::LocaleFormats().GetXxx(), which records/ reads directly.
#pragma once

#include <QLocale>

#include "platform/base/LocaleFormatValues.h"
#include "platform/base/LocaleTable.h"
#include "platform/datatable/DosDateTime.h"

namespace qm {

// Start-up: the table of the locale (the user's by default), then the formats derived from it.
void LoadLocaleFormats(const QLocale& locale = QLocale::system());

// The formats that the current locale table and its [intl] values give, each item that cannot be
// read taking its fallback.
CLocaleFormatValues DeriveLocaleFormats();

// The AM/PM designators the time table shows and reads back: the locale's, where it has them.
datatable::Designators TimeTableDesignators();

// The locale table that Qt's data for the locale gives, with "iDate" and "iTime".
CLocaleTable LocaleTableFromQLocale(const QLocale& locale);

// Qt date or time format to a Windows picture: Qt's "h" without AM/PM is a 24-hour "H", "AP" is
// "tt", and the time zone and milliseconds are dropped with the text before them.
CString WindowsDatePicture(const QString& qtFormat);
CString WindowsTimePicture(const QString& qtFormat);

} // namespace qm
