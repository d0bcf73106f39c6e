// One in-place edit of a Time Table cell, from the accepted text to the redrawn row, totals and
// titles, in a document of 10 and of 100,000 records sorted by the edited column (so the row moves
// on every commit). The commit rewrites one row and finds nothing by scanning, so its cost must not
// grow much with the document (goal: at most 3 times the small document's). Prints the ratio.
//
// The totals show the running record (the default), so they cost the same at any size; in the all
// or marked modes each total still walks every record. The focus moves by message: a click that
// selects another row makes the grid unselect by walking every row, which is no part of a commit.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "app/CFormDlg.h"
#include "app/LocaleFormats.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageBox.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"

namespace {

std::map<long, double> g_nanosPerCommit;

struct SortedDocument {
    explicit SortedDocument(int count)
    {
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        for (int i = 0; i < count; ++i) {
            POSITION pos;
            CTimeRec* r = doc.AddNewRecord(pos);
            r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
            r->m_stop = r->m_start + r->m_elapsed;
            r->m_hourlyRate = static_cast<float>(20 + (i * 7919) % 60);
            r->m_notes = "Survey notes for the harbour";
        }
        view = new CFormDlg;
        doc.AddView(view);
        view->SetupTimeTable();
        view->LoadTimeTable();
        // Sorted by the Hourly Rate column (grid position 7).
        doc.SetSortSettings(TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 7, 0, 0);
        doc.ApplySortToGrid(view->GetDataTable());
        core = &view->GridWidget()->Core();
        for (int n = 0; n < core->ColumnCount(); ++n)
            if (core->Column(n).name == "HOURLY_RATE")
                rateColumn = n;
    }
    ~SortedDocument()
    {
        doc.RemoveView(view);
        delete view;
    }
    // The middle row's rate cell takes the focus (the click's selection is the grid's own cost,
    // not the commit's), the user types a rate and presses Enter.
    void Commit(const char* rate)
    {
        view->GetDataTable()->SendTableMessage(DTBM_SETFOCUSCELL, static_cast<WPARAM>(rateColumn),
                                               core->RowCount() / 2);
        core->UserBeginEdit();
        core->UserEditChanged(rate, 0, 0);
        core->UserAcceptEdit();
    }
    CLedgerlyDoc doc;
    CFormDlg* view = nullptr;
    qm::datatable::CDataTableCore* core = nullptr;
    int rateColumn = -1;
};

void BM_CommitInSortedDocument(benchmark::State& state)
{
    SortedDocument sorted(static_cast<int>(state.range(0)));
    if (sorted.rateColumn < 0) {
        state.SkipWithError("no rate column");
        return;
    }
    // Each commit moves the row to one end of the order or the other.
    bool high = false;
    for (auto _ : state) {
        sorted.Commit(high ? "95" : "5");
        high = !high;
    }
    if (!sorted.doc.IsModified())
        state.SkipWithError("no commit reached the document");
    state.counters["ns_per_commit"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CommitInSortedDocument)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                g_nanosPerCommit[run.run_name.args.empty() ? 0 : std::atol(run.run_name.args.c_str())] =
                    run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qm::LoadLocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    qm::SetClockForTesting([] { return std::int64_t{1709560800}; });
    // A refused value would stop at a message box: none may appear here.
    qm::SetMessageBoxHandler([](const CString& text, const CString&, UINT) {
        std::fprintf(stderr, "unexpected message: %s\n", text.GetString());
        return IDOK;
    });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_nanosPerCommit.count(10) && g_nanosPerCommit.count(100000) && g_nanosPerCommit[10] > 0)
        std::printf("commit ratio 100000 / 10 records: %.2f (goal: at most 3.00)\n",
                    g_nanosPerCommit[100000] / g_nanosPerCommit[10]);
    return 0;
}
