// The horizontal alignment that a column's attribute word asks for, of its data or its header.
#pragma once

#include <Qt>

#include "platform/datatable/DataTableProtocol.h"

namespace qm::datatable {

inline Qt::Alignment AlignmentFromBits(WORD attributes, WORD centerBit, WORD rightBit)
{
    if (attributes & rightBit)
        return Qt::AlignRight;
    if (attributes & centerBit)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

inline Qt::Alignment DataAlignment(WORD attributes)
{
    return AlignmentFromBits(attributes, DT_ATTR_DATA_CENTER, DT_ATTR_DATA_RIGHT);
}

inline Qt::Alignment HeaderAlignment(WORD attributes)
{
    return AlignmentFromBits(attributes, DT_ATTR_HEADER_CENTER, DT_ATTR_HEADER_RIGHT);
}

} // namespace qm::datatable
