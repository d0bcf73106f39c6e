// The Time Table's rows of many records made at once, on a few worker threads when there are
// many (opening a large document). What the workers read besides the records is copied here on
// the user-interface thread first: the document's rounding and notation, the rate-source list's
// rates and the job lists' display texts. The records must stay unchanged while Build runs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CObList.h"
#include "platform/datatable/DataTableRowMaker.h"
#include "records/DocumentColumns.h"
#include "records/JobListNumbers.h"
#include "records/TimeMoneyText.h"

class CLedgerlyDoc;
class CTimeRec;

namespace qm::app {

struct RecordAt {
    const CTimeRec* record;
    POSITION pos;
};

class TimeTableRowBuilder {
public:
    // columns: the grid column number of the key (first) and of each document column.
    TimeTableRowBuilder(const CLedgerlyDoc& document, const std::array<int, DOC_COLUMN_COUNT + 1>& columns,
                        qm::datatable::DataTableRowMaker maker);

    // The rows of the records, in their order; false when a cell had no column to go to.
    // progress(rowsMade) is called on the calling thread now and then while workers run.
    bool Build(const std::vector<RecordAt>& records, std::vector<std::unique_ptr<qm::datatable::DataTableRow>>& rows,
               const std::function<void(size_t)>& progress = {}) const;

    // The worker threads used for that many records (1: the calling thread does the work).
    static unsigned ThreadsFor(size_t records);
    // Tests make threads work on small documents (0, 0: the usual sizes). Not while Build runs.
    static void SetWorkSizesForTesting(size_t recordsPerThread, size_t chunk);
    // Tests make every thread start after the first `started` fail (~0u: none fails).
    static void FailThreadStartsAfterForTesting(unsigned started);

private:
    struct Texts;
    bool BuildRange(const std::vector<RecordAt>& records, size_t begin, size_t end,
                    std::vector<std::unique_ptr<qm::datatable::DataTableRow>>& rows, Texts& texts) const;

    CTimeMoneyText m_formats;
    BOOL m_elapsedDecimal;
    BOOL m_pausedDecimal;
    LONG m_rateSource;
    std::vector<float> m_sourceRates;                                // by slot of the rate-source list
    std::array<std::vector<std::string>, JOB_LIST_COUNT> m_jobTexts; // by slot; "" for an empty slot
    std::array<int, DOC_COLUMN_COUNT + 1> m_columns;
    qm::datatable::DataTableRowMaker m_maker;
};

} // namespace qm::app
