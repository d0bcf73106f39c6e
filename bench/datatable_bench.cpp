// The grid core with Time Table sized data: filling 100,000 rows cell by cell, sorting them by
// three levels, and changing one cell of the sorted table.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>

#include <malloc.h>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"
#include "platform/datatable/DosDateTime.h"

// Every allocation of the process is counted, so the benchmark can tell what a row costs. All
// the plain, array and nothrow forms are replaced together, so that every block is freed by the
// allocator that made it (the aligned forms keep the library's own pair).
std::atomic<std::size_t> g_liveBytes{0};

namespace {

void* CountedAlloc(std::size_t size) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (block)
        g_liveBytes += malloc_usable_size(block);
    return block;
}

void CountedFree(void* block) noexcept
{
    if (!block)
        return;
    g_liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void* CountedAllocOrThrow(std::size_t size)
{
    if (void* block = CountedAlloc(size))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return CountedAllocOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CountedFree(block); }

namespace {

using qm::datatable::CDataTableCore;

constexpr int kColumns = 23;

struct Table {
    CDataTableCore core;
    CDataTable table{&core};
    LONG Send(UINT m, WPARAM w = 0, LPARAM l = 0) { return table.SendTableMessage(m, w, l); }
    LONG SendPtr(UINT m, WPARAM w, const void* p) { return Send(m, w, reinterpret_cast<LPARAM>(p)); }

    Table()
    {
        Send(DTBM_SETCOLCOUNT, kColumns);
        Send(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
        Send(DTBM_SETCOLATTR, 0, DT_ATTR_HIDDEN);
        for (int c = 1; c < kColumns; ++c) {
            const int type = c == 1 || c == 3
                                 ? DT_TYPE_DATE
                                 : (c == 2 || c == 4 ? DT_TYPE_TIME : (c == 21 ? DT_TYPE_CHECK : DT_TYPE_TEXT));
            Send(DTBM_SETCOLTYPE, c, type);
            Send(DTBM_SETCOLMAXLEN, c, c == 22 ? 1000 : 255);
            const std::string name = "C" + std::to_string(c);
            SendPtr(DTBM_SETCOLNAME, c, name.c_str());
        }
    }

    // One row as the Time Table's row writer writes it: each cell found by name.
    // sparse: as real records are, with texts left empty in the job-list columns and a long note
    // in every fourth row.
    void AddRow(int i, std::mt19937& rng, bool sparse = false)
    {
        Send(DTBM_SETCURCELL, 0, -2);
        const LONG row = Send(DTBM_ADDROW);
        Send(DTBM_SETCURCELL, 0, row);
        const LONG key = i + 1;
        SendPtr(DTBM_SETCELLVALUE, 0, &key);
        char text[64];
        for (int c = 1; c < kColumns; ++c) {
            const std::string name = "C" + std::to_string(c);
            const LONG column = SendPtr(DTBM_FINDCOLUMN, 0, name.c_str());
            Send(DTBM_SETCURCELL, static_cast<WPARAM>(column), Send(DTBM_GETCURROW));
            if (c <= 4) {
                const std::uint16_t v =
                    c % 2
                        ? qm::datatable::PackDosDate(2000 + static_cast<int>(rng() % 20),
                                                     1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28))
                        : qm::datatable::PackDosTime(static_cast<int>(rng() % 24), static_cast<int>(rng() % 60), 0);
                SendPtr(DTBM_SETCELLVALUE, 0, &v);
            } else if (c == 21) {
                const LONG mark = static_cast<LONG>(rng() % 2);
                SendPtr(DTBM_SETCELLVALUE, 0, &mark);
            } else if (sparse && c == 22) {
                if (i % 4 == 0)
                    SendPtr(DTBM_SETCELLVALUE, 0, "Call with the client about the second phase and the invoice");
            } else if (!sparse || c < 14) {
                std::snprintf(text, sizeof text, "Project %u", static_cast<unsigned>(rng() % 500));
                SendPtr(DTBM_SETCELLVALUE, 0, text);
            }
        }
    }

    void Fill(int rows, bool sparse = false)
    {
        std::mt19937 rng(42);
        for (int i = 0; i < rows; ++i)
            AddRow(i, rng, sparse);
    }

    void SortByThreeLevels()
    {
        const WPARAM keys[3] = {9, 1, 2}; // a text column, then date and time
        for (LPARAM level = 1; level <= 3; ++level) {
            Send(DTBM_SETSORTKEY, keys[level - 1], level);
            Send(DTBM_SETSORTASC, 1, level);
            Send(DTBM_SETSORTNOCASE, 1, level);
        }
        Send(DTBM_REDRAWROW, 0, DT_HEADER_ROW);
    }
};

void BM_AddRowsCellByCellThenSortByThreeLevels(benchmark::State& state)
{
    for (auto _ : state) {
        Table t;
        t.Fill(static_cast<int>(state.range(0)));
        t.SortByThreeLevels();
        benchmark::DoNotOptimize(t.Send(DTBM_GETROWCOUNT));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// What a Time Table row costs in memory, with its texts as the row writer leaves them: short
// texts in most text columns, several empty ones and a long note in every fourth row.
void BM_MemoryPerRow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::size_t perRow = 0;
    for (auto _ : state) {
        const std::size_t before = g_liveBytes;
        auto t = std::make_unique<Table>();
        t->Fill(rows, /*sparse=*/true);
        perRow = (g_liveBytes - before) / static_cast<std::size_t>(rows);
        benchmark::DoNotOptimize(t->Send(DTBM_GETROWCOUNT));
    }
    state.counters["bytes_per_row"] = static_cast<double>(perRow);
}
BENCHMARK(BM_MemoryPerRow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_AddRowsCellByCellThenSortByThreeLevels)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortByThreeLevels(benchmark::State& state)
{
    Table t;
    t.Fill(static_cast<int>(state.range(0)));
    bool ascending = true;
    for (auto _ : state) {
        // Each pass asks for the other direction, so every pass sorts fully.
        ascending = !ascending;
        for (LPARAM level = 1; level <= 3; ++level)
            t.Send(DTBM_SETSORTKEY, level == 1 ? 9 : level - 1, level);
        t.Send(DTBM_SETSORTASC, ascending, 1);
        benchmark::DoNotOptimize(t.Send(DTBM_GETROWCOUNT));
    }
}
BENCHMARK(BM_SortByThreeLevels)->Arg(100000)->Unit(benchmark::kMillisecond);

// The document's way: lift the levels, rewrite the row's key cell, restore the levels. Only the
// changed row moves; the counter shows that no full sort ran.
void BM_ChangeOneCellOfSortedTable(benchmark::State& state)
{
    Table t;
    t.Fill(static_cast<int>(state.range(0)));
    t.SortByThreeLevels();
    const int sortsBefore = t.core.FullSortCount();
    std::mt19937 rng(7);
    char text[64];
    for (auto _ : state) {
        const LONG row = static_cast<LONG>(rng() % static_cast<unsigned>(state.range(0)));
        t.Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 3);
        t.Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 2);
        t.Send(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 1);
        t.Send(DTBM_SETCURCELL, 9, row);
        std::snprintf(text, sizeof text, "Project %u", static_cast<unsigned>(rng() % 500));
        t.SendPtr(DTBM_SETCELLVALUE, 0, text);
        t.SortByThreeLevels();
    }
    state.counters["full_sorts"] = t.core.FullSortCount() - sortsBefore;
}
BENCHMARK(BM_ChangeOneCellOfSortedTable)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same with the levels left in force: the written row moves at once.
void BM_ChangeOneCellWithLevelsInForce(benchmark::State& state)
{
    Table t;
    t.Fill(static_cast<int>(state.range(0)));
    t.SortByThreeLevels();
    const int sortsBefore = t.core.FullSortCount();
    std::mt19937 rng(9);
    char text[64];
    for (auto _ : state) {
        const LONG row = static_cast<LONG>(rng() % static_cast<unsigned>(state.range(0)));
        t.Send(DTBM_SETCURCELL, 9, row);
        std::snprintf(text, sizeof text, "Project %u", static_cast<unsigned>(rng() % 500));
        benchmark::DoNotOptimize(t.SendPtr(DTBM_SETCELLVALUE, 0, text));
    }
    state.counters["full_sorts"] = t.core.FullSortCount() - sortsBefore;
}
BENCHMARK(BM_ChangeOneCellWithLevelsInForce)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
