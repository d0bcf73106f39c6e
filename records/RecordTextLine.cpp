// The record text line: one record's exported fields, TAB-separated, as Copy puts it on the
// clipboard and Export writes it. Fields are never quoted; a TAB inside a name or a note stays as
// it is, and an empty field still gets its TAB so that a reader can count fields.
#include "records/CLedgerlyDoc.h"

namespace {

// The job lists in line order: Project, Category, Client, then the seven accounting lists.
constexpr int kJobColumn[JOB_LIST_COUNT] = {PROJECT, CATEGORY, CLIENT,   EXPORTED, BILLABLE,
                                            CLASS,   ITEM,     CUSTOMER, EMPLOYEE, WAGE};

} // namespace

void CLedgerlyDoc::BuildExportLine(CString& text, const CTimeRec& record, BOOL lineBreaks, BOOL fixedFormat) const
{
    std::string& line = text.str();
    line.clear();
    const auto exported = [this](int column) { return m_columnExport[static_cast<size_t>(column)] != 0; };
    const auto field = [&line](const CString& value) {
        line += value.str();
        line += '\t';
    };

    CString date, clock;
    const auto dateAndTime = [&](const CTime& time, int dateColumn, int timeColumn) {
        const bool showDate = exported(dateColumn), showTime = exported(timeColumn);
        FormatDateAndTime(time, fixedFormat, showDate ? &date : nullptr, showTime ? &clock : nullptr);
        if (showDate)
            field(date);
        if (showTime)
            field(clock);
    };
    dateAndTime(record.m_start, START_DATE, START_TIME);
    dateAndTime(record.m_stop, STOP_DATE, STOP_TIME);
    if (exported(ELAPSED_TIME))
        field(FormatElapsed(record.m_elapsed, m_elapsedDecimal, FALSE, FALSE));
    if (exported(PAUSED_TIME))
        field(FormatElapsed(record.m_paused, m_pausedDecimal, FALSE, FALSE));
    const bool needsRate = exported(HOURLY_RATE) || exported(CHARGE);
    const float rate = needsRate ? GetEffectiveRate(record) : 0.0f;
    if (exported(HOURLY_RATE))
        field(FormatCurrency(rate));
    if (exported(CHARGE))
        field(FormatCharge(record.m_elapsed, rate));
    CString name;
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        if (!exported(kJobColumn[list]))
            continue;
        // An index outside the list gives an empty field.
        if (!GetJobName(list, record.m_jobIndex[static_cast<size_t>(list)], name))
            name.Empty();
        field(name);
    }
    if (exported(EXPENSE))
        field(FormatCurrency(record.m_expense));
    if (exported(MARK))
        field(CString(record.m_mark ? "X" : " "));
    if (exported(ID))
        field(record.m_id);
    if (exported(NOTES)) {
        const size_t start = line.size();
        line += record.m_notes.str();
        if (lineBreaks)
            for (size_t i = start; i < line.size(); ++i)
                if (line[i] == '\n' || line[i] == '\r')
                    line[i] = ' ';
    }
    if (!line.empty() && line.back() == '\t')
        line.pop_back();
    line += '\n';
}
