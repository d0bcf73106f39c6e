// The texts of the budget display: how many records the budget counts, the charge and time spent
// (or remaining) with their percentages of the budgets, and whether each budget is exceeded.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CLedgerlyDoc;

struct BudgetStatusTexts {
    CString count;
    CString charge;
    CString chargePercent;
    BOOL chargeOver = FALSE;
    CString time;
    CString timePercent;
    BOOL timeOver = FALSE;
};

// Fills the texts from the document's budget settings (all empty, flags clear, without a
// document); answers 0. A budget of 0 counts as no budget: its percentage is 0% (100% remaining)
// and it is never exceeded.
int FormatBudgetStatus(const CLedgerlyDoc* document, BudgetStatusTexts& out);
