// Dialog 109, Edit Job Lists: the controls by resource id.
#pragma once

namespace qm::idc::editjoblists {

constexpr unsigned kTemplate = 109;

// The list radio buttons, by job list 0 Project ... 9 Wage.
constexpr unsigned kListRadio[10] = {204, 205, 206, 284, 285, 286, 287, 339, 340, 341};
constexpr unsigned kFrame = 208;
constexpr unsigned kTable = 218;
constexpr unsigned kAdd = 209;
constexpr unsigned kDelete = 210;
constexpr unsigned kEdit = 211;
constexpr unsigned kShowUnused = 212;
constexpr unsigned kSort = 213;
constexpr unsigned kImport = 214;
constexpr unsigned kExport = 215;
constexpr unsigned kShowDuplicates = 216;
constexpr unsigned kRatesInMenu = 217;
constexpr unsigned kRateSource = 219;
constexpr unsigned kAlwaysSort = 220;

} // namespace qm::idc::editjoblists
