// The documents the benchmarks measure, made the same way wherever two benchmarks must compare,
// and their trip through a file (an opened document's records lie in memory as read, not as
// added).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "records/CLedgerlyDoc.h"

namespace qm::bench {

// Entries "Entry <first>" to "Entry <last>" in every job list; entry i at rate base + step * i.
void AddEntriesToEveryList(CLedgerlyDoc& doc, int first, int last, float rateBase, float rateStep);

// A document as users keep them: ten job lists of 37 entries, then `count` records with notes of
// 0 to 300 characters, list rates and own rates, expenses and marks, their starts `spacingSeconds`
// apart from 7 January 2019, 08:00. The same sequence of pseudo-random values every time.
void FillUsersDocument(CLedgerlyDoc& doc, int count, std::int64_t spacingSeconds);

// Projects "Project 1" to "Project <count>", entry i at rate 10 * i.
void AddProjects(CLedgerlyDoc& doc, int count);

struct SurveyRecordOptions {
    bool startsAMinuteApart = false; // otherwise every record starts at the clock's time
    bool everySecondMarked = false;
};

// `count` records of one short note each, own rates on every third, expenses, and the projects
// of AddProjects(doc, 20) in turn (slot 0, none, included).
void AddSurveyRecords(CLedgerlyDoc& doc, int count, SurveyRecordOptions options);

void SaveToFile(CLedgerlyDoc& doc, const std::string& path);
void OpenFromFile(CLedgerlyDoc& doc, const std::string& path);
// Saves `written` to path and opens it into `doc`; the file is removed afterwards.
void ReopenThroughFile(CLedgerlyDoc& written, CLedgerlyDoc& doc, const std::string& path);

// The seven totals the window shows: time, charge and expense of all and of the marked records,
// and the budget's sums.
inline void ComputeSevenTotals(CLedgerlyDoc& doc)
{
    benchmark::DoNotOptimize(doc.CalcTotalElapsed());
    benchmark::DoNotOptimize(doc.CalcMarkedElapsed());
    benchmark::DoNotOptimize(doc.CalcTotalCharge());
    benchmark::DoNotOptimize(doc.CalcMarkedCharge());
    benchmark::DoNotOptimize(doc.CalcTotalExpense());
    benchmark::DoNotOptimize(doc.CalcMarkedExpense());
    int count = 0;
    CTimeSpan elapsed;
    float charge = 0, expense = 0;
    doc.CalcBudgetTotals(count, elapsed, charge, expense);
    benchmark::DoNotOptimize(count);
}

} // namespace qm::bench
