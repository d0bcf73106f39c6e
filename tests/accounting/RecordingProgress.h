// A progress target that records what a session reports, and can ask it to stop.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "accounting/QBProgressTarget.h"
#include "resources/StringTable.h"

// Keeps what a session reports in public vectors and counters, in the order of arrival, for a test
// to compare afterwards. The overrides share one mutex, so reports may come from several threads;
// a test reads the fields without it and so waits until nobody reports any more.
class RecordingProgress : public IQBProgressTarget {
public:
    void SetStep(int nStep) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        steps.push_back(nStep);
    }
    BOOL IsAbortRequested() override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        ++abortTests;
        // The count is raised first, so the first test passes 1. abortWhen runs under the lock and
        // must not call back into this object.
        return abortWhen && abortWhen(abortTests) ? TRUE : FALSE;
    }
    void ShowQueryRow(int nListBit) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        queryRows.push_back(nListBit);
    }
    void SendErrorLine(UINT nStringId, const CString& text) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const char* loaded = nStringId ? qm::FindStringResource(nStringId) : nullptr;
        // A nonzero id wins over text; an id the table lacks is recorded as an empty line.
        errorLines.push_back(nStringId ? CString(loaded ? loaded : "") : text);
    }
    void SendListCount(int nListBit, unsigned nCount) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        listCounts.emplace_back(nListBit, nCount);
    }

    void RunOnDocumentThread(const std::function<void()>& change) override
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++documentChanges;
        }
        // Runs after the lock is released, since a change that reports here would otherwise
        // deadlock.
        change();
    }

    std::vector<int> steps;
    std::vector<int> queryRows;
    std::vector<CString> errorLines;
    std::vector<std::pair<int, unsigned>> listCounts;
    int abortTests = 0;
    int documentChanges = 0;
    // Given the number of the abort test (from 1); TRUE asks the session to stop.
    std::function<bool(int)> abortWhen;

private:
    std::mutex m_lock;
};
