// The framework's archive forms of a date-time span and of a currency amount: a u32 status, then
// the span in days as a 64-bit double, or the amount times 10000 as its high and then its low
// 32 bits. Only read: no file this program writes holds them.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/COleCurrency.h"
#include "platform/base/COleDateTimeSpan.h"

// A status that the type does not know reads as invalid; a span outside the type's range too.
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& span);
CArchive& operator>>(CArchive& ar, COleCurrency& amount);
