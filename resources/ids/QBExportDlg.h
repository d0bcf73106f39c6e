// Dialog 204, Export to QuickBooks: the controls by resource id.
#pragma once

namespace qm::idc::qbexport {

constexpr unsigned kTemplate = 204;

constexpr unsigned kExportAll = 239;
constexpr unsigned kExportMarked = 240;

} // namespace qm::idc::qbexport
