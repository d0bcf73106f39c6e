// Calendar dates to and from OLE dates (days since 30 December 1899), as qbXML dates need them.
#pragma once

#include "platform/qbsdk/QBTypes.h"

namespace qbsdk {

// The calendar day of an OLE date; false outside the OLE range (years 100 to 9999) or for NaN.
bool OleDateToCivil(DATE value, int& year, int& month, int& day);
// The OLE date of midnight of a calendar day.
DATE CivilToOleDate(int year, int month, int day);
// Parses "YYYY-MM-DD" (a real calendar day) into an OLE date.
bool ParseQbDate(const char* text, DATE& value);
// Parses "PTnHnMnS" (each part optional, "-" allowed in front) into seconds.
bool ParseQbDuration(const char* text, long long& seconds);

} // namespace qbsdk
