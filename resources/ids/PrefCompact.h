// Page 123 of General Preferences, "Compact": the controls by resource id.
#pragma once

namespace qm::idc::prefcompact {

constexpr unsigned kTemplate = 123;

constexpr unsigned kHideToolbar = 180;
constexpr unsigned kHideStatusBar = 181;

} // namespace qm::idc::prefcompact
