// The grid widget draws only the rows in view: painting a table of 100,000 rows costs what
// painting a table of 1,000 rows costs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/widget/CDataTableWidget.h"

namespace {

using qm::datatable::CDataTableWidget;

void Fill(CDataTableWidget& widget, int rows)
{
    CDataTable table(widget.TableWindow());
    auto send = [&](UINT m, WPARAM w, LPARAM l) { return table.SendTableMessage(m, w, l); };
    send(DTBM_SETCOLCOUNT, 6, 0);
    send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
    send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
    for (WPARAM c = 1; c < 6; ++c) {
        send(DTBM_SETCOLTYPE, c, c == 5 ? DT_TYPE_CHECK : DT_TYPE_TEXT);
        send(DTBM_SETCOLWIDTH, c, 40);
        send(DTBM_SETCOLTITLE, c, reinterpret_cast<LPARAM>("Column"));
    }
    for (int r = 0; r < rows; ++r) {
        // SETCELLVALUE carries no position: it writes to the cell that the last SETCURCELL chose.
        // ADDROW's answer is therefore kept and the current cell set again before each write.
        send(DTBM_SETCURCELL, 0, -2);
        const LONG row = send(DTBM_ADDROW, 0, 0);
        for (WPARAM c = 1; c < 5; ++c) {
            send(DTBM_SETCURCELL, c, row);
            send(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>("Website redesign"));
        }
    }
}

void BM_PaintTable(benchmark::State& state)
{
    CDataTableWidget widget;
    Fill(widget, static_cast<int>(state.range(0)));
    widget.resize(800, 600);
    widget.show();
    // Lets the pending show and resize events run, so that the viewport has its laid-out size when
    // the pixmap is sized from it.
    QApplication::processEvents();
    QPixmap target(widget.viewport()->size());
    int step = 0;
    for (auto _ : state) {
        // Moves 37 scroll steps a pass so that successive passes paint different rows. With a
        // maximum of 1000 the values run 0, 37, up to 999, then 36. The lower bound of 1 avoids a
        // division by zero when all rows fit.
        widget.verticalScrollBar()->setValue((step++ * 37) % std::max(1, widget.verticalScrollBar()->maximum()));
        widget.viewport()->render(&target);
    }
    state.counters["rows_painted"] = widget.LastPaintedRowCount();
}
BENCHMARK(BM_PaintTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // QApplication reads this when constructed, so it must be set first. The final 0 keeps a
    // platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
