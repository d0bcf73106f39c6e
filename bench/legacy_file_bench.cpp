// Opening a "Quillmark Windows" 1.5.0 document of 100,000 records with notes and job lists, timed
// against opening the same document saved in the current format, from the same folder in the same
// run. The "ratio" counter is the older format's open over the current one's (goal: a few times).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "records/CLedgerlyDoc.h"
#include "tests/records/LegacyFileBuilder.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kFormat = 18;

using Clock = std::chrono::steady_clock;

std::string TempPath(const char* name)
{
    // The process id keeps the files of two runs at the same time apart.
    return "/tmp/qm_legacy_file_bench_" + std::to_string(::getpid()) + "_" + name;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    // Binary mode keeps the bytes as they are, and the stream's destructor closes the file before
    // the function returns, so it can be opened straight afterwards.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> LegacyDocumentBytes()
{
    qm::test::LegacySettings s;
    // Tops up each list to 20 entries and keeps those already there: a list of 2 gains "Entry 2"
    // to "Entry 19". The record indexes below, 0 to 19, therefore have an entry in every list.
    for (auto& list : s.lists)
        for (int i = static_cast<int>(list.size()); i < 20; ++i)
            list.push_back({"Entry " + std::to_string(i), 10.0f + static_cast<float>(i)});
    // The fixed seed gives the same note lengths, and so the same file, on each run.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> noteLength(20, 300);
    const std::string words = "trimmed hedges, planted bulbs, invoiced client, met on site, ordered parts; ";
    s.records.clear();
    s.records.reserve(kRecords);
    // Times are 32-bit seconds. The last record starts at 1546866000 + 99999 * 5400 = 2086860600,
    // still below the limit of 2147483647; beyond about 111,000 records at this spacing the sum
    // would overflow.
    const std::int32_t first = 1'546'866'000; // 2019-01-07
    for (int i = 0; i < kRecords; ++i) {
        qm::test::LegacyRecord r;
        r.start = first + i * 5400;
        r.paused = i % 120;
        // Needs r.paused set first. Record 150 works 1800 + 150 seconds and pauses 30, so it stops
        // 1980 seconds after its start.
        r.stop = r.start + 1800 + i % 3600 + r.paused;
        std::string notes;
        const int length = noteLength(random);
        // Whole copies of the 76-character text are added until the length is reached, then the
        // excess is cut: a length of 100 takes two copies, 152 characters, cut to 100.
        while (static_cast<int>(notes.size()) < length)
            notes += words;
        notes.resize(static_cast<size_t>(length));
        r.notes = notes;
        // The three indexes are shifted against each other, so record 19 gets 19, 0 and 1.
        r.project = static_cast<std::uint16_t>(i % 20);
        r.category = static_cast<std::uint16_t>((i + 1) % 20);
        r.client = static_cast<std::uint16_t>((i + 2) % 20);
        r.mark = static_cast<std::uint16_t>(i % 2);
        r.rate = i % 4 == 0 ? -1.0f : 1.13f + static_cast<float>(i % 50);
        r.expense = static_cast<float>(i % 7) * 0.29f;
        s.records.push_back(std::move(r));
    }
    return qm::test::LegacyFile(kFormat, s).bytes();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Opens the file into a new document as the framework's open does; answers its record count.
int Open(const std::string& path, CLedgerlyDoc& doc)
{
    CFile file(path.c_str(), CFile::modeRead);
    // Declared after the file, so it is destroyed first, while the file it reads from still
    // exists.
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    return doc.GetRecords().GetCount();
}

void BM_OpenLegacyDocument(benchmark::State& state)
{
    const std::string legacyPath = TempPath("legacy.qk");
    const std::string currentPath = TempPath("current.qk");
    const std::vector<BYTE> legacy = LegacyDocumentBytes();
    WriteFile(legacyPath, legacy);
    {
        CLedgerlyDoc doc;
        doc.m_bAutoDelete = FALSE;
        // The current-format file is written from the document just loaded, so both files hold the
        // same records.
        if (Open(legacyPath, doc) != kRecords)
            state.SkipWithError("the legacy document did not load whole");
        CFile file(currentPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        // The archive buffers what it writes, so it must be closed, which flushes it, before the
        // file is.
        ar.Close();
        file.Close();
        doc.DeleteContents();
    }
    double legacySeconds = 0, currentSeconds = 0;
    for (auto _ : state) {
        // Both documents are new in each pass. They are constructed before the first clock reading
        // and emptied after the last, so neither step is timed.
        CLedgerlyDoc legacyDoc;
        legacyDoc.m_bAutoDelete = FALSE;
        CLedgerlyDoc currentDoc;
        currentDoc.m_bAutoDelete = FALSE;
        const auto t0 = Clock::now();
        const int legacyCount = Open(legacyPath, legacyDoc);
        const auto t1 = Clock::now();
        const int currentCount = Open(currentPath, currentDoc);
        const auto t2 = Clock::now();
        if (legacyCount != kRecords || currentCount != kRecords)
            state.SkipWithError("a document did not load whole");
        legacySeconds += Seconds(t1 - t0);
        currentSeconds += Seconds(t2 - t1);
        // Only the older format's open is reported as the benchmark's time; the current one's
        // appears in the counters.
        state.SetIterationTime(Seconds(t1 - t0));
        legacyDoc.DeleteContents();
        currentDoc.DeleteContents();
    }
    state.counters["MB"] = static_cast<double>(legacy.size()) / 1e6;
    state.counters["current_ms"] = 1000 * currentSeconds / static_cast<double>(state.iterations());
    // A ratio of the summed times, not a mean of the ratios per pass: 3 s against 1.5 s gives 2.
    state.counters["ratio"] = legacySeconds / currentSeconds;
    std::remove(legacyPath.c_str());
    std::remove(currentPath.c_str());
}
// Manual time makes the benchmark use the value from SetIterationTime instead of timing the whole
// loop body, which opens both files.
BENCHMARK(BM_OpenLegacyDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
