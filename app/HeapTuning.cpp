#include "app/HeapTuning.h"

#include <malloc.h>

namespace qm::app {

void TuneHeapForLargeDocuments()
{
    // By default each thread's heap grows by what one block needs, a system call each time, and
    // every such call waits for the page faults of all threads: opening a million records spent
    // more time there than making its rows. Growing 64 MB at a time only reserves address space
    // (untouched pages take no memory).
    mallopt(M_TOP_PAD, 64 << 20);
}

} // namespace qm::app
