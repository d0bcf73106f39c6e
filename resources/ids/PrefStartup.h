// Page 122 of General Preferences, "Startup": the controls by resource id.
#pragma once

namespace qm::idc::prefstartup {

constexpr unsigned kTemplate = 122;

constexpr unsigned kOpenNew = 225;     // option 1
constexpr unsigned kOpenLast = 226;    // option 2
constexpr unsigned kOpenNothing = 227; // option 0

} // namespace qm::idc::prefstartup
