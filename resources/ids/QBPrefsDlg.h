// Dialog 198, QuickBooks Integration Preferences: the controls by resource id.
#pragma once

namespace qm::idc::qbprefs {

constexpr unsigned kTemplate = 198;

constexpr unsigned kEnable = 399;
constexpr unsigned kEmployeeList = 409;
constexpr unsigned kOtherNameList = 410;
constexpr unsigned kVendorList = 408;
constexpr unsigned kComputerName = 312;
constexpr unsigned kBrowse = 426;
constexpr unsigned kCompanyFile = 404;
constexpr unsigned kAutoFill = 434;

} // namespace qm::idc::qbprefs
