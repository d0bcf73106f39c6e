// Property page 187, Time Display, of Document Preferences: the controls by resource id.
#pragma once

namespace qm::idc::timedisplay {

constexpr unsigned kTemplate = 187;

// The increment radio buttons, in the order of the rounding modes 0..4.
constexpr unsigned kOneSecond = 186;
constexpr unsigned kOneMinute = 187;
constexpr unsigned kSixMinutes = 188;
constexpr unsigned kFifteenMinutes = 189;
constexpr unsigned kHundredths = 190;
constexpr unsigned kDecimalNotation = 191;
constexpr unsigned kCustomValue = 192;
constexpr unsigned kPausedHoursMinutes = 355;
constexpr unsigned kPausedDecimal = 356;

} // namespace qm::idc::timedisplay
