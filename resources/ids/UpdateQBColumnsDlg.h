// Dialog 400, Update Quillmark Column Lists: the controls by resource id.
#pragma once

namespace qm::idc::updateqbcolumns {

constexpr unsigned kTemplate = 400;

constexpr unsigned kUpdateCustomer = 401;
constexpr unsigned kUpdateClass = 402;
constexpr unsigned kUpdateItem = 404;
constexpr unsigned kUpdateEmployee = 405;
constexpr unsigned kUpdateWage = 406;
constexpr unsigned kUpdateAll = 407;

} // namespace qm::idc::updateqbcolumns
