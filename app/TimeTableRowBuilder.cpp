/*
 * Makes grid rows in bulk, on the calling thread or on several workers that claim chunks of the
 * record list from a shared counter. The constructor copies what the cells need from the document,
 * and Build then only reads those copies. Each worker has its own Texts and fills its own slots of
 * the result, so making rows takes no lock; the mutex guards just the count of running workers and
 * the first exception. Build returns or throws only after joining the workers it started.
 */
#include "app/TimeTableRowBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "app/TimeTableRowCells.h"
#include "records/CLedgerlyDoc.h"
#include "records/CProjectCost.h"

namespace qm::app {

namespace {

using qm::datatable::DataTableRow;

// Rows are handed out in chunks of this many, so that threads that run faster take more.
size_t g_chunk = 4096;
// Below this many records a thread costs more than it saves.
size_t g_recordsPerThread = 8192;
// Upper limit, however many processors there are.
constexpr unsigned kMaxThreads = 8;
// Tests make the start of a thread fail after this many.
unsigned g_threadStartsAllowed = ~0u;

} // namespace

// One worker's texts: the builder's copies, and its own cache of money texts (rates and expenses
// repeat from row to row).
struct TimeTableRowBuilder::Texts {
    const TimeTableRowBuilder& builder;
    std::unordered_map<std::uint32_t, CString> money;
    qm::LocalClockCache clocks;

    // A rate of exactly -1 means the record has none of its own, and its entry in the rate-source
    // list decides; 0 is a rate like any other. Without a valid source list or slot the rate is 0.
    float Rate(const CTimeRec& record) const
    {
        if (record.m_hourlyRate != -1.0f)
            return record.m_hourlyRate;
        if (builder.m_rateSource < 0 || builder.m_rateSource >= JOB_LIST_COUNT)
            return 0.0f;
        const int index = record.m_jobIndex[static_cast<size_t>(builder.m_rateSource)];
        const auto& rates = builder.m_sourceRates;
        return index >= 0 && static_cast<size_t>(index) < rates.size() ? rates[static_cast<size_t>(index)] : 0.0f;
    }
    CString Elapsed(CTimeSpan span, bool paused) const
    {
        return builder.m_formats.FormatElapsed(span, paused ? builder.m_pausedDecimal : builder.m_elapsedDecimal, 0, 0);
    }
    CString Money(float amount)
    {
        // The bit pattern is the key, so equal bits give the same text and even a NaN finds its
        // entry again, which comparing floats would not allow.
        std::uint32_t bits;
        std::memcpy(&bits, &amount, sizeof bits);
        if (auto found = money.find(bits); found != money.end())
            return found->second;
        CString text = CTimeMoneyText::FormatCurrency(amount);
        // Bounds the cache: once 4096 amounts are held, a new one is formatted each time it
        // occurs.
        if (money.size() < 4096)
            money.emplace(bits, text);
        return text;
    }
    CString Charge(CTimeSpan elapsed, float rate) const { return builder.m_formats.FormatCharge(elapsed, rate); }
    bool Clock(const CTime& moment, qm::LocalClock& clock) { return clocks.Read(moment.GetTime(), clock); }
    // The pointer leads into the builder's own strings and stays good while the builder lives.
    const char* JobText(int list, int index) const
    {
        const auto& texts = builder.m_jobTexts[static_cast<size_t>(list)];
        return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[static_cast<size_t>(index)].c_str() : "";
    }
};

TimeTableRowBuilder::TimeTableRowBuilder(const CLedgerlyDoc& document,
                                         const std::array<int, DOC_COLUMN_COUNT + 1>& columns,
                                         qm::datatable::DataTableRowMaker maker)
    : m_formats(document),
      m_elapsedDecimal(document.m_elapsedDecimal),
      m_pausedDecimal(document.m_pausedDecimal),
      m_rateSource(document.m_rateSourceList),
      m_columns(columns),
      m_maker(std::move(maker))
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int size = document.m_jobLists[list].GetSize();
        auto& texts = m_jobTexts[static_cast<size_t>(list)];
        // Sized to the whole list, so that a record's job index is the index here too; a slot
        // without a display text keeps "".
        texts.resize(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            CString display;
            if (document.GetJobDisplayText(list, i, display))
                texts[static_cast<size_t>(i)] = display.Left(kJobTextLimit).str();
        }
    }
    const int source = m_rateSource;
    if (source >= 0 && source < JOB_LIST_COUNT) {
        const int size = document.m_jobLists[source].GetSize();
        // Slots without an entry keep the rate 0.
        m_sourceRates.resize(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i)
            if (const CProjectCost* entry = document.GetJobEntry(source, i))
                m_sourceRates[static_cast<size_t>(i)] = entry->m_rate;
    }
}

