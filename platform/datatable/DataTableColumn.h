// One grid column as the owner defines it. Columns keep the slot they were defined in for their
// whole life (cells and sort keys refer to slots); the column number the owners use is the
// column's place in the current order, which the user may change.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Win32Types.h"
#include "platform/datatable/DataTableProtocol.h"

namespace qm::datatable {

constexpr int kDefaultMaxLength = 256;
constexpr int kDefaultColumnWidth = 32;
constexpr int kMaxTextLength = 65535;

struct DataTableColumn {
    int type = DT_TYPE_TEXT;
    WORD attributes = 0;
    std::string name;
    std::string title;
    std::string format;
    std::string optionText;
    int maxLength = kDefaultMaxLength; // bytes, terminator included
    int width = kDefaultColumnWidth;   // in the table's width unit
    DWORD editStyle = 0;
    std::vector<std::string> choices;

    bool IsHidden() const { return (attributes & DT_ATTR_HIDDEN) != 0; }
    bool IsEditable() const { return (attributes & DT_ATTR_EDITABLE) != 0; }
    bool IsText() const
    {
        return type != DT_TYPE_KEY && type != DT_TYPE_DATE && type != DT_TYPE_TIME && type != DT_TYPE_CHECK;
    }
    bool IsMultiline() const { return (editStyle & ES_MULTILINE) != 0; }
};

} // namespace qm::datatable
