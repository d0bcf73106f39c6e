// The rules by which a header read from a file becomes document settings.
//
// The document's current settings (a new document's, since loading starts from one) are given in
// header form; each field the file supplies and that passes its check replaces the current value,
// and every other field keeps it. Files of the byte-swapped variant supply only the sort levels,
// the totals mode, the reserved values and the budget flags and amounts.
#pragma once

#include "records/DocumentHeaderBlock.h"

namespace qm::file {

struct HeaderLoadResult {
    // The window placement came from the file: the document marks its placement valid.
    bool placementTaken = false;
    // A minimised placement with a stored minimised position: its flags become WPF_SETMINPOSITION.
    bool setMinPosition = false;
    // The three sort levels were taken (every used level names a key column from 1 to 22).
    bool sortTaken = false;
};

HeaderLoadResult ApplyHeaderRules(const DocumentHeader& file, DocumentHeader& settings);

// The sort levels pass when every used level's key column is from 1 to 22.
bool AreSortLevelsValid(const SortArray<BYTE>& used, const SortArray<std::uint16_t>& keys);

// Grid positions pass when each is from 1 to 22 and no two columns share one.
bool AreGridPositionsValid(const ColumnArray<BYTE>& positions);
// The grid position of each document column in the default order.
ColumnArray<BYTE> DefaultGridPositions();

} // namespace qm::file