void TimeTableRowBuilder::SetWorkSizesForTesting(size_t recordsPerThread, size_t chunk)
{
    g_recordsPerThread = recordsPerThread ? recordsPerThread : 8192;
    g_chunk = chunk ? chunk : 4096;
}

// The limit counts anew in each Build: with 1, the first thread starts and the second start
// throws.
void TimeTableRowBuilder::FailThreadStartsAfterForTesting(unsigned started) { g_threadStartsAllowed = started; }

unsigned TimeTableRowBuilder::ThreadsFor(size_t records)
{
    // hardware_concurrency may answer 0 when the number is unknown.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // Rounded down, so two threads need 16384 records at the usual size; 100000 records ask for 12
    // and get at most 8.
    const size_t wanted = std::max<size_t>(1, records / g_recordsPerThread);
    return static_cast<unsigned>(std::min<size_t>({wanted, hardware, kMaxThreads}));
}

bool TimeTableRowBuilder::BuildRange(const std::vector<RecordAt>& records, size_t begin, size_t end,
                                     std::vector<std::unique_ptr<DataTableRow>>& rows, Texts& texts) const
{
    for (size_t i = begin; i < end; ++i) {
        // Workers come here at the same time, so the maker's NewRow and SetCell must bear
        // concurrent calls.
        std::unique_ptr<DataTableRow> row = m_maker.NewRow();
        const bool complete = WriteTimeTableRowCells(
            *records[i].record, records[i].pos.ToKey(), texts,
            [&](size_t slot, const void* value) { return m_maker.SetCell(*row, m_columns[slot], value); });
        if (!complete)
            return false;
        rows[i] = std::move(row);
    }
    return true;
}

bool TimeTableRowBuilder::Build(const std::vector<RecordAt>& records, std::vector<std::unique_ptr<DataTableRow>>& rows,
                                const std::function<void(size_t)>& progress) const
{
    rows.clear();
    // Full size before any worker starts: workers store into separate elements, and the vector
    // must not move under them.
    rows.resize(records.size());
    const unsigned threads = ThreadsFor(records.size());
    if (threads <= 1) {
        Texts texts{*this, {}, {}};
        return BuildRange(records, 0, records.size(), rows, texts);
    }

    std::atomic<size_t> nextChunk{0};
    std::atomic<size_t> made{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    // Counts all planned workers from the outset, so that a quick one cannot bring it to 0 while
    // others are still to be started.
    unsigned running = threads;
    std::exception_ptr error;
    auto work = [&] {
        try {
            Texts texts{*this, {}, {}};
            for (;;) {
                // Each claim is unique: 20000 records in chunks of 4096 begin at 0, 4096, 8192,
                // 12288 and 16384, the last chunk holding 3616. A worker that gets a begin past
                // the end stops.
                const size_t begin = nextChunk.fetch_add(g_chunk);
                if (begin >= records.size() || failed.load())
                    break;
                const size_t end = std::min(begin + g_chunk, records.size());
                if (!BuildRange(records, begin, end, rows, texts))
                    failed = true;
                made += end - begin;
            }
        } catch (...) {
            // An exception leaving a thread's function would end the program, so the first is kept
            // for the caller and failed stops the others at their next chunk.
            std::lock_guard lock(mutex);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
        std::lock_guard lock(mutex);
        if (--running == 0)
            finished.notify_all();
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    try {
        for (unsigned t = 0; t < threads; ++t) {
            if (t >= g_threadStartsAllowed)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            workers.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // Short of threads: the ones started and this thread share the work.
        {
            std::lock_guard lock(mutex);
            // Takes off the threads that never started and adds this one. With 4 planned and 1
            // started, 4 - 3 + 1 = 2, or 1 if the started one has already finished.
            running = running - (threads - static_cast<unsigned>(workers.size())) + 1;
        }
        work();
    }
    // Workers still running must be joined whatever happens here, or the program ends.
    std::exception_ptr progressError;
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; })) {
            if (progress && !progressError) {
                // Unlocked during the callback, or workers could not sign off while it runs.
                lock.unlock();
                try {
                    progress(made.load());
                } catch (...) {
                    // Kept until the workers are joined; progress is not called again.
                    progressError = std::current_exception();
                }
                lock.lock();
            }
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    // A worker's exception goes before one from progress.
    if (error)
        std::rethrow_exception(error);
    if (progressError)
        std::rethrow_exception(progressError);
    // Some slots may still be null, so no partial result is handed out.
    if (failed)
        rows.clear();
    return !failed;
}

} // namespace qm::app
