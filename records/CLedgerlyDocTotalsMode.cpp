// What the total fields show by the document's totals mode: all records, the marked ones, or the
// running record alone.
#include "records/CLedgerlyDoc.h"

// Not const, because CalcTotalElapsed and CalcMarkedElapsed also store their sums in the document.
// Modes 1 and 2 walk the record list once for each of the three figures.
CLedgerlyDoc::ModeTotals CLedgerlyDoc::CalcModeTotals()
{
    ModeTotals totals;
    switch (m_totalsMode) {
    case 1:
        totals.shown = TRUE;
        totals.elapsed = CalcTotalElapsed();
        totals.charge = CalcTotalCharge();
        totals.expense = CalcTotalExpense();
        break;
    case 2:
        totals.shown = TRUE;
        totals.elapsed = CalcMarkedElapsed();
        totals.charge = CalcMarkedCharge();
        totals.expense = CalcMarkedExpense();
        break;
    default:
        if (const CTimeRec* running = m_timerStopped ? nullptr : GetActiveRecord()) {
            totals.shown = TRUE;
            // Taken unrounded, whereas modes 1 and 2 add up times that went through RoundElapsed
            // record by record.
            totals.elapsed = running->m_elapsed;
            totals.charge = CalcCharge(running->m_elapsed, GetEffectiveRate(*running));
            totals.expense = running->m_expense;
        }
        break;
    }
    return totals;
}

// A single blank stands for "nothing to show", which happens when the mode is neither 1 nor 2 and
// no record is running. The charge and expense texts follow the same rule.
CString CLedgerlyDoc::FormatModeTotalTime()
{
    const ModeTotals totals = CalcModeTotals();
    return totals.shown ? FormatElapsed(totals.elapsed, m_elapsedDecimal, FALSE, FALSE) : CString(" ");
}

CString CLedgerlyDoc::FormatModeTotalCharge()
{
    const ModeTotals totals = CalcModeTotals();
    return totals.shown ? FormatCurrency(totals.charge) : CString(" ");
}

CString CLedgerlyDoc::FormatModeTotalExpense()
{
    const ModeTotals totals = CalcModeTotals();
    return totals.shown ? FormatCurrency(totals.expense) : CString(" ");
}
