/*
 * Makes and frees Time Table views: each is attached to its document before its grid is set up,
 * and detached before the caller's pointer is deleted.
 */
#include "bench/support/BenchTimeTable.h"

#include <benchmark/benchmark.h>

namespace qm::bench {

CFormDlg* NewTimeTable(CLedgerlyDoc& doc)
{
    auto* view = new CFormDlg;
    doc.AddView(view);
    view->SetupTimeTable();
    return view;
}

CFormDlg* ShowTimeTable(CLedgerlyDoc& doc)
{
    CFormDlg* view = NewTimeTable(doc);
    benchmark::DoNotOptimize(view->LoadTimeTable());
    return view;
}

void CloseTimeTable(CLedgerlyDoc& doc, CFormDlg* view)
{
    doc.RemoveView(view);
    delete view;
}

} // namespace qm::bench
