// The order of a text column's cells when the table sorts by it. Amounts, lengths of time and
// numbered names are texts in the grid, so runs of digits compare by their value: $90.75 comes
// before $247.50, 9:30 before 100:00 and "Task 9" before "Task 10". The rest compares as text.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm::datatable {

// Answers < 0, 0 or > 0. `decimal` is the locale's decimal separator: digits after it are a
// fraction; ',', '.' or '\'' between digits otherwise groups thousands and is passed over.
int CompareCellTexts(std::string_view a, std::string_view b, bool noCase, char decimal);

// The first kSortKeyBytes bytes of a text's sort key, zero-filled: two keys compared byte by byte
// order their texts as CompareCellTexts does wherever they differ, so a full sort can compare
// keys instead of texts. False when the text has no such key (a character beyond ASCII without
// regard to case). `decides` is set when equal keys also mean equal texts (the key holds the
// whole text and no tie is left for the texts to break).
constexpr size_t kSortKeyBytes = 16;
bool CellTextSortKey(std::string_view text, bool noCase, char decimal, unsigned char (&key)[kSortKeyBytes],
                     bool& decides);

} // namespace qm::datatable
