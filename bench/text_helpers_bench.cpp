// The texts every drawn row and every timer tick asks for: elapsed time, charge and money.
#include <benchmark/benchmark.h>

#include "platform/base/LocaleApi.h"
#include "records/TimeMoneyText.h"

namespace {

// Sets the currency formats explicitly, so that the charge texts don't depend on the machine's
// settings; grouping "3;0" repeats groups of three digits, as in 1,234,567.
void UseUsLocale()
{
    CLocaleTable table;
    const std::pair<LCTYPE, const char*> items[] = {
        {LOCALE_SCURRENCY, "$"},      {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, ","},
        {LOCALE_SMONGROUPING, "3;0"}, {LOCALE_ICURRDIGITS, "2"},    {LOCALE_ICURRENCY, "0"},
        {LOCALE_INEGCURR, "0"},
    };
    for (const auto& [type, value] : items)
        table.Set(type, value);
    qm::SetCurrentLocaleTable(table);
}

void BM_FormatElapsed(benchmark::State& state)
{
    CTimeMoneyText doc;
    doc.m_roundingMode = 3;
    int seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FormatElapsed(CTimeSpan(seconds), FALSE, FALSE, FALSE));
        // Steps through durations below 100 hours so that successive texts differ: 45 steps reach
        // 356355 seconds, and the next wraps to 4274.
        seconds = (seconds + 7919) % 360000;
    }
}
BENCHMARK(BM_FormatElapsed);

void BM_FormatCharge(benchmark::State& state)
{
    // Runs before the timed loop, so the table's set-up is not measured.
    UseUsLocale();
    CTimeMoneyText doc;
    int seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.FormatCharge(CTimeSpan(seconds), 87.5f));
        seconds = (seconds + 7919) % 360000;
    }
}
BENCHMARK(BM_FormatCharge);

void BM_DisplayChangeTick(benchmark::State& state)
{
    CTimeMoneyText doc;
    int seconds = 0;
    // Advances one second a call, as a running timer would, starting at second 1.
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.IsElapsedDisplayChanged(CTimeSpan(++seconds)));
}
BENCHMARK(BM_DisplayChangeTick);

} // namespace

BENCHMARK_MAIN();
