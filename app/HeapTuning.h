// The C library's heap set up for large documents: opening one allocates hundreds of megabytes
// in small blocks, from several threads at once.
#pragma once

namespace qm::app {

// Call once at start-up, before other threads run.
void TuneHeapForLargeDocuments();

} // namespace qm::app
