// The record text lines of a 100,000-record document, as Export writes them and Copy of every row
// builds them.
#include <benchmark/benchmark.h>

#include "bench/support/BenchDocuments.h"
#include "platform/base/Clock.h"
#include "platform/base/LocaleApi.h"
#include "platform/base/LocaleTable.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

// The texts follow a United States locale, as the application fills it from the system's.
void UseUnitedStatesLocale()
{
    CLocaleTable t;
    t.Set(LOCALE_SDECIMAL, ".");
    t.Set(LOCALE_STHOUSAND, ",");
    // Digits are grouped in threes and the group repeats, so 1234567 reads 1,234,567; the monetary
    // grouping below follows the same pattern.
    t.Set(LOCALE_SGROUPING, "3;0");
    t.Set(LOCALE_ILZERO, "1");
    t.Set(LOCALE_SNEGATIVESIGN, "-");
    t.Set(LOCALE_SPOSITIVESIGN, "");
    t.Set(LOCALE_SCURRENCY, "$");
    t.Set(LOCALE_SMONDECIMALSEP, ".");
    t.Set(LOCALE_SMONTHOUSANDSEP, ",");
    t.Set(LOCALE_SMONGROUPING, "3;0");
    t.Set(LOCALE_ICURRDIGITS, "2");
    t.Set(LOCALE_ICURRENCY, "0");
    t.Set(LOCALE_INEGCURR, "0");
    t.Set(LOCALE_STIME, ":");
    t.Set(LOCALE_SDATE, "/");
    t.Set(LOCALE_SSHORTDATE, "M/d/yyyy");
    t.Set(LOCALE_STIMEFORMAT, "h:mm:ss tt");
    t.Set(LOCALE_S1159, "AM");
    t.Set(LOCALE_S2359, "PM");
    // The table is filled completely before it becomes the current one. It stays in force after
    // the document is built, because the benchmarks format their lines under it.
    qm::SetCurrentLocaleTable(t);
}

class BigDocument {
public:
    BigDocument()
    {
        UseUnitedStatesLocale();
        qm::SetClockForTesting([] { return std::int64_t(1709560800); });
        // The document is a member of this object, not a heap object of its own, so the framework
        // must not delete it when it closes.
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        qm::bench::AddProjects(doc, 20);
        for (int i = 1; i <= 20; ++i) {
            CString name;
            name.Format("Client %d", i);
            doc.AddJobEntry(JOB_CLIENT, CProjectCost(name, 0.0f, TRUE, CString(), FALSE, 0, 0));
        }
        for (int i = 0; i < kRecords; ++i) {
            POSITION pos;
            CTimeRec* r = doc.AddNewRecord(pos);
            r->m_start = CTime(std::int64_t(1709560800) + std::int64_t(i) * 900);
            // Lengths run from 60 to 20059 seconds: record 1000 gets 60 + 37000 % 20000 = 17060,
            // which is 4:44:20.
            r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
            r->m_paused = CTimeSpan(i % 600);
            // Derived from the three fields above, so it has to come after them. Record 1 has 97
            // seconds elapsed and 1 paused, and stops 98 seconds after its start.
            r->m_stop = r->m_start + r->m_elapsed + r->m_paused;
            r->m_hourlyRate = i % 3 == 0 ? 45.5f : -1.0f;
            r->m_mark = i % 2;
            r->m_expense = static_cast<float>(i % 7);
            // The index cycles through 21 values, 0 to 20, one more than the number of clients
            // added above.
            r->m_jobIndex[JOB_PROJECT] = i % 21;
            r->m_jobIndex[JOB_CLIENT] = i % 21;
            // Every fourth record has a note with a line break inside it; the others have an empty
            // one.
            r->m_notes = i % 4 == 0 ? CString("Met with the client.\r\nWrote up the minutes.") : CString();
        }
        qm::SetClockForTesting({});
    }

    CLedgerlyDoc doc;
};

BigDocument& Document()
{
    // Built on the first call and shared by both benchmarks. They call it before their timing
    // loops, so building the records is not timed.
    static BigDocument big;
    return big;
}

// One line per record, every column exported; range(0) is the fixed-format flag.
void BM_ExportLines(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document().doc;
    const BOOL fixedFormat = state.range(0) != 0;
    CString line;
    for (auto _ : state) {
        std::size_t bytes = 0;
        // GetNext returns the record at pos and moves pos on; it becomes null after the last
        // record, which ends the loop.
        for (POSITION pos = doc.GetFirstRecordPosition(); pos;) {
            const auto* record = static_cast<const CTimeRec*>(doc.GetRecords().GetNext(pos));
            doc.BuildExportLine(line, *record, TRUE, fixedFormat);
            bytes += static_cast<std::size_t>(line.GetLength());
        }
        // The summed length gives the built lines a result that is used, so the compiler cannot
        // drop the work.
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ExportLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Copy of every row: the lines gathered into one clipboard text.
void BM_CopyAllRowsText(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document().doc;
    CString line;
    for (auto _ : state) {
        // A new text for each pass, so its growth from empty is part of the time.
        CString text;
        for (POSITION pos = doc.GetFirstRecordPosition(); pos;) {
            const auto* record = static_cast<const CTimeRec*>(doc.GetRecords().GetNext(pos));
            // The same arguments as the export benchmark with flag 0, so the difference between
            // the two times is mostly the cost of gathering the lines.
            doc.BuildExportLine(line, *record, TRUE, FALSE);
            text += line;
        }
        benchmark::DoNotOptimize(text.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CopyAllRowsText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
