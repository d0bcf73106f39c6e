// Message-set ids: the accounting program keeps each reply under its message set's id until it
// is cleared, so an id must never be reused, by this program or by one on another computer
// sending to the same company file.
#pragma once

#include "platform/base/CString.h"

namespace qm {

// The moment as an OLE date (days since 30 December 1899) taken in UTC, whose 8 bytes give two
// 32-bit words, low first, in lower-case hexadecimal, then a 7-character tail: "%lx%lx%7s".
// UTC, not local time, so that the hour repeated when daylight saving time ends cannot give an
// id a second time. At most 23 characters.
CString MakeMessageSetID();

// The tail: made once per run of the program from a random GUID, so that two computers (or two
// copies of the program) exporting in the same second still get different ids; without a random
// source, from a hash of the computer's name, the process and the moment.
CString MessageSetIDTail();

// Forgets the tail, so that the next id makes a new one (tests of "another computer").
void ResetMessageSetIDTailForTesting();

} // namespace qm
