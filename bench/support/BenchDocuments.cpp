/*
 * Fills documents through AddNewRecord and AddJobEntry, then sends them through a CFile and
 * CArchive. Contents come from a fixed seed or plain arithmetic on the index, so equal arguments
 * give equal job entries, notes and durations. The job entries go in first, because the records
 * refer to them by index.
 */
#include "bench/support/BenchDocuments.h"

#include <cstdio>
#include <random>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

namespace qm::bench {

void AddEntriesToEveryList(CLedgerlyDoc& doc, int first, int last, float rateBase, float rateStep)
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list)
        for (int i = first; i <= last; ++i)
            doc.AddJobEntry(list, CProjectCost(CString("Entry ") + CString(std::to_string(i)), rateBase + rateStep * i,
                                               TRUE, CString(), FALSE, 0, 0));
}

void FillUsersDocument(CLedgerlyDoc& doc, int count, std::int64_t spacingSeconds)
{
    // Entry 1 gets rate 7.50 and entry 37 gets 97.50.
    AddEntriesToEveryList(doc, 1, 37, 5.0f, 2.5f);
    // The draws run in a fixed order for each record: job indexes, notes length, elapsed time.
    // Adding or moving one changes the values of all later draws.
    std::mt19937 random(11);
    const std::string words = "surveyed the harbour wall, drew the plans, called the client; ";
    const CTime first(2019, 1, 7, 8, 0, 0);
    for (int i = 0; i < count; ++i) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        JobIndexes jobs{};
        // 0 to 37: slot 0 for none, or one of the 37 entries added above.
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            jobs[static_cast<size_t>(list)] = static_cast<int>(random() % 38);
        std::string notes;
        const auto length = static_cast<size_t>(random() % 301);
        while (notes.size() < length)
            notes += words;
        // Whole phrases overshoot, so the text is cut back: for length 100, two copies of 62
        // characters become 100.
        notes.resize(length);
        // Widened before multiplying: 1,000,000 records 5400 seconds apart exceed a 32-bit int.
        const CTime start = first + CTimeSpan(static_cast<std::int64_t>(i) * spacingSeconds);
        const CTimeSpan elapsed(60 + static_cast<std::int64_t>(random() % 20000));
        r->SetAll(start, start + elapsed, elapsed, CTimeSpan(0), CString(notes), jobs, i % 3 == 0 ? 1 : 0,
                  i % 4 == 0 ? 1.13f + static_cast<float>(i % 50) : -1.0f, start, CTimeSpan(0), CTimeRec::ADJUST_STOP,
                  static_cast<float>(i % 7) * 0.29f, FALSE);
    }
}

void AddProjects(CLedgerlyDoc& doc, int count)
{
    for (int i = 1; i <= count; ++i) {
        CString name;
        name.Format("Project %d", i);
        doc.AddJobEntry(JOB_PROJECT, CProjectCost(name, 10.0f * i, TRUE, CString(), FALSE, 0, 0));
    }
}

void AddSurveyRecords(CLedgerlyDoc& doc, int count, SurveyRecordOptions options)
{
    for (int i = 0; i < count; ++i) {
        POSITION pos;
        CTimeRec* r = doc.AddNewRecord(pos);
        // Shifts the start AddNewRecord gave; the stop below is computed from the result.
        if (options.startsAMinuteApart)
            r->m_start = r->m_start + CTimeSpan(i * 60);
        r->m_elapsed = CTimeSpan(60 + (i * 37) % 20000);
        r->m_stop = r->m_start + r->m_elapsed;
        r->m_hourlyRate = i % 3 == 0 ? 45.5f : -1.0f;
        if (options.everySecondMarked)
            r->m_mark = i % 2;
        r->m_expense = static_cast<float>(i % 7);
        r->m_jobIndex[JOB_PROJECT] = static_cast<WORD>(i % 21);
        r->m_notes = "Survey notes for the harbour";
    }
}

void SaveToFile(CLedgerlyDoc& doc, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    // The archive buffers its output, so it is closed while the file is still open.
    ar.Close();
    file.Close();
}

void OpenFromFile(CLedgerlyDoc& doc, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
}

void ReopenThroughFile(CLedgerlyDoc& written, CLedgerlyDoc& doc, const std::string& path)
{
    SaveToFile(written, path);
    OpenFromFile(doc, path);
    // Both files are closed by now, as each helper's locals end with its call.
    std::remove(path.c_str());
}

} // namespace qm::bench
