// Saving and opening a time document of 100,000 records with notes, each timed against a plain
// write or read of the same number of bytes to or from the same file in the same run (the plain
// write to a new file, the plain read into new memory, as the document's own save and open do).
// The "ratio" counter is the document's time over the plain time (goal: at most 5); opening and
// computing the totals shown once the document is open must stay within 2 times the plain read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchDocuments.h"
#include "platform/base/CFile.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"

namespace {

constexpr int kRecords = 100000;

using Clock = std::chrono::steady_clock;

// The process id keeps two runs at the same time from writing to each other's files.
std::string TempPath(const char* name)
{
    return "/tmp/qm_document_file_bench_" + std::to_string(::getpid()) + "_" + name;
}

std::unique_ptr<CLedgerlyDoc> MakeDocument()
{
    auto doc = std::make_unique<CLedgerlyDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    qm::bench::AddEntriesToEveryList(*doc, 0, 19, 10.0f, 1.0f);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> noteLength(20, 300);
    const std::string words = "trimmed hedges, planted bulbs, invoiced client, met on site, ordered parts; ";
    const CTime first(2019, 1, 7, 8, 0, 0);
    for (int i = 0; i < kRecords; ++i) {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        r->m_start = first + CTimeSpan(static_cast<std::int64_t>(i) * 5400);
        r->m_elapsed = CTimeSpan(1800 + i % 3600);
        r->m_paused = CTimeSpan(i % 120);
        r->m_stop = r->m_start + r->m_elapsed + r->m_paused;
        r->m_hourlyRate = i % 4 == 0 ? -1.0f : 1.13f + static_cast<float>(i % 50);
        r->m_expense = static_cast<float>(i % 7) * 0.29f;
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            r->m_jobIndex[list] = (i + list) % 21;
        std::string notes;
        const int length = noteLength(random);
        while (static_cast<int>(notes.size()) < length)
            notes += words;
        notes.resize(static_cast<size_t>(length));
        r->m_notes = CString(notes);
    }
    return doc;
}

CLedgerlyDoc& Document()
{
    // Both benchmarks use this one document, built at the first call, before either starts timing.
    static std::unique_ptr<CLedgerlyDoc> doc = MakeDocument();
    return *doc;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SaveDocument(benchmark::State& state)
{
    CLedgerlyDoc& doc = Document();
    const std::string docPath = TempPath("save.qk");
    const std::string plainPath = TempPath("plain.bin");
    qm::bench::SaveToFile(doc, docPath);
    std::vector<BYTE> bytes(static_cast<size_t>(CFile(docPath.c_str(), CFile::modeRead).GetLength()));
    double docSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        qm::bench::SaveToFile(doc, docPath);
        const auto t1 = Clock::now();
        {
            CFile plain(plainPath.c_str(), CFile::modeCreate | CFile::modeWrite);
            plain.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            plain.Close();
        }
        const auto t2 = Clock::now();
        docSeconds += Seconds(t1 - t0);
        plainSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["plain_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = docSeconds / plainSeconds;
    std::remove(docPath.c_str());
    std::remove(plainPath.c_str());
}
BENCHMARK(BM_SaveDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

double g_openAndTotalsRatio = 0;

// Arg 1: the totals are computed as part of opening.
void BM_OpenDocument(benchmark::State& state)
{
    const bool withTotals = state.range(0) != 0;
    const std::string path = TempPath("open.qk");
    qm::bench::SaveToFile(Document(), path);
    const size_t size = static_cast<size_t>(CFile(path.c_str(), CFile::modeRead).GetLength());
    double docSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        CLedgerlyDoc doc;
        doc.m_bAutoDelete = FALSE;
        const auto t0 = Clock::now();
        qm::bench::OpenFromFile(doc, path);
        // What the window shows of a newly opened document: the seven totals.
        if (withTotals)
            qm::bench::ComputeSevenTotals(doc);
        const auto t1 = Clock::now();
        {
            // The plain read, like the document, puts the bytes into memory it has just taken.
            CFile plain(path.c_str(), CFile::modeRead);
            std::unique_ptr<BYTE[]> bytes(new BYTE[size]);
            benchmark::DoNotOptimize(plain.Read(bytes.get(), static_cast<UINT>(size)));
            benchmark::DoNotOptimize(bytes[size - 1]);
        }
        const auto t2 = Clock::now();
        if (doc.GetRecords().GetCount() != kRecords)
            state.SkipWithError("the document did not load whole");
        docSeconds += Seconds(t1 - t0);
        plainSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
        doc.DeleteContents();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    state.counters["plain_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = docSeconds / plainSeconds;
    std::remove(path.c_str());
    if (withTotals)
        g_openAndTotalsRatio = docSeconds / plainSeconds; // the last (longest) run
}
BENCHMARK(BM_OpenDocument)->ArgName("totals")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_openAndTotalsRatio > 0)
        std::printf("open and totals / plain read: %.2f (goal: at most 2.00)\n", g_openAndTotalsRatio);
    return 0;
}
